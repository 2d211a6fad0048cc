// Events that content can bind to, as well as code. In content an event is a list of bindings:
//
//   "onClick": ["#Menu:PauseMenu.Resume", {"call": "Hint:Object.SetActive", "with": false}]
//
// Each names an object (none: this one), a component and a method. A method with parameters gets the constant, or
// else the event's first arguments. Every component has `SetEnabled`; `Object` has `SetActive` and `Destroy`.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/references.h"

namespace Engine {

namespace Detail {

struct NamedMethod {
    Referent* target;
    const MethodInfo* method;
};

/// Looks up "path:Type.Method" from the reader's origin. Throws `DataError`.
NamedMethod ResolveMethod(std::string_view call, const Reader& reader);

class Bindings {
public:
    using ArgumentTypes = std::vector<const std::type_info*>;

    void Read(const Json& json, Reader& reader, const ArgumentTypes& argumentTypes);
    void CopyFrom(const Bindings& other, const Remap& remap);
    void Call(const void* const* arguments) const;
    size_t Count() const { return entries ? entries->size() : 0; }

private:
    struct Entry {
        Ref<Referent> target;
        const MethodInfo* method = nullptr;
        std::shared_ptr<void> constant;
    };

    static Entry ReadEntry(const Json& json, Reader& reader, const ArgumentTypes& argumentTypes);

    std::shared_ptr<const std::vector<Entry>> entries;
};

}  // namespace Detail

/// Like `Event`, with the bound entries running first. Cloning keeps only those.
template <class... Args>
class EventList {
public:
    void Add(const Handler<Args...>& handler) { listeners.Add(handler); }
    template <class T, class Callable>
    void Add(T* owner, Callable callable) {
        listeners.Add(owner, std::move(callable));
    }

    /// Removes every equal entry that code added.
    void Remove(const Handler<Args...>& handler) { listeners.RemoveEvery(handler); }
    template <class T, class Method, class Class>
    void Remove(T* owner, Method Class::*method) {
        Remove(Handler<Args...>(owner, method));
    }
    void RemoveOwnedBy(const Referent* owner) { listeners.RemoveOwnedBy(owner); }
    /// Leaves the bound entries.
    void RemoveAll() { listeners.Clear(); }

    size_t BoundCount() const { return bindings.Count(); }

    void Raise(Args... args) const {
        const Event<Args...> snapshot = listeners;
        const void* const arguments[] = {&args..., nullptr};
        bindings.Call(arguments);
        snapshot.Raise(args...);
    }

private:
    friend struct Codec<EventList>;

    Detail::Bindings bindings;
    Event<Args...> listeners;
};

template <class... Args>
struct Codec<EventList<Args...>> {
    static void Read(const Json& json, EventList<Args...>& list, Reader& reader) {
        list.bindings.Read(json, reader, {&typeid(Args)...});
    }

    static void Copy(const EventList<Args...>& from, EventList<Args...>& to, const Remap& remap) {
        to.bindings.CopyFrom(from.bindings, remap);
    }
};

}  // namespace Engine
