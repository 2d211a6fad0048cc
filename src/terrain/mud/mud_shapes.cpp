/*
 * Builds each shape from a few corners and appends it as separate triangles, repeating the corners
 * they share. The wheel shapes first turn away a shallow wheel, then place their corners in the
 * wheel's own frame through Footprint, which converts them to world space. The wedge keeps full
 * world points, while the others put a height or a strength between world x and z. Calls share
 * nothing but the caller's list, and they only add to its end.
 */
#include "terrain/mud/mud_shapes.h"

#include "framework/tools/extensions/vector_extentions.h"

namespace Korvane::GameTerrain::MudShapes {
namespace {

// Metres.
constexpr float leastDepth = 0.01f;
constexpr float leastTrackDepth = 0.02f;
constexpr float leastPush = 0.04f;
// Smaller wheels count as this large. This also keeps the insets in AddWedge positive: rimZ is at
// least 0.4 - 0.25 = 0.15 and ridgeX at least 0.15 - 0.12 = 0.03.
constexpr float leastRadius = 0.4f;
constexpr float leastWidth = 0.3f;

/// A wheel's frame and its size as the mud feels it: x is to the side, y up the suspension and z where it rolls.
struct Footprint {
    // `keel` is computed from `radius`, so `radius` must stay declared before it. With radius 0.5,
    // a depth of 0.25 gives -0.375, and any depth from 0.5 up gives -0.25, half the radius.
    explicit Footprint(const Wheel& wheel)
        : origin(wheel.frame.origin),
          rotation(Engine::LookRotation(wheel.frame.direction, wheel.frame.suspention)),
          radius(std::max(wheel.size.radius, leastRadius)),
          width(std::max(wheel.size.width, leastWidth)),
          keel(-radius * (1.0f - std::min(wheel.mud.depth / radius, 1.0f) / 2.0f)) {}

    Vec3 Point(float x, float y, float z) const { return origin + rotation * Vec3(x, y, z); }
    /// World x and z of a point at the height of the axle, with `value` between them.
    Vec3 Valued(float x, float z, float value) const { return XAY(XZ(Point(x, 0.0f, z)), value); }

    Vec3 origin;
    Quat rotation;
    float radius;
    float width;
    float keel;  ///< Local y of the wedge's ridge. The deeper the wheel sits, the more mud closes over its tyre.
};

}  // namespace

void AddRutStamp(const Vec3& point, Vec2 texelSize, std::vector<Vec3>& triangles) {
    const auto addSquare = [&](float halfTexels, float value) {
        for (const Vec2& corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)}) {
            triangles.push_back(XAY(XZ(point) + corner * halfTexels * texelSize, value));
        }
    };
    // Half widths of 1.5 and 0.5 texels cover three by three texels and one. The small square lies
    // inside the wide one and comes second, so that its 1 wins where later triangles replace
    // earlier ones.
    addSquare(1.5f, 0.5f);
    addSquare(0.5f, 1.0f);
}

void AddWedge(const Wheel& wheel, std::vector<Vec3>& triangles) {
    // Negating the comparison turns away a NaN depth as well.
    if (!(wheel.mud.depth > leastDepth)) {
        return;
    }
    const Footprint print(wheel);
    const float rimX = print.width / 2.0f - 0.02f;
    // The keel is at least half a radius below the axle, so the ridge always lies lower than this
    // rim.
    const float rimY = -0.2f * print.radius;
    const float rimZ = print.radius - 0.25f;
    const float ridgeX = print.width / 2.0f - 0.12f;

    const Vec3 frontRight = print.Point(rimX, rimY, rimZ);
    const Vec3 backRight = print.Point(rimX, rimY, -rimZ);
    const Vec3 frontLeft = print.Point(-rimX, rimY, rimZ);
    const Vec3 backLeft = print.Point(-rimX, rimY, -rimZ);
    const Vec3 ridgeRight = print.Point(ridgeX, print.keel, 0.0f);
    const Vec3 ridgeLeft = print.Point(-ridgeX, print.keel, 0.0f);
    // Six triangles, open at the top. MiddleOfWedge relies on there being 18 entries, with the
    // ridge's ends at 6 and 8, so change both together.
    triangles.insert(triangles.end(), {backLeft, frontLeft, ridgeLeft,     //
                                       frontLeft, frontRight, ridgeLeft,   //
                                       ridgeLeft, frontRight, ridgeRight,  //
                                       ridgeRight, frontRight, backRight,  //
                                       backLeft, ridgeLeft, ridgeRight,    //
                                       backLeft, ridgeRight, backRight});
}

// The list must hold whole wedges from its start. Entry 40 belongs to the wedge that begins at 36,
// so the ridge is read from entries 42 and 44.
Vec3 MiddleOfWedge(std::span<const Vec3> triangles, size_t entry) {
    constexpr size_t entriesPerWedge = 18;
    constexpr size_t ridgeLeft = 6;
    constexpr size_t ridgeRight = 8;
    const size_t first = entry - entry % entriesPerWedge;
    return (triangles[first + ridgeLeft] + triangles[first + ridgeRight]) / 2.0f;
}

void AddPush(const Wheel& wheel, std::vector<PushVertex>& triangles) {
    if (!(wheel.mud.depth > leastDepth)) {
        return;
    }
    const Footprint print(wheel);
    const float pace = std::min(std::abs(wheel.linearVelocity) / 0.2f, 1.0f);
    // Half the depth, limited by the tyre's width and 0.4, and scaled down below a speed of 0.2.
    // At speed 0.1, depth 0.3 and width 0.4 this is 0.5 * 0.15 = 0.075. A standing wheel gets 0
    // and stops at the next check.
    const float height = pace * std::min({wheel.mud.depth / 2.0f, print.width, 0.4f});
    if (!(height > leastPush)) {
        return;
    }
    const float side = print.width / 2.0f;
    const float radius = print.radius;
    // The sign carries into `reach`, `start` and the reference, so a wheel rolling backwards gets
    // its heap behind it.
    const float ahead = wheel.linearVelocity > 0.0f ? radius : -radius;
    // An `extrude` of 0.25 leaves the reach at one radius. With radius 0.5 the crest is then at
    // 0.6, the feet at 0.8 and the tip at 1.2 along z.
    const float reach = ahead * (1.0f + (wheel.mud.extrude - 0.25f) / 2.0f);
    const float start = 0.4f * ahead;

    // Only the crest has a height above zero. The other corners lie below ground level, so the
    // heap's sides run down through it.
    const Vec3 flankRight = print.Valued(side + 0.4f, start, -0.5f * radius);
    const Vec3 flankLeft = print.Valued(-(side + 0.4f), start, -0.5f * radius);
    const Vec3 tyreRight = print.Valued(side - 0.1f, start, -radius);
    const Vec3 tyreLeft = print.Valued(-(side - 0.1f), start, -radius);
    const Vec3 crestRight = print.Valued(side + 0.05f, start + 0.8f * reach, height);
    const Vec3 crestLeft = print.Valued(-(side + 0.05f), start + 0.8f * reach, height);
    const Vec3 footRight = print.Valued(side + 0.6f, start + 1.2f * reach, -radius);
    const Vec3 footLeft = print.Valued(-(side + 0.6f), start + 1.2f * reach, -radius);
    const Vec3 tip = print.Valued(0.0f, start + 2.0f * reach, -radius);

    // One reference serves all the vertices of the heap. The 4 cm are added after the rotation, so
    // they point up in the world however the wheel leans.
    const Vec3 reference = print.Point(0.0f, print.keel, 0.25f * ahead) + Vec3(0.0f, 0.04f, 0.0f);
    for (const Vec3& vertex : {flankLeft,  crestLeft,  tyreLeft,    //
                               flankLeft,  footLeft,   crestLeft,   //
                               footLeft,   tip,        crestLeft,   //
                               crestLeft,  tip,        crestRight,  //
                               tyreLeft,   crestLeft,  crestRight,  //
                               tyreLeft,   crestRight, tyreRight,   //
                               tyreRight,  crestRight, flankRight,  //
                               crestRight, tip,        footRight,   //
                               flankRight, crestRight, footRight}) {
        triangles.push_back({vertex, reference});
    }
}

void AddOffsetRing(const Wheel& wheel, std::vector<OffsetVertex>& triangles) {
    if (!(wheel.mud.depth > leastDepth)) {
        return;
    }
    const Footprint print(wheel);
    const float side = 0.6f * print.width;
    const float length = 1.2f * print.radius;
    // The ring widens and strengthens with depth: 0.1 gives a spread of 0.46 and a strength of
    // 0.25. Strength stops growing at a depth of 0.2, spread at 0.4.
    const float spread = 0.4f + 0.6f * std::min(wheel.mud.depth, 0.4f);
    const float strength = 0.5f * std::min(wheel.mud.depth / 0.2f, 1.0f);

    const auto innerAt = [&](float x, float z) {
        const Vec3 vertex = print.Valued(x, z, strength);
        const Vec2 outwards = Engine::Normalized(XZ(vertex) - XZ(print.origin));
        // Packs a signed push into 0..1. Full strength 0.5 along world x gives (0.75, 0.5).
        return OffsetVertex{(outwards * strength + 1.0f) / 2.0f, vertex};
    };
    // No push and no strength, so the effect fades out towards the outer edge.
    const auto outerAt = [&](float x, float z) { return OffsetVertex{Vec2(0.5f), print.Valued(x, z, 0.0f)}; };
    // Both go clockwise: the inner from the back left, the outer from the left.
    const std::array inner{innerAt(-0.8f * side, -length), innerAt(-side, 0.0f), innerAt(-0.8f * side, length),
                           innerAt(0.8f * side, length),   innerAt(side, 0.0f),  innerAt(0.8f * side, -length)};
    const float flank = side + 1.2f * spread;
    const Vec2 corner(side + 0.4f * spread, length + spread);
    const std::array outer{outerAt(-flank, 0.0f), outerAt(-corner.x, corner.y), outerAt(corner.x, corner.y),
                           outerAt(flank, 0.0f),  outerAt(corner.x, -corner.y), outerAt(-corner.x, -corner.y)};
    // The inside of the inner hexagon stays uncovered. The two outlines start at different
    // corners, so equal indices do not face each other: inner[0] lies between outer[5] and
    // outer[0].
    triangles.insert(triangles.end(), {inner[0], outer[0], inner[1], inner[1], outer[0], inner[2],  //
                                       inner[2], outer[0], outer[1], inner[2], outer[1], outer[2],  //
                                       inner[2], outer[2], inner[3], inner[3], outer[2], outer[3],  //
                                       inner[3], outer[3], inner[4], inner[4], outer[3], inner[5],  //
                                       inner[5], outer[3], outer[4], inner[5], outer[4], outer[5],  //
                                       inner[5], outer[5], inner[0], inner[0], outer[5], outer[0]});
}

void AddTracks(const Wheel& wheel, std::vector<Vec3>& triangles) {
    if (!(wheel.mud.depth > leastTrackDepth)) {
        return;
    }
    const Footprint print(wheel);
    // The marks reach past the tyre by 0.12 at a depth of 0.1, and by 0.6 at most.
    const float grow = 1.2f * std::min(wheel.mud.depth, 0.5f);
    const float side = print.width / 2.0f + grow;
    const float length = print.radius + grow;

    const Vec3 backLeft = print.Valued(-side, -length, 0.0f);
    const Vec3 frontLeft = print.Valued(-side, length, 0.0f);
    const Vec3 frontRight = print.Valued(side, length, 0.0f);
    const Vec3 backRight = print.Valued(side, -length, 0.0f);
    // The strength peaks under the axle and falls to 0 at the border. A depth of 0.1 gives 0.4,
    // and from 0.25 on it stays at 1.
    const Vec3 center = print.Valued(0.0f, 0.0f, Engine::Clamp01(4.0f * wheel.mud.depth));
    triangles.insert(triangles.end(), {backLeft, frontLeft, center,    //
                                       center, frontLeft, frontRight,  //
                                       center, frontRight, backRight,  //
                                       backLeft, center, backRight});
}

}  // namespace Korvane::GameTerrain::MudShapes
