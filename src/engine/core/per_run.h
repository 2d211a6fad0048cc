// State that belongs to one run of the game. Use this in place of mutable globals and statics, so that a test can
// quit the game and start it again inside one process.
#pragma once

#include <utility>

namespace Engine {

namespace Detail {

void AtRunEnd(void (*release)());

/// Destroys all per-run state, the newest first.
void EndRun();

template <class T>
inline T* perRunInstance = nullptr;

}  // namespace Detail

/// The one `T` of this run, made on first use. Main thread only.
template <class T>
T& PerRun() {
    if (!Detail::perRunInstance<T>) [[unlikely]] {
        Detail::perRunInstance<T> = new T();
        Detail::AtRunEnd([] { delete std::exchange(Detail::perRunInstance<T>, nullptr); });
    }
    return *Detail::perRunInstance<T>;
}

/// The one `T` of this run if it exists; for destructors, which may run after it is gone.
template <class T>
T* FindPerRun() {
    return Detail::perRunInstance<T>;
}

}  // namespace Engine
