/*
 * Builds every shape from bent grids: AddSheet walks a grid in uv space and asks a callback for
 * the position and normal at each point. AddSquare supplies the flat callback for quads, planes
 * and cube faces, while spheres and cylinders pass their own. Sheets are appended to one mesh and
 * share no vertices, which keeps the edges between them hard.
 */
#include "engine/render/assets/primitives.h"

namespace Engine::Primitives {
namespace {

struct SurfacePoint {
    Vec3 position;
    Vec3 normal;
};

/// Adds a grid over `surface(uv)`. Seen from the front, u must grow to the right and v upwards.
template <class Surface>
void AddSheet(MeshData& mesh, Int2 cells, Surface surface) {
    // Indices start after what the mesh already holds, so several sheets can follow one another.
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    const std::uint32_t stride = cells.x + 1;
    for (int row = 0; row <= cells.y; ++row) {
        for (int column = 0; column <= cells.x; ++column) {
            // Both cell counts must be at least 1, because they are divisors here.
            const Vec2 uv = Vec2(column, row) / Vec2(cells);
            const SurfacePoint point = surface(uv);
            mesh.positions.push_back(point.position);
            mesh.normals.push_back(point.normal);
            mesh.uv0.push_back(uv);
            if (row < cells.y && column < cells.x) {
                const std::uint32_t corner = first + row * stride + column;
                // Three of these corners may not be stored yet; later steps of the loops add them.
                // One cell in an empty mesh has a stride of 2 and gives 0, 2, 3, 1.
                mesh.AddQuad(corner, corner + stride, corner + stride + 1, corner + 1);
            }
        }
    }
}

void AddSquare(MeshData& mesh, const Vec3& normal, float offset, int cells) {
    // An up parallel to the normal would make the cross product zero, so squares that face up or
    // down use forward instead.
    const Vec3 up = normal.y == 0.0f ? Axis::up : Axis::forward;
    const Vec3 right = glm::cross(normal, up);
    AddSheet(mesh, Int2(cells), [&](Vec2 uv) {
        return SurfacePoint{normal * offset + right * (uv.x - 0.5f) + up * (uv.y - 0.5f), normal};
    });
}

Vec3 Around(float turns) {
    return {std::cos(turns * 2.0f * pi), 0.0f, std::sin(turns * 2.0f * pi)};
}

}  // namespace

MeshData Quad() {
    MeshData mesh;
    AddSquare(mesh, -Axis::forward, 0.0f, 1);
    return mesh;
}

MeshData Plane(int cellsPerSide) {
    MeshData mesh;
    AddSquare(mesh, Axis::up, 0.0f, cellsPerSide);
    return mesh;
}

MeshData Cube() {
    MeshData mesh;
    for (const Vec3& axis : {Axis::right, Axis::up, Axis::forward}) {
        AddSquare(mesh, axis, 0.5f, 1);
        AddSquare(mesh, -axis, 0.5f, 1);
    }
    return mesh;
}

MeshData Sphere(int segments) {
    MeshData mesh;
    AddSheet(mesh, {segments, segments / 2}, [](Vec2 uv) {
        // v runs from the bottom pole at 0 to the top pole at 1. The first and last columns
        // coincide in space but differ in u, so the texture does not run backwards across the
        // seam.
        const Vec3 normal = Around(uv.x) * std::sin(uv.y * pi) - Axis::up * std::cos(uv.y * pi);
        return SurfacePoint{normal * 0.5f, normal};
    });
    return mesh;
}

MeshData Cylinder(int segments) {
    MeshData mesh;
    const Int2 cells(segments, 1);
    AddSheet(mesh, cells, [](Vec2 uv) {
        return SurfacePoint{Around(uv.x) * 0.5f + Axis::up * (uv.y - 0.5f), Around(uv.x)};
    });
    // The bottom cap has its centre at v = 0 and its rim at v = 1. The top cap below runs the
    // other way, from rim to centre, so that both face outwards.
    AddSheet(mesh, cells, [](Vec2 uv) { return SurfacePoint{(Around(uv.x) * uv.y - Axis::up) * 0.5f, -Axis::up}; });
    AddSheet(mesh, cells, [](Vec2 uv) {
        return SurfacePoint{(Around(uv.x) * (1.0f - uv.y) + Axis::up) * 0.5f, Axis::up};
    });
    return mesh;
}

}  // namespace Engine::Primitives
