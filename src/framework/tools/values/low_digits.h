// Numbers as saved games hold them: rounded up to a thousandth.
#pragma once

#include "engine/serial/codecs.h"

namespace Korvane::Tools {

namespace LowDigitsTools {

constexpr float thousandths = 1000.0f;

/// Rounds towards plus infinity to a multiple of 1 / `digits`, in single precision.
inline double Convert(float value, float digits = thousandths) {
    // The division is done in float and widened afterwards, so the double carries the float's
    // error: 1.2341 becomes 1234.1, then 1235, and ends as about 1.2350000143. Negative values
    // move towards zero, -1.2349 to about -1.234.
    return std::ceil(value * digits) / digits;
}

}  // namespace LowDigitsTools

// Rounds once, on construction, and reading gives the rounded number back. Only the way in is
// explicit, so a plain float does not lose digits through a silent conversion.
class FloatLowDigits {
public:
    static void Describe(Engine::Type<FloatLowDigits>& type) { type.Field("v", &FloatLowDigits::v); }

    FloatLowDigits() = default;
    explicit FloatLowDigits(float value) : v(LowDigitsTools::Convert(value)) {}

    // Loses nothing for a value made by the constructor, which was a float before it was widened.
    float Value() const { return static_cast<float>(v); }
    operator float() const { return Value(); }

private:
    double v = 0.0;
};

class Vector2LowDigits {
public:
    static void Describe(Engine::Type<Vector2LowDigits>& type) {
        type.Field("x", &Vector2LowDigits::x).Field("y", &Vector2LowDigits::y);
    }

    Vector2LowDigits() = default;
    explicit Vector2LowDigits(const Engine::Vec2& value)
        : x(LowDigitsTools::Convert(value.x)), y(LowDigitsTools::Convert(value.y)) {}

    Engine::Vec2 Value() const { return {x, y}; }
    operator Engine::Vec2() const { return Value(); }
    // Compares the rounded numbers exactly: 1.2341 and 1.2349 are equal, as both become 1.235,
    // while 1.2351 becomes 1.236 and differs.
    bool operator==(const Vector2LowDigits&) const = default;

private:
    double x = 0.0;
    double y = 0.0;
};

class Vector3LowDigits {
public:
    static void Describe(Engine::Type<Vector3LowDigits>& type) {
        type.Field("x", &Vector3LowDigits::x).Field("y", &Vector3LowDigits::y).Field("z", &Vector3LowDigits::z);
    }

    Vector3LowDigits() = default;
    explicit Vector3LowDigits(const Engine::Vec3& value)
        : x(LowDigitsTools::Convert(value.x)),
          y(LowDigitsTools::Convert(value.y)),
          z(LowDigitsTools::Convert(value.z)) {}

    Engine::Vec3 Value() const { return {x, y, z}; }
    operator Engine::Vec3() const { return Value(); }
    bool operator==(const Vector3LowDigits&) const = default;

private:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

}  // namespace Korvane::Tools
