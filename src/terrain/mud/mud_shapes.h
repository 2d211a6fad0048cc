// The shapes that wheels press into mud, each appended to a list of triangles.
#pragma once

#include <span>
#include <vector>

#include "terrain/bodies/wheel_components.h"
#include "terrain/substance/substance_data.h"

namespace Korvane::GameTerrain {

struct PushVertex {
    Vec3 vertex;         ///< World x, metres above the ground, world z.
    Vec3 pushReference;  ///< The bottom of the wheel's wedge, a little ahead of it.
};

struct OffsetVertex {
    Vec2 offset;  ///< The push along world x and z, in 0..1; 0.5 is none.
    Vec3 vertex;  ///< World x, strength, world z.
};

namespace MudShapes {

struct Wheel {
    DynamicBody::WheelSize size;
    DynamicBody::WheelPhysicsDirections frame;
    float linearVelocity = 0.0f;
    MudData mud;
};

/// The mark of a rut: 1 on the point's texel and 0.5 on the eight around it. Entries are world x, value, world z.
void AddRutStamp(const Vec3& point, Vec2 texelSize, std::vector<Vec3>& triangles);

// Each of these adds nothing for a wheel that is hardly in the mud.

/// A keel under the wheel's centre, which presses the mud down. Entries are world points.
void AddWedge(const Wheel& wheel, std::vector<Vec3>& triangles);
/// The middle of the ridge of that wedge, among `triangles`, which has the given entry.
Vec3 MiddleOfWedge(std::span<const Vec3> triangles, size_t entry);
/// The heap ahead of a moving wheel.
void AddPush(const Wheel& wheel, std::vector<PushVertex>& triangles);
/// A ring around the footprint, in which mud is pushed outwards.
void AddOffsetRing(const Wheel& wheel, std::vector<OffsetVertex>& triangles);
/// A pyramid of tread marks. Entries are world x, strength, world z.
void AddTracks(const Wheel& wheel, std::vector<Vec3>& triangles);

}  // namespace MudShapes

}  // namespace Korvane::GameTerrain
