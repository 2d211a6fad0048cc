// Weak references: how anything that outlives a call points at something that it does not own.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

namespace Engine {

class Referent;

namespace Detail {

/// Shared by a referent and the references to it; it lives until the last of them is gone.
struct Lifeline {
    Referent* target;
    int holders;
};

void Release(Lifeline* lifeline) noexcept;
[[noreturn]] void ThrowEmptyRef();

}  // namespace Detail

/// Base of everything that a `Ref` can point at or that can own an event handler. A copy is a new identity.
class Referent {
public:
    Referent() = default;
    Referent(const Referent&) noexcept {}
    Referent& operator=(const Referent&) noexcept { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    virtual ~Referent();

    /// What the log calls this when one of its handlers fails.
    virtual std::string LogName() const;

protected:
    /// Empties all references to this, present and future, ahead of its destructor.
    void ExpireRefs();

private:
    template <class>
    friend class Ref;

    Detail::Lifeline* Hold() const;

    mutable Detail::Lifeline* lifeline = nullptr;
};

/// A weak handle that tests false once its target is destroyed. Using an empty one throws.
/// `T` is a `Referent` or an interface of one. Jobs may read a `Ref` but not copy or assign it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : Ref(&target) {}
    Ref(T* target) : pointer(target), lifeline(target ? AsReferent(*target).Hold() : nullptr) {}
    Ref(const Ref& other) : pointer(other.pointer), lifeline(other.lifeline) {
        if (lifeline) {
            ++lifeline->holders;
        }
    }
    Ref(Ref&& other) noexcept
        : pointer(std::exchange(other.pointer, nullptr)), lifeline(std::exchange(other.lifeline, nullptr)) {}
    template <class Derived>
        requires(!std::is_same_v<Derived, T> && std::is_convertible_v<Derived*, T*>)
    Ref(const Ref<Derived>& other) : Ref(static_cast<T*>(other.Get())) {}
    ~Ref() { Detail::Release(lifeline); }

    Ref& operator=(Ref other) noexcept {
        std::swap(pointer, other.pointer);
        std::swap(lifeline, other.lifeline);
        return *this;
    }

    /// The target, or null.
    T* Get() const { return Target() ? pointer : nullptr; }
    Referent* Target() const { return lifeline ? lifeline->target : nullptr; }
    explicit operator bool() const { return Target() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!Target()) {
            Detail::ThrowEmptyRef();
        }
        return *pointer;
    }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !Target(); }

private:
    static const Referent& AsReferent(T& target) {
        if constexpr (std::is_convertible_v<T*, const Referent*>) {
            return target;
        } else {
            return dynamic_cast<const Referent&>(target);
        }
    }

    T* pointer = nullptr;
    Detail::Lifeline* lifeline = nullptr;
};

/// Logs the exception that is being handled, naming `culprit` if there is one. Call it only inside a `catch`.
void LogCurrentException(const Referent* culprit);

/// Runs `action`; an exception from it is logged under the name of `culprit` and goes no further.
template <class Action>
void Guarded(const Referent* culprit, Action&& action) {
    try {
        action();
    } catch (...) {
        LogCurrentException(culprit);
    }
}

}  // namespace Engine
