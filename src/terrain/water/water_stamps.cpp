/*
 * Turns wheels and foam effects into triangles that are later drawn into the simulation maps. The
 * job functions at the end filter their input and call the Add functions, which work out a
 * strength, skip what is too weak, and append vertices to the canvas. Canvas::CaclVertex gives
 * each point its place in the map. The functions keep no state between calls and only append, so
 * the caller empties the lists and must not let two jobs share one at the same time.
 */
#include "terrain/water/water_stamps.h"

#include <array>

#include "framework/tools/extensions/vector_extentions.h"

namespace Korvane::GameTerrain::WaterStamps {
namespace {

using Engine::Clamp01;
using Engine::Normalized;

constexpr float depthThreshold = 0.01f;
constexpr float wheelSinkDelta = 0.4f;  ///< Metres of water over a wheel at which the surface no longer feels it.
// The height that byte 128 stands for. A plain 0.5 would fall between two bytes, at 127.5.
constexpr float levelHeight = 128.0f / 255.0f;

float RimSpeed(const Wheel& wheel) {
    return wheel.size.radius * std::abs(wheel.physics.angularVelocity);
}

float Speed(const Wheel& wheel) {
    return std::abs(wheel.physics.linearVelocity);
}

/// The mean of its radius and its width.
float Bulk(const Wheel& wheel) {
    return (wheel.size.radius + wheel.size.width) / 2.0f;
}

bool StirsSurface(const Wheel& wheel, const Canvas& canvas) {
    // A wheel of radius 0.5 stirs the surface in water deeper than 0.01 and shallower than 2 * 0.5
    // + 0.4 = 1.4.
    return wheel.water.depth > depthThreshold && canvas.Contains(wheel.frame.origin) &&
           wheel.water.depth < 2.0f * wheel.size.radius + wheelSinkDelta;
}

/// `flowVelocity` is the speed that a flow of 1 counts for.
Vec3 VelocityThroughWater(const Wheel& wheel, float flowVelocity) {
    return wheel.frame.direction * wheel.physics.linearVelocity - wheel.water.velocity * flowVelocity;
}

/// For a wheel that does not move through the water: the way that it would go.
Vec3 SpinDirection(const Wheel& wheel) {
    return wheel.frame.direction * Engine::Sign(wheel.physics.angularVelocity);
}

Vec3 SideOf(const Vec3& ahead) {
    // Crossing with the up axis leaves a horizontal vector at right angles to the heading. It is
    // normalized again because a sloping heading would make it shorter than 1.
    return Normalized(glm::cross(ahead, Engine::Axis::up));
}

void AddFan(const Canvas& canvas, const Vec3& center, const SimulationTexel& centerTexel,
            std::initializer_list<Vec3> ring, const SimulationTexel& ringTexel) {
    // Each point of the ring starts one triangle with its successor, and the modulo joins the last
    // to the first, so a ring of 4 appends 12 vertices. Values run evenly from the centre's texel
    // to the ring's.
    for (size_t index = 0; index < ring.size(); ++index) {
        canvas.vertices.push_back(canvas.CaclVertex(center, centerTexel));
        canvas.vertices.push_back(canvas.CaclVertex(ring.begin()[index], ringTexel));
        canvas.vertices.push_back(canvas.CaclVertex(ring.begin()[(index + 1) % ring.size()], ringTexel));
    }
}

void AddHeightFan(const Canvas& canvas, float height, const Vec3& center, std::initializer_list<Vec3> ring) {
    // Foam is the weight here. Centre and ring have the same height and only the weight falls to
    // 0, so the stamp fades out without dragging its rim towards height 0.
    AddFan(canvas, center, {.heightOffset = height, .foam = 1.0f}, ring, {.heightOffset = height});
}

// Raises a bow wave in front of the wheel and presses a trough behind it. Both follow the movement
// relative to the water, so a wheel standing in a current makes them too.
void AddWaves(const Wheel& wheel, const Canvas& canvas) {
    constexpr float flowVelocity = 8.0f;
    constexpr float maxVelVelocity = 1.0f;
    constexpr float thresholdVelocity = 0.25f;
    constexpr float maxAngularVelocity = 4.0f;

    const float depth = wheel.water.depth;
    const float radius = wheel.size.radius;
    const Vec3 velocity = VelocityThroughWater(wheel, flowVelocity);
    // Runs from 0 at a speed of 0.25 to 1 at 1.25; a speed of 0.75 gives 0.5.
    const float motion = Clamp01((glm::length(velocity) - thresholdVelocity) / maxVelVelocity);
    const float churn = Clamp01((RimSpeed(wheel) - thresholdVelocity) / maxAngularVelocity);
    const bool isAxleDry = depth < radius;
    // Spin without movement raises a bow only once the water reaches the axle.
    const float bow = isAxleDry ? motion : std::max(motion, churn);
    // The trough deepens until the water is 0.25 deep and shrinks again when less than that of the
    // wheel still shows. With a radius of 0.5 and a depth of 0.8, 0.2 shows and the factor is
    // sqrt(0.8), about 0.89. Over a covered wheel the difference is negative, and the clamp keeps
    // it from the square root.
    const float trough = motion * std::sqrt(Clamp01(4.0f * (isAxleDry ? depth : 2.0f * radius - depth)));

    // Moves the stamp by a fifth of the linear velocity: at 5 it lies 1 ahead of the wheel, and in
    // reverse it lies behind.
    const Vec3 center = wheel.frame.origin + wheel.frame.direction * wheel.physics.linearVelocity * 0.2f;
    const Vec3 heading = Normalized(velocity);
    // A zero heading means no movement relative to the water. The direction of spin then takes its
    // place, so that the fans keep a length and a width.
    const Vec3 ahead = heading != Vec3() ? heading : SpinDirection(wheel);
    const Vec3 side = SideOf(ahead);
    if (bow > leastStrength) {
        const Vec3 waist = center + 0.4f * ahead;
        // With bow at most 1 the height reaches about 0.75, and the trough below stops just above
        // 0, so both stay within the 0..1 of a texel.
        AddHeightFan(canvas, levelHeight + 0.25f * bow, center + 0.5f * ahead,
                     {center - 0.2f * ahead, waist - side, center + 1.6f * ahead, waist + side});
    }
    if (trough > leastStrength) {
        const float size = Bulk(wheel);
        const Vec3 bottom = center - 0.5f * size * ahead;
        AddHeightFan(
            canvas, levelHeight - 0.5f * trough, bottom,
            {center - 2.5f * size * ahead, bottom + size * side, center + 0.2f * size * ahead, bottom - size * side});
    }
}

void AddFoam(const Wheel& wheel, const Canvas& canvas) {
    constexpr float flowVelocity = 5.0f;
    constexpr float maxLinearVelocity = 5.0f;
    constexpr float thresholdVelocity = 1.0f;
    constexpr float maxFoam = 180.0f / 255.0f;
    // No froth up to a speed of 1, full froth from 6.
    const auto frothAt = [](float speed) { return Clamp01((speed - thresholdVelocity) / maxLinearVelocity); };

    const float immersion = Clamp01(wheel.water.depth / 0.2f);
    // Froth from the wheel's own motion needs depth, but a current froths at any depth that
    // StirsSurface accepts. A speed of 3.5 in water 0.1 deep gives 0.5 * 0.5 = 0.25.
    const float strength = std::max(frothAt(std::max(RimSpeed(wheel), Speed(wheel))) * immersion,
                                    frothAt(glm::length(wheel.water.velocity) * flowVelocity));
    if (strength < leastStrength) {
        return;
    }
    const Vec3 velocity = VelocityThroughWater(wheel, flowVelocity);
    const Vec3 heading = glm::length(velocity) < 0.01f ? SpinDirection(wheel) : Normalized(velocity);
    // The patch grows with speed and depth. A bulk of 0.4 at a speed of 5, in water of 0.2 or
    // more, gives 0.4 * (0.6 + 0.2 + 0.8) = 0.64.
    const float size = Bulk(wheel) * (Speed(wheel) * 0.6f / maxLinearVelocity + 0.2f + 0.8f * immersion);
    const Vec3 center = wheel.frame.origin + wheel.frame.direction * (0.1f * wheel.physics.linearVelocity - 0.2f);
    const Vec3 ahead = size * heading;
    const Vec3 side = size * SideOf(heading);
    // The extra half byte turns a truncating conversion to bytes into rounding. The ring's texel
    // is all zero, so the foam fades out towards the rim.
    AddFan(canvas, center, {.foam = strength * maxFoam + 0.5f / 255.0f},
           {center + 0.8f * side - 0.6f * ahead, center - 0.8f * side - 0.6f * ahead,
            center - 1.2f * side + 0.5f * ahead, center + 1.2f * ahead, center + 1.2f * side + 0.5f * ahead},
           {});
}

/// 0..1: how hard the wheel parts the water, by its own motion or by standing in a current.
float PartingStrength(const Wheel& wheel) {
    constexpr float flowVelocity = 6.0f;
    constexpr float maxLinearVelocity = 4.0f;
    constexpr float thresholdVelocity = 0.25f;
    constexpr float maxAngularVelocity = 2.5f;

    // The stronger of spin and travel counts: spin is full at a rim speed of 2.75, travel at 4.25.
    // Below 0.25 both are negative and the clamp makes them 0.
    const float own = Clamp01(std::max((RimSpeed(wheel) - thresholdVelocity) / maxAngularVelocity,
                                       (Speed(wheel) - thresholdVelocity) / maxLinearVelocity));
    // A covered wheel that hardly moves leaves the flow alone, even in a strong current.
    if (own < leastStrength && wheel.water.depth > 2.0f * wheel.size.radius) {
        return 0.0f;
    }
    const float current = glm::length(wheel.water.velocity) * flowVelocity;
    return std::max(own, Clamp01((current - thresholdVelocity) / maxLinearVelocity));
}

/// An inner hexagon and then an outer one, as x to the wheel's right and z ahead. Both start at the back left.
std::array<Vec2, 12> FlowRing(const Wheel& wheel) {
    const float pace = std::max(RimSpeed(wheel), Speed(wheel)) * 0.5f;
    // The ring grows from a third of its size at rest to 0.99 at a pace of 1, where the two
    // branches meet. A speed of 1 is a pace of 0.5 and gives 0.66.
    const float scale = pace < 1.0f ? pace * 0.66f + 0.33f : 0.99f;
    const float half = std::max(wheel.size.width, 0.3f) * 0.5f * scale;
    const float length = std::max(wheel.size.radius, 0.4f) * scale;
    const float reach = length + 2.0f * scale;
    // The outer hexagon reaches four times as far on the side the wheel is mounted on: to the
    // right for a right wheel, to the left for the others.
    const float left = scale * (wheel.size.isRight ? 0.5f : 2.0f);
    const float right = scale * (wheel.size.isRight ? 2.0f : 0.5f);
    return {{{-0.8f * half, -length},
             {-half, 0.0f},
             {-0.8f * half, length},
             {0.8f * half, length},
             {half, 0.0f},
             {0.8f * half, -length},
             {-half - 0.4f * left, -reach},
             {-half - 1.2f * left, 0.0f},
             {-half - 0.4f * left, reach},
             {half + 0.4f * right, reach},
             {half + 1.2f * right, 0.0f},
             {half + 0.4f * right, -reach}}};
}

/// Away from the wheel, a little outwards and ahead; in a strong current, against that.
SimulationTexel FlowTexel(const Wheel& wheel, const Vec3& point, float weight) {
    const Vec2 away = Normalized(XZ(point) - XZ(wheel.frame.origin)) +
                      XZ(wheel.frame.axle) * (wheel.size.isRight ? 0.25f : -0.25f) +
                      XZ(wheel.frame.direction) * std::min(Speed(wheel) * 0.5f, 1.0f) * 0.25f;
    const Vec3& current = wheel.water.velocity;
    // The current's share is twice its length, so a flow of 0.25 is mixed in by half. After
    // normalizing, each component is moved from -1..1 to 0..1, where 0.5 means no flow.
    const Vec2 packed = (Normalized(Engine::Lerp(away, -XZ(current), 2.0f * glm::length(current))) + 1.0f) / 2.0f;
    return {0.0f, packed.x, packed.y, weight};
}

void AddDynamicFlow(const Wheel& wheel, const Canvas& canvas) {
    // The order must match the points of FlowRing, since a corner is used as an index into them.
    enum Corner { I0, I1, I2, I3, I4, I5, O0, O1, O2, O3, O4, O5 };
    // Twelve triangles fill the band between the two hexagons. The inner hexagon stays open, so
    // nothing is stamped right under the wheel.
    constexpr std::array triangles{I0, O1, I1, I1, O1, I2, I2, O1, O2, I2, O2, O3, I2, O3, I3, I3, O3, O4,
                                   I3, O4, I4, I4, O4, I5, I5, O4, O5, I5, O5, O0, I5, O0, I0, I0, O0, O1};

    // Mud takes up to 0.15 off the depth: 0.5 of water over 0.3 of mud counts as 0.35.
    const float depth = wheel.water.depth - std::min(wheel.mud.depth, 0.15f);
    const float strength = PartingStrength(wheel);
    // Written as a negated comparison, the first test also turns away a depth that is NaN.
    if (!(depth > depthThreshold) || !canvas.Contains(wheel.frame.origin) || strength < leastStrength) {
        return;
    }
    // At most 0.4, reached at full strength in water at least 0.33 deep.
    const float weight = strength * std::min(depth / 0.33f, 1.0f) * 0.4f;
    const Quat rotation = Engine::LookRotation(wheel.frame.direction, wheel.frame.suspention);
    const std::array ring = FlowRing(wheel);
    for (const Corner corner : triangles) {
        const Vec3 point = wheel.frame.origin + rotation * XAY(ring[corner]);
        // Only the inner corners carry weight, so the push fades to nothing at the outer hexagon.
        canvas.vertices.push_back(canvas.CaclVertex(point, FlowTexel(wheel, point, corner < O0 ? weight : 0.0f)));
    }
}

void AddExplosion(const FoamExplosionParameters& explosion, const Canvas& canvas) {
    constexpr SimulationTexel explosionFoam{.foam = 64.0f / 255.0f};
    // A scale of 1 gives a radius of 4. Centre and ring share one texel, so the foam is even up to
    // its edge.
    const float radius = 2.0f * explosion.scale + 2.0f;
    const auto at = [&](float x, float z) { return explosion.position + radius * Vec3(x, 0.0f, z); };
    AddFan(canvas, explosion.position, explosionFoam,
           {at(-0.5f, -1.0f), at(-1.0f, 0.0f), at(-0.5f, 1.0f), at(0.5f, 1.0f), at(1.0f, 0.0f), at(0.5f, -1.0f)},
           explosionFoam);
}

// The stream comes by reference so that successive gurgles draw different numbers; a copy would
// give them all the same foam and offset.
void AddGurgle(Vec3 point, Engine::RandomStream& random, const Canvas& canvas) {
    constexpr float gurglesMinFoam = 32.0f / 255.0f;
    constexpr float gurglesMaxFoam = 128.0f / 255.0f;
    constexpr float gurglesRadius = 0.25f;
    const SimulationTexel texel{.foam = random.Range(gurglesMinFoam, gurglesMaxFoam)};
    point.x += random.Range(-0.5f, 0.5f);
    point.z += random.Range(-0.5f, 0.5f);
    // Two triangles form a square 0.5 wide, with its centre moved by up to 0.5 along x and z.
    for (const Vec2& corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(-1, 1), Vec2(1, -1), Vec2(1, 1)}) {
        canvas.vertices.push_back(canvas.CaclVertex(point + XAY(corner * gurglesRadius), texel));
    }
}

}  // namespace

bool Canvas::Contains(const Vec3& point) const {
    // The bounds hold the least x and z, then the greatest x and z. A point exactly on an edge
    // counts as outside.
    return point.x > bounds.x && point.z > bounds.y && point.x < bounds.z && point.z < bounds.w;
}

SimulationVertex Canvas::CaclVertex(const Vec3& point, const SimulationTexel& texel) const {
    const Vec2 least(bounds);
    // Nothing is clamped: a stamp near the edge of the span gets some coordinates below 0 or above
    // 1.
    return {point, (XZ(point) - least) / (Vec2(bounds.z, bounds.w) - least), texel};
}

void CalculateHeightJob(std::span<const Wheel> wheels, const Canvas& canvas) {
    for (const Wheel& wheel : wheels) {
        if (StirsSurface(wheel, canvas)) {
            AddWaves(wheel, canvas);
        }
    }
}

void CalculateFoamJob(std::span<const Wheel> wheels, const Canvas& canvas) {
    for (const Wheel& wheel : wheels) {
        if (StirsSurface(wheel, canvas)) {
            AddFoam(wheel, canvas);
        }
    }
}

void CalculateDynamicFlowJob(std::span<const Wheel> wheels, const Canvas& canvas) {
    for (const Wheel& wheel : wheels) {
        // StirsSurface is not asked here. AddDynamicFlow has its own tests, which allow for mud
        // and let a moving wheel count however deep it lies.
        AddDynamicFlow(wheel, canvas);
    }
}

void CalculateFoamEffectsJob(const FoamExplosionParameters& explosion, std::span<const Vec3> gurgles,
                             Engine::RandomStream random, const Canvas& canvas) {
    // Gurgles alone are enough to start this job, so the explosion may be an unset one.
    if (explosion.scale > leastStrength) {
        AddExplosion(explosion, canvas);
    }
    for (const Vec3& gurgle : gurgles) {
        AddGurgle(gurgle, random, canvas);
    }
}

}  // namespace Korvane::GameTerrain::WaterStamps
