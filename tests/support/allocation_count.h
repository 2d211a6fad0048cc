// Counts every allocation of the process, below `operator new`, because Bullet allocates with `malloc`. It defines
// `malloc` (or the sanitizer's hook), so only one source of a test program may include it.
#pragma once

#include <atomic>
#include <cstddef>

namespace Testing {

inline std::atomic<long> allocationCount;

}  // namespace Testing

// Clang names the sanitizers only as features; a `malloc` of our own would run before they are set up.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define COUNTS_WITH_SANITIZER_HOOK
#endif
#endif
#ifdef __SANITIZE_ADDRESS__
#define COUNTS_WITH_SANITIZER_HOOK
#endif

// NOLINTBEGIN(bugprone-reserved-identifier)
#ifdef COUNTS_WITH_SANITIZER_HOOK
extern "C" void __sanitizer_malloc_hook(const volatile void*, size_t) {
    ++Testing::allocationCount;
}
#else
extern "C" void* __libc_malloc(size_t size);
extern "C" void* malloc(size_t size) noexcept {
    ++Testing::allocationCount;
    return __libc_malloc(size);
}
#endif
// NOLINTEND(bugprone-reserved-identifier)
