// Seeded random numbers that are the same on every machine.
#pragma once

#include <cstdint>

#include "engine/math/math.h"

namespace Engine {

/// A permuted congruential generator.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 0);

    std::uint32_t Next();
    /// 0 up to, but not including, 1.
    float Value();
    float Range(float low, float high);
    /// `low` up to, but not including, `high`; `low` when that range is empty.
    int Range(int low, int high);
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();

private:
    std::uint64_t state = 0;
};

/// The game's shared stream, for the main thread. Assign a new stream to seed it.
RandomStream& Random();

}  // namespace Engine
