// Routines: coroutines that a component hosts and the frame loop resumes.
//
//     Engine::Routine Blink(int times) {          // Parameters by value: references would dangle.
//         for (int blink = 0; blink < times; ++blink) {
//             co_await Fade();                    // Another routine runs nested.
//             co_await Engine::GameSeconds(0.5f);
//         }
//     }
//
// A lambda that is a routine must capture nothing: its captures die with the lambda, not with the routine.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

struct RunningRoutine;

/// A routine that has not started yet. Start it on a component, or await it from another routine.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Coroutine = std::coroutine_handle<promise_type>;

    struct ReturnToCaller {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Coroutine ending) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Coroutine::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        RunningRoutine* running = nullptr;
        Coroutine caller;
        std::exception_ptr exception;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : coroutine(std::exchange(other.coroutine, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(coroutine, other.coroutine);
        return *this;
    }
    ~Routine() {
        if (coroutine) {
            coroutine.destroy();
        }
    }

    bool await_ready() const { return !coroutine; }
    std::coroutine_handle<> await_suspend(Coroutine caller) const;
    void await_resume() const;

private:
    friend class RoutineScheduler;

    explicit Routine(Coroutine coroutine) : coroutine(coroutine) {}

    Coroutine coroutine;
};

/// Refers to a started routine without keeping it alive.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> running) : running(std::move(running)) {}

    bool IsRunning() const;
    /// Harmless on an ended or empty handle. A routine that stops itself goes on until its next `co_await`.
    void Stop() const;

private:
    std::weak_ptr<RunningRoutine> running;
};

namespace Detail {

struct Wait {
    enum class Kind { Frame, EndOfFrame, Step, GameTime, RealTime, Condition };

    bool await_ready() const { return false; }
    void await_suspend(Routine::Coroutine waiting) const;
    void await_resume() const {}

    Kind kind = Kind::Frame;
    float seconds = 0.0f;
};

struct ConditionWait {
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Coroutine waiting);
    void await_resume() const {}

    std::function<bool()> condition;
};

}  // namespace Detail

inline Detail::Wait NextFrame() {
    return {Detail::Wait::Kind::Frame};
}

/// After this frame has been drawn.
inline Detail::Wait EndOfFrame() {
    return {Detail::Wait::Kind::EndOfFrame};
}

/// After the next physics step.
inline Detail::Wait NextStep() {
    return {Detail::Wait::Kind::Step};
}

/// Ends in a later frame, however short it is, and never while the time scale is 0.
inline Detail::Wait GameSeconds(float seconds) {
    return {Detail::Wait::Kind::GameTime, seconds};
}

inline Detail::Wait RealSeconds(float seconds) {
    return {Detail::Wait::Kind::RealTime, seconds};
}

/// Goes straight on if `condition` holds; otherwise tests it once in each later frame.
template <class Condition>
Detail::ConditionWait Until(Condition condition) {
    // g++ 12 destroys a lambda's captures twice inside co_await. The routine's own variables outlive the wait.
    static_assert(std::is_trivially_copyable_v<Condition>, "capture by reference");
    return {condition};
}

template <class Condition>
Detail::ConditionWait While(Condition condition) {
    return Until([condition] { return !condition(); });
}

}  // namespace Engine
