// Seeded noise that is the same on every machine.
#pragma once

#include <cstdint>

#include "engine/math/math.h"

namespace Bake {

/// 0 up to 1, and unrelated for any two arguments that differ.
float Hash01(const Engine::Int3& cell, int seed);

/// Gradient noise of about -1..1 with features one unit across.
float Noise(const Engine::Vec3& point, int seed);

/// The same on a plane. Along an axis whose `period` is above 0 it repeats after that many units.
float Noise(const Engine::Vec2& point, int seed, const Engine::Int2& period = {});

/// The nearest of a scatter of points, one in each unit square.
struct Cell {
    float distance = 0.0f;
    float border = 0.0f;  ///< How much farther the second nearest is.
    float value = 0.0f;   ///< 0..1, the point's own.
};

Cell NearestCell(const Engine::Vec2& point, int seed, const Engine::Int2& period = {});

}  // namespace Bake
