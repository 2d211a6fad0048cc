// Lines through points, on a plane or in space, and the ways in which shapes widen and round them.
#pragma once

#include <vector>

#include "engine/serial/codecs.h"

namespace Bake {

using namespace Engine;

/// In a recipe [a, b], or [a, b, radius] for a corner that is rounded off.
struct OutlinePoint {
    Vec2 place;
    float rounding = 0.0f;
};

using Outline = std::vector<OutlinePoint>;

/// The points of an outline with its corners rounded.
std::vector<Vec2> Trace(const Outline& outline, bool isClosed);

/// The points of an open path with each corner rounded.
std::vector<Vec3> RoundCorners(const std::vector<Vec3>& path, float radius);

/// Moves a line to its right, which for an anticlockwise ring is outwards.
std::vector<Vec2> Offset(const std::vector<Vec2>& line, float distance, bool isClosed);

/// The ring round an open line of that thickness.
std::vector<Vec2> Thicken(const std::vector<Vec2>& line, float thickness);

std::vector<Vec2> Anticlockwise(std::vector<Vec2> ring);

}  // namespace Bake

template <>
struct Engine::Codec<Bake::OutlinePoint> {
    static void Read(const Json& json, Bake::OutlinePoint& point, Reader& reader);
};
