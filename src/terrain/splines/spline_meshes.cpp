/*
 * Builds mesh data along rows of positions, in three ways. The strip samples a curve at a fixed
 * step and lays a pair of vertices across it. The curve mesh bends copies of a source mesh, each
 * at its own length, along the curve seen from above, and the wire mesh stretches one copy over
 * each gap between positions. Heights come from the ground when it is given to the first two, and
 * otherwise from the positions. In the flat vectors, y stands for the world's z.
 */
#include "terrain/splines/spline_meshes.h"

#include <cmath>
#include <limits>

#include "engine/core/error.h"
#include "terrain/splines/spline.h"

namespace Korvane::Tools {

namespace {

using Spline::Curve2D;
using Spline::Curve3D;

std::vector<Vec2> GroundPoints(std::span<const Vec3> positions) {
    std::vector<Vec2> points;
    points.reserve(positions.size());
    for (const Vec3& position : positions) {
        points.emplace_back(position.x, position.z);
    }
    return points;
}

/// How far the mesh sinks at `distance` along a curve of `length`, so that its ends go into the ground.
float Sink(float distance, float length, const CurveMeshSettings& settings) {
    const float tail = settings.conformMeshTailThreshold;
    // With length 10, tail 2 and offset 1, a distance of 0.5 sinks by 0.75 and one of 9 by 0.5.
    // The last copy may reach past the curve: at 11 the sum is 1.5, which the cap below brings to
    // 1. Where the tails overlap, the start wins.
    if (distance < tail) {
        return settings.conformMeshOpacityOffset - distance / tail;
    }
    if (distance > length - tail) {
        return std::min(settings.conformMeshOpacityOffset - (length - distance) / tail, 1.0f);
    }
    return 0.0f;
}

/// What a copy of `source` takes over unchanged: its UVs, its colours, and its triangles after those of the copies
/// before it.
void AppendCopy(const MeshSource& source, Engine::MeshData& mesh, std::uint32_t firstVertex) {
    mesh.uv0.insert(mesh.uv0.end(), source.uv0.begin(), source.uv0.end());
    mesh.colors.insert(mesh.colors.end(), source.colors.begin(), source.colors.end());
    // Source indices count from 0, so with 24 vertices a copy, index 5 of the third copy becomes 5
    // + 48 = 53.
    for (const std::uint32_t index : source.indices) {
        mesh.indices.push_back(index + firstVertex);
    }
}

}  // namespace

std::optional<Engine::MeshData> BuildStripMesh(std::span<const Vec3> positions, std::span<const float> widths,
                                               float step, const MeshGround* ground) {
    // Written as a negation so that a NaN step is turned away too.
    if (positions.empty() || positions.size() != widths.size() || !(step > 0.0f)) {
        return std::nullopt;
    }
    Curve3D curve;
    curve.Build(positions);
    // A single point has no second width to blend towards.
    if (curve.Type() == Spline::CurveType::Point) {
        return std::nullopt;
    }
    const float length = curve.GetLength();
    // Length 10 with step 3 gives ceil(3.33) + 1 = 5 samples, at 0, 3, 6, 9 and 10; the clamp in
    // the loop puts the last one on the curve's end.
    const int samples = std::max(static_cast<int>(std::ceil(length / step)) + 1, 2);
    Engine::MeshData mesh;
    mesh.positions.reserve(static_cast<std::size_t>(samples) * 2);
    for (int i = 0; i < samples; ++i) {
        const float distance = std::min(step * static_cast<float>(i), length);
        const Vec3 point = curve.Get(distance);
        const Vec3 tangent = curve.GetD1(distance);
        const Vec2 along = Engine::Normalized(Vec2(tangent.x, tangent.z));
        const Vec2 side(-along.y, along.x);
        float fraction = 0.0f;
        const std::uint32_t segment = curve.FindSegmentParam(distance, fraction);
        const float halfWidth = Engine::Lerp(widths[segment], widths[segment + 1], fraction) / 2.0f;
        const Vec2 left = Vec2(point.x, point.z) - side * halfWidth;
        const Vec2 right = Vec2(point.x, point.z) + side * halfWidth;
        // Without ground, the height runs straight between the two positions and does not follow
        // the spline's own y, which can overshoot them.
        const float between = Engine::Lerp(positions[segment].y, positions[segment + 1].y, fraction);
        mesh.positions.emplace_back(left.x, ground ? ground->height(left) : between, left.y);
        mesh.positions.emplace_back(right.x, ground ? ground->height(right) : between, right.y);
        // Alternating 0 and 1 mirrors the texture on every other stretch, so neighbouring
        // stretches can share their vertices.
        const float u = static_cast<float>(i % 2);
        mesh.uv0.emplace_back(u, 0.0f);
        mesh.uv0.emplace_back(u, 1.0f);
    }
    const auto count = static_cast<std::uint32_t>(mesh.positions.size());
    // Even indices are left vertices and odd ones right. Five samples make 10 vertices, so i takes
    // 0, 2, 4 and 6: four stretches of two triangles.
    for (std::uint32_t i = 0; i + 2 < count; i += 2) {
        mesh.indices.insert(mesh.indices.end(), {i, i + 1, i + 2, i + 2, i + 1, i + 3});
    }
    mesh.RecalculateNormals();
    return mesh;
}

Engine::MeshData BuildCurveMesh(const MeshSource& source, std::span<const Vec3> positions, const MeshGround* ground,
                                const CurveMeshSettings& settings) {
    const float repeat = source.bounds.Size().z;
    if (!(repeat > 0.0f) || !std::isfinite(repeat)) {
        throw Engine::DataError("A mesh repeated along a curve needs a length along z, not {}", repeat);
    }
    if (positions.empty()) {
        throw Engine::DataError("A mesh repeated along a curve needs at least one position");
    }
    const std::vector<Vec2> points = GroundPoints(positions);
    Curve2D curve;
    curve.Build(points);
    const float length = curve.GetLength();
    // Rounds up, so length 10 with a mesh of length 4 takes 3 copies, the last covering 8 to 12. A
    // curve of length 0 still gets one.
    const int copies = std::max(static_cast<int>(std::ceil(length / repeat)), 1);
    const bool hasNormals = !source.normals.empty();
    const float minZ = source.bounds.Min().z;
    const std::size_t last = positions.size() - 1;

    Engine::MeshData mesh;
    for (int copy = 0; copy < copies; ++copy) {
        // Beyond the last pair of positions, the copies keep the last position's height.
        const Vec3& from = positions[std::min(static_cast<std::size_t>(copy), last)];
        // The copy's number picks the pair, so copy 2 takes its heights from positions 2 and 3,
        // however far apart they are.
        const Vec3& to = positions[std::min(static_cast<std::size_t>(copy) + 1, last)];
        for (std::size_t v = 0; v < source.positions.size(); ++v) {
            Vec3 vertex = source.positions[v];
            // Measured from the mesh's low z end: in copy 2 of a mesh from z = -2 to 2, a vertex
            // at z = 1 lies at 8 + 3 = 11.
            const float distance = repeat * static_cast<float>(copy) + (vertex.z - minZ);
            const float sink = Sink(distance, length, settings);
            const Vec2 tangent = curve.GetD1(distance);
            // On a curve along +z the tangent is (0, 1) and the offset direction (1, 0), so the
            // mesh's x stays the world's x.
            const Vec2 place = curve.Get(distance) + Vec2(tangent.y, -tangent.x) * vertex.x;
            Vec3 normal = hasNormals ? source.normals[v] : Vec3();
            if (ground) {
                vertex.y += ground->height(place) - sink;
                if (hasNormals && ground->normal) {
                    const Vec3 up = ground->normal(place);
                    // This is the tangent laid into the plane of the ground, at right angles to
                    // `up`, so that normals tilt with the slope as well as turn with the curve.
                    const Vec3 forward =
                        glm::cross(Engine::Normalized(glm::cross(up, Vec3(tangent.x, 0.0f, tangent.y))), up);
                    normal = Engine::LookRotation(forward, up) * normal;
                }
            } else {
                vertex.y += Engine::Lerp(from.y, to.y, (vertex.z - minZ) / repeat) - sink;
            }
            // Overwritten last, because the distance, the sideways offset and the height above all
            // read the source's own x and z.
            vertex.x = place.x;
            vertex.z = place.y;
            mesh.positions.push_back(vertex);
            if (hasNormals) {
                mesh.normals.push_back(normal);
            }
        }
        AppendCopy(source, mesh, static_cast<std::uint32_t>(copy * source.positions.size()));
    }
    return mesh;
}

Engine::MeshData BuildWireMesh(const MeshSource& source, std::span<const Vec3> positions,
                               std::span<const Engine::Quat> rotations) {
    const std::size_t pairs = std::min(positions.size(), rotations.size());
    // The test keeps the unsigned subtraction from wrapping when either list is empty. A single
    // pair has no gap to span and gives an empty mesh.
    const std::size_t spans = pairs > 0 ? pairs - 1 : 0;
    const float minZ = source.bounds.Min().z;
    const float sizeZ = source.bounds.Size().z;
    Engine::MeshData mesh;
    for (std::size_t span = 0; span < spans; ++span) {
        for (const Vec3& vertex : source.positions) {
            // The source's z serves only as a fraction of the span. At fraction 1 a copy uses the
            // same position and rotation as the next one at 0, so the joints meet.
            const float along = Engine::Clamp01((vertex.z - minZ) / sizeZ);
            const Engine::Quat rotation = Engine::Slerp(rotations[span], rotations[span + 1], along);
            const Vec3 position = Engine::Lerp(positions[span], positions[span + 1], along);
            mesh.positions.push_back(position + rotation * Vec3(vertex.x, vertex.y, 0.0f));
        }
        AppendCopy(source, mesh, static_cast<std::uint32_t>(span * source.positions.size()));
    }
    return mesh;
}

// Starting from opposite infinities lets the first vertex set both corners. With no vertices,
// those infinities go to FromMinMax unchanged.
Engine::Bounds CalcBounds(std::span<const Vec3> vertices) {
    Vec3 min(std::numeric_limits<float>::infinity());
    Vec3 max(-std::numeric_limits<float>::infinity());
    for (const Vec3& vertex : vertices) {
        min = glm::min(min, vertex);
        max = glm::max(max, vertex);
    }
    return Engine::Bounds::FromMinMax(min, max);
}

}  // namespace Korvane::Tools
