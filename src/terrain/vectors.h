// The engine's value types under their short names, for the terrain's many formulas.
//
// A `Vec2` position is a point (x, z) of the ground plane and an `Int2` block index is (x, z): their `y` is world z.
#pragma once

#include "engine/math/color.h"
#include "engine/math/shapes.h"

namespace Korvane::GameTerrain {

using Engine::Color;
using Engine::Color32;
using Engine::Int2;
using Engine::Int4;
using Engine::Mat4;
using Engine::Quat;
using Engine::Vec2;
using Engine::Vec3;
using Engine::Vec4;

}  // namespace Korvane::GameTerrain
