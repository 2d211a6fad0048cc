// How content points at objects and components.
//
//   "."  "Cab/Lamp"  "../Trailer"  "#Lamp"   paths from the object that holds the field; see `Object::Find`
//   "/Gui/Menus"                             from the top of the scene; "/" is the root of a template
//   "Cab:Joint#2"                            a component by its key, where the first of the field's type is not meant
//   "@trucks/lorry"  "@trucks/lorry:Truck"   a template, or a component on its root
#pragma once

#include "engine/scene/object.h"

namespace Engine {

namespace Detail {

/// The object or, if the text has a key, the component that it names.
Referent& ResolveReference(std::string_view text, const Reader& reader);

/// The first of the named thing and its components that `accepts` takes.
Referent& ResolveReference(std::string_view text, const Reader& reader, bool (*accepts)(Referent&),
                           const std::type_info& wanted);

}  // namespace Detail

template <class T>
struct Codec<Ref<T>> {
    static void Read(const Json& json, Ref<T>& reference, Reader& reader) {
        const auto accepts = [](Referent& candidate) { return dynamic_cast<T*>(&candidate) != nullptr; };
        reference = json.IsNull()
                        ? nullptr
                        : dynamic_cast<T*>(&Detail::ResolveReference(json.AsString(), reader, accepts, typeid(T)));
    }

    static void Copy(const Ref<T>& from, Ref<T>& to, const Remap& remap) {
        to = dynamic_cast<T*>(remap(from.Target()));
    }
};

/// A plain pointer, for a method that content binds with a constant object or component: {"call": ..., "with": "Text"}.
/// What it names must live as long as the binding, as a part of the same template does.
template <class T>
    requires std::is_base_of_v<Referent, T>
struct Codec<T*> {
    static void Read(const Json& json, T*& pointer, Reader& reader) {
        Ref<T> reference;
        Codec<Ref<T>>::Read(json, reference, reader);
        pointer = reference.Get();
    }

    static void Copy(T* const& from, T*& to, const Remap& remap) { to = dynamic_cast<T*>(remap(from)); }
};

}  // namespace Engine
