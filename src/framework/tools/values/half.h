// 16-bit floats without infinities or NaNs: the highest exponent is an ordinary one.
#pragma once

#include <cstdint>

#include "engine/serial/codecs.h"

namespace Korvane::Tools {

// Holds the number as a bit pattern: the sign in bit 15, then 5 bits of exponent and 10 of
// fraction. 1.0 is 0x3C00, and 2049 reads back as 2048, since the step is 2 between 2048 and 4096.
class Half {
public:
    // Encoded as 0x7C00, which a standard half decoder reads as infinity, so decode only with the
    // conversion below.
    static constexpr float MaxValue = 65536.0f;
    static constexpr float MinValue = -65536.0f;

    // Describes the bits, not the number: 1.0 appears as 15360.
    static void Describe(Engine::Type<Half>& type) { type.Field("value", &Half::value); }

    Half() = default;
    /// Clamps, and truncates towards zero. NaN becomes `MaxValue`.
    Half(float number);
    operator float() const;

private:
    std::int16_t value = 0;
};

struct Half2 {
    static void Describe(Engine::Type<Half2>& type) { type.Field("x", &Half2::x).Field("y", &Half2::y); }

    Half2() = default;
    Half2(Half x, Half y) : x(x), y(y) {}
    // Each component is clamped by itself, so (70000, 1) becomes (65536, 1) and the direction
    // changes.
    Half2(const Engine::Vec2& vector) : Half2(vector.x, vector.y) {}
    operator Engine::Vec2() const { return {x, y}; }

    Half x, y;
};

struct Half3 {
    static void Describe(Engine::Type<Half3>& type) {
        type.Field("x", &Half3::x).Field("y", &Half3::y).Field("z", &Half3::z);
    }

    Half3() = default;
    Half3(Half x, Half y, Half z) : x(x), y(y), z(z) {}
    Half3(const Engine::Vec3& vector) : Half3(vector.x, vector.y, vector.z) {}
    operator Engine::Vec3() const { return {x, y, z}; }

    Half x, y, z;
};

struct Half4 {
    static void Describe(Engine::Type<Half4>& type) {
        type.Field("x", &Half4::x).Field("y", &Half4::y).Field("z", &Half4::z).Field("w", &Half4::w);
    }

    Half4() = default;
    Half4(Half x, Half y, Half z, Half w) : x(x), y(y), z(z), w(w) {}
    Half4(const Engine::Vec4& vector) : Half4(vector.x, vector.y, vector.z, vector.w) {}
    operator Engine::Vec4() const { return {x, y, z, w}; }

    Half x, y, z, w;
};

}  // namespace Korvane::Tools
