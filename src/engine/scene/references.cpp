/*
 * Turns the text of a reference into the object or component it names. The part before the colon
 * leads to an object, in a template or on a path from the object being read, and the part after it
 * picks a component there. Text that leads nowhere ends in a DataError, not in a null.
 */
#include "engine/scene/references.h"

#include <charconv>

#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "engine/scene/templates.h"

namespace Engine {
namespace {

Object& ResolveObject(std::string_view path, const Reader& reader) {
    if (path.starts_with('@')) {
        return LoadTemplate(path.substr(1));
    }
    Object* start = dynamic_cast<Object*>(reader.origin);
    if (start && path.starts_with('/')) {
        // An object outside a scene has no scene top, so its own root takes that place.
        start = start->GetScene() ? &start->GetScene()->Top() : &start->Root();
    }
    Object* object = start ? start->Find(path) : nullptr;
    if (!object) {
        throw DataError("there is no object \"{}\"", path);
    }
    return *object;
}

/// `key` is a type's name, with "#2" behind it for the second of that type.
Component& ResolveComponent(Object& object, std::string_view key) {
    const std::string_view name = key.substr(0, key.find('#'));
    const ComponentType* type = FindComponentType(name);
    if (!type) {
        throw DataError("unknown type \"{}\"", name);
    }
    int ordinal = 1;
    if (name.size() < key.size()) {
        // Text after "#" that is not a number leaves this 0 alone; the first match takes it to -1,
        // and the search ends in the error below.
        ordinal = 0;
        std::from_chars(key.data() + name.size() + 1, key.data() + key.size(), ordinal);
    }
    for (const auto& component : object.Components()) {
        // Only components of exactly this type count down: for "Joint#2" the first Joint takes the
        // ordinal to 1, the second to 0.
        if (&component->Kind() == type && --ordinal == 0) {
            return *component;
        }
    }
    throw DataError("\"{}\" has no {}", object.Path(), key);
}

}  // namespace

Referent& Detail::ResolveReference(std::string_view text, const Reader& reader) {
    if (!reader.IsStrict()) {
        throw DataError("saved data cannot name an object");
    }
    const size_t colon = text.find(':');
    Object& object = ResolveObject(text.substr(0, colon), reader);
    if (colon == std::string_view::npos || text.substr(colon + 1) == "Object") {
        return object;
    }
    return ResolveComponent(object, text.substr(colon + 1));
}

Referent& Detail::ResolveReference(std::string_view text, const Reader& reader, bool (*accepts)(Referent&),
                                   const std::type_info& wanted) {
    if (text.empty()) {
        throw DataError("an empty path names nothing: write \".\" or null");
    }
    Referent& named = ResolveReference(text, reader);
    if (accepts(named)) {
        return named;
    }
    // Only an object is searched further; a component named by its key must be accepted itself.
    if (const auto* object = dynamic_cast<Object*>(&named)) {
        for (const auto& component : object->Components()) {
            if (accepts(*component)) {
                return *component;
            }
        }
    }
    throw DataError("there is no {} at \"{}\"", ShortTypeName(wanted), text);
}

}  // namespace Engine
