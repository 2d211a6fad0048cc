/*
 * Steps a 64-bit state and shapes its 32-bit output into floats, integers and points. Every draw
 * goes through `Next`, so a seed repeats its results only if the calls come in the same order.
 */
#include "engine/math/random.h"

#include <bit>

#include "engine/core/per_run.h"

namespace Engine {

RandomStream::RandomStream(std::uint64_t seed) {
    Next();
    state += seed;
    Next();
}

std::uint32_t RandomStream::Next() {
    const std::uint64_t old = state;
    state = old * 6364136223846793005ULL + 1442695040888963407ULL;
    return std::rotr(static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27), static_cast<int>(old >> 59));
}

float RandomStream::Value() {
    // A float holds 24 bits exactly, so the largest result is 1 - 2^-24 and rounding never makes
    // it 1.
    return static_cast<float>(Next() >> 8) * 0x1p-24f;
}

float RandomStream::Range(float low, float high) {
    return low + (high - low) * Value();
}

int RandomStream::Range(int low, int high) {
    if (high <= low) {
        return low;
    }
    const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low);
    // From 3 to 7 the span is 4; a draw of 0x80000000 gives 2^33 >> 32 = 2, hence 5.
    return static_cast<int>(low + static_cast<std::int64_t>(Next() * span >> 32));
}

Vec2 RandomStream::InsideUnitCircle() {
    const float angle = Range(0.0f, 2.0f * pi);
    // Area grows with the square of the radius, so the root keeps points from crowding at the
    // centre.
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vec3 RandomStream::InsideUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Vec3 RandomStream::OnUnitSphere() {
    const float height = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * pi);
    const float radius = std::sqrt(1.0f - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

RandomStream& Random() {
    return PerRun<RandomStream>();
}

}  // namespace Engine
