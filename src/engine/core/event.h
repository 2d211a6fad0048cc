// Multicast callbacks for code. Content binds to `EventList` instead.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/ref.h"

namespace Engine {

namespace Detail {

/// What a handler is made of, whatever its arguments.
class HandlerBase {
public:
    /// False for an empty handler and for one whose owner is destroyed.
    explicit operator bool() const { return thunk && (!isOwned || owner); }
    const Referent* Owner() const { return owner.Get(); }

    bool operator==(const HandlerBase& other) const {
        return object == other.object && code == other.code && owner == other.owner;
    }

protected:
    template <class Pointer>
    void StoreCode(Pointer pointer) {
        static_assert(sizeof(pointer) <= sizeof(code));
        std::memcpy(code.data(), &pointer, sizeof(pointer));
    }

    template <class Pointer>
    Pointer LoadCode() const {
        Pointer pointer;
        std::memcpy(&pointer, code.data(), sizeof(pointer));
        return pointer;
    }

    Ref<const Referent> owner;
    bool isOwned = false;
    void* object = nullptr;
    std::array<std::byte, 2 * sizeof(void*)> code{};  ///< A pointer to a method or to a function.
    std::shared_ptr<void> closure;
    void (*thunk)() = nullptr;
};

/// A list that is copied when it changes during a raise, and only then.
class HandlerList {
public:
    using Snapshot = std::shared_ptr<const std::vector<HandlerBase>>;

    void Add(const HandlerBase& handler);
    void RemoveLast(const HandlerBase& handler);
    void RemoveEvery(const HandlerBase& handler);
    void RemoveOwnedBy(const Referent* owner);
    void Clear() { handlers.reset(); }
    bool Contains(const HandlerBase& handler) const;
    size_t Count() const;

    /// Drops the handlers whose owners are gone and returns the rest; null when there never were any.
    Snapshot TakeSnapshot();

private:
    std::vector<HandlerBase>& Writable();

    std::shared_ptr<std::vector<HandlerBase>> handlers;
};

}  // namespace Detail

/// One callback. Methods and lambdas may take the event's arguments or none.
/// Handlers are equal when they name the same method of the same object, the same function, or are copies.
template <class... Args>
class Handler : public Detail::HandlerBase {
public:
    Handler() = default;

    template <class T, class Method, class Class>
        requires std::is_function_v<Method>
    Handler(T* target, Method Class::*method) {
        Own(target);
        object = const_cast<Class*>(static_cast<const Class*>(target));
        StoreCode(method);
        SetThunk([](const Handler& self, Args... args) {
            auto* receiver = static_cast<Class*>(self.object);
            const auto call = self.template LoadCode<Method Class::*>();
            if constexpr (std::is_invocable_v<Method Class::*, Class*, Args...>) {
                (receiver->*call)(args...);
            } else {
                (receiver->*call)();
                ((void)args, ...);
            }
        });
    }

    /// A lambda that is called only while `target` lives.
    template <class T, class Lambda>
        requires std::is_class_v<Lambda>
    Handler(T* target, Lambda lambda) : Handler(std::move(lambda)) {
        Own(target);
    }

    /// A function, or a lambda that captures nothing that could die before the event does.
    template <class Callable>
        requires(!std::is_base_of_v<HandlerBase, Callable> &&
                 (std::is_invocable_v<Callable&, Args...> || std::is_invocable_v<Callable&>))
    Handler(Callable callable) {
        if constexpr (std::is_pointer_v<Callable>) {
            StoreCode(callable);
            SetThunk([](const Handler& self, Args... args) { Call(self.template LoadCode<Callable>(), args...); });
        } else {
            closure = std::make_shared<Callable>(std::move(callable));
            object = closure.get();
            SetThunk([](const Handler& self, Args... args) { Call(*static_cast<Callable*>(self.object), args...); });
        }
    }

    /// Calls it, unless it is empty or its owner is gone. An exception is logged and goes no further.
    void operator()(Args... args) const {
        if (!*this) {
            return;
        }
        const Handler self = *this;  // The callback may overwrite or destroy this handler.
        try {
            reinterpret_cast<Thunk>(thunk)(self, args...);
        } catch (...) {
            LogCurrentException(self.Owner());
        }
    }

private:
    template <class...>
    friend class Event;

    using Thunk = void (*)(const Handler&, Args...);

    explicit Handler(const HandlerBase& erased) : HandlerBase(erased) {}

    template <class Callable>
    static void Call(Callable&& callable, [[maybe_unused]] Args... args) {
        if constexpr (std::is_invocable_v<Callable&, Args...>) {
            callable(args...);
        } else {
            callable();
        }
    }

    template <class T>
    void Own(T* target) {
        owner = Ref<T>(target).Target();
        isOwned = true;
    }

    void SetThunk(Thunk typed) { thunk = reinterpret_cast<void (*)()>(typed); }
};

/// Handlers run in the order added, and duplicates are allowed. A raise walks the list as it was when it began, so
/// handlers may add, remove, clear, raise again and even destroy the event.
///
///     truck.OnStalled.Add(this, &Hud::ShowStall);
///     truck.OnStalled.Add(this, [this](float load) { gauge = load; });
template <class... Args>
class Event {
public:
    void Add(const Handler<Args...>& handler) { handlers.Add(handler); }
    template <class T, class Callable>
    void Add(T* owner, Callable callable) {
        Add(Handler<Args...>(owner, std::move(callable)));
    }

    /// Removes the latest equal entry, if there is one.
    void Remove(const Handler<Args...>& handler) { handlers.RemoveLast(handler); }
    template <class T, class Method, class Class>
    void Remove(T* owner, Method Class::*method) {
        Remove(Handler<Args...>(owner, method));
    }
    void RemoveEvery(const Handler<Args...>& handler) { handlers.RemoveEvery(handler); }
    void RemoveOwnedBy(const Referent* owner) { handlers.RemoveOwnedBy(owner); }
    void Clear() { handlers.Clear(); }

    bool Contains(const Handler<Args...>& handler) const { return handlers.Contains(handler); }
    size_t Count() const { return handlers.Count(); }
    bool IsEmpty() const { return Count() == 0; }

    void Raise(Args... args) const {
        if (const auto snapshot = handlers.TakeSnapshot()) {
            for (const Detail::HandlerBase& handler : *snapshot) {
                Handler<Args...>{handler}(args...);
            }
        }
    }

private:
    mutable Detail::HandlerList handlers;
};

}  // namespace Engine
