// Defines KORVANE_ADDRESS_SANITIZER where the address sanitizer is built in. Clang names it only as a feature, g++ with
// a macro. A test that counts allocations with a `malloc` of its own must use the sanitizer's hook there instead: its
// `malloc` would run before the sanitizer is set up.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVANE_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(KORVANE_ADDRESS_SANITIZER)
#define KORVANE_ADDRESS_SANITIZER
#endif
