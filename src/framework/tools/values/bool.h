// A truth value of exactly one byte, for records that are copied as raw memory.
#pragma once

#include <cstdint>

namespace Korvane::Tools {

class Bool {
public:
    constexpr Bool() = default;
    constexpr Bool(bool flag) : value(flag ? 1 : 0) {}

    constexpr std::uint8_t Value() const { return value; }
    constexpr operator bool() const { return value != 0; }

private:
    std::uint8_t value = 0;
};

}  // namespace Korvane::Tools
