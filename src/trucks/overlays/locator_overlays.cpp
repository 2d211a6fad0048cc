/*
 * Turns a ring, a frame and a route into triangle bands that follow the terrain. Each UpdateMesh
 * works out points in the object's local plane, maps them through WorldXZ to sample a height,
 * takes off the object's own height, and gives the result to Upload, which replaces the whole
 * mesh. The ring and the frame sample the water surface, the ribbon the ground. The ribbon also
 * keeps copies of its vertices and colours, so that passed pieces can be hidden without a rebuild.
 */
#include "trucks/overlays/locator_overlays.h"

#include <numeric>

#include "terrain/world/terrain_world.h"

namespace Korvane::Level::Locator {
namespace {

using namespace Engine;
using GameTerrain::TerrainWorld;

constexpr Color32 shown{255, 255, 255, 255};
// Hiding swaps only a vertex's colour, so the positions and indices of the mesh stay as they are.
constexpr Color32 hidden{0, 0, 0, 0};

}  // namespace

void BaseLocatorOverlay::Describe(Type<BaseLocatorOverlay>& type) {
    type.Field("border", &BaseLocatorOverlay::border)
        .Field("heightOffset", &BaseLocatorOverlay::heightOffset)
        .Field("markNoLongerReadable", &BaseLocatorOverlay::markNoLongerReadable);
}

void BaseLocatorOverlay::OnFirstFrame() {
    mesh = std::make_shared<Engine::Mesh>();
    if (auto* renderer = Owner().Get<MeshRenderer>()) {
        renderer->mesh = mesh;
    }
    UpdateMesh();
}

float BaseLocatorOverlay::SurfaceHeight(Vec2 worldXZ) {
    const auto& terrain = TerrainWorld::Instance();
    return terrain ? terrain->GetWaterHeight(worldXZ) : 0.0f;
}

float BaseLocatorOverlay::GroundHeight(Vec2 worldXZ) {
    const auto& terrain = TerrainWorld::Instance();
    return terrain ? terrain->GetHeight(worldXZ) : 0.0f;
}

Vec2 BaseLocatorOverlay::WorldXZ(const Vec3& local) const {
    const Vec3 world = Owner().TransformPoint(local);
    return {world.x, world.z};
}

void BaseLocatorOverlay::Upload(MeshData data) {
    // A rebuild asked for before the first frame gets a mesh of its own here; OnFirstFrame then
    // makes another and builds again.
    if (!mesh) {
        mesh = std::make_shared<Engine::Mesh>();
    }
    mesh->Edit() = std::move(data);
}

// The ring

void CircleLocatorOverlay::Describe(Type<CircleLocatorOverlay>& type) {
    type.Base<BaseLocatorOverlay>().Field("radius", &CircleLocatorOverlay::radius);
}

float CircleLocatorOverlay::RingLift(const Vec3& direction) const {
    // Sampled at the outer edge only. With the surface at 12 m, an offset of 0.2 and the object at
    // 10 m, the lift is 2.2.
    return SurfaceHeight(WorldXZ(radius * direction)) + heightOffset - Owner().Position().y;
}

void CircleLocatorOverlay::UpdateMesh() {
    const int pairs = numRadiusSlices + 1;  // The last pair lies on the first, and closes the ring.
    MeshData data;
    data.positions.reserve(2 * pairs);
    data.uv0.reserve(2 * pairs);
    for (int k = 0; k < pairs; ++k) {
        // The step is a full turn divided by numRadiusSlices, two pi / 48, so the two must change
        // together or the last pair misses the first.
        const float angle = static_cast<float>(k) * 0.1308997f;
        const Vec3 direction(std::cos(angle), 0.0f, -std::sin(angle));
        const Vec3 lift(0.0f, RingLift(direction), 0.0f);
        data.positions.push_back(radius * direction + lift);
        data.positions.push_back((radius - border) * direction + lift);
        const float u = 2.0f * static_cast<float>(k) / static_cast<float>(2 * pairs);
        data.uv0.emplace_back(u, 1.0f);
        data.uv0.emplace_back(u, 0.0f);
    }
    for (std::uint32_t j = 0; j < 2 * numRadiusSlices; ++j) {
        // Even vertices are outer, odd ones inner. Triangles along such a strip alternate in
        // winding, so the odd ones swap two indices to face the same way: j = 0 gives 2, 1, 0 and
        // j = 1 gives 3, 1, 2.
        if (j % 2 == 0) {
            data.indices.insert(data.indices.end(), {j + 2, j + 1, j});
        } else {
            data.indices.insert(data.indices.end(), {j + 2, j, j + 1});
        }
    }
    Upload(std::move(data));
}

// The frame

void RectangleLocatorOverlay::Describe(Type<RectangleLocatorOverlay>& type) {
    type.Base<BaseLocatorOverlay>()
        .Field("width", &RectangleLocatorOverlay::width)
        .Field("height", &RectangleLocatorOverlay::height);
}

void RectangleLocatorOverlay::UpdateMesh() {
    const float y0 = Owner().Position().y;
    struct Corner {
        Vec3 outer;
        Vec3 inner;
    };
    // The signs sx and sz choose the corner. With width 10 and border 0.5, the outer x is 5 from
    // the centre and the inner 4.5, both at the height sampled under the outer point.
    const auto corner = [&](float sx, float sz) {
        const Vec2 flat(width * sx / 2.0f, height * sz / 2.0f);
        const float h = SurfaceHeight(WorldXZ({flat.x, 0.0f, flat.y})) + heightOffset - y0;
        return Corner{{flat.x, h, flat.y}, {flat.x - border * sx, h, flat.y - border * sz}};
    };
    // The corners go round in order, so each bounds a side with its successor. Heights are taken
    // only here, and a side runs straight between its two corners.
    const std::array<Corner, 4> ring = {corner(-1, 1), corner(-1, -1), corner(1, -1), corner(1, 1)};

    MeshData data;
    for (size_t side = 0; side < ring.size(); ++side) {
        const Corner& a = ring[side];
        const Corner& b = ring[(side + 1) % ring.size()];
        const auto s = static_cast<std::uint32_t>(data.positions.size());
        data.positions.insert(data.positions.end(), {a.outer, b.outer, a.inner, b.inner});
        data.uv0.insert(data.uv0.end(), {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}});
        data.indices.insert(data.indices.end(), {s + 2, s + 1, s, s + 3, s + 1, s + 2});
    }
    Upload(std::move(data));
}

// The ribbon

void LinesLocatorOverlay::Describe(Type<LinesLocatorOverlay>& type) {
    type.Base<BaseLocatorOverlay>()
        .Field("points", &LinesLocatorOverlay::points)
        .Field("segmentSize", &LinesLocatorOverlay::segmentSize);
}

Vec2 LinesLocatorOverlay::GetWorldPoint(int index) const {
    const Vec2 point = GetLocalPoint(index);
    return WorldXZ({point.x, 0.0f, point.y});
}

Vec3 LinesLocatorOverlay::GetWorldPoint3(int index) const {
    const Vec2 world = GetWorldPoint(index);
    return {world.x, GroundHeight(world), world.y};
}

Vec2 LinesLocatorOverlay::ToLocal(Vec2 worldXZ) const {
    // The world point is taken at height 0 and the local height is dropped, so this undoes WorldXZ
    // only while the object is not tilted.
    const Vec3 local = Owner().InverseTransformPoint({worldXZ.x, 0.0f, worldXZ.y});
    return {local.x, local.z};
}

void LinesLocatorOverlay::AddLocalPoint(Vec2 point, bool updateMesh) {
    // A rebuild walks the whole line, so when adding many points it is cheaper to pass updateMesh
    // only with the last.
    points.push_back(point);
    if (updateMesh) {
        UpdateMesh();
    }
}

void LinesLocatorOverlay::AddWorldPoint(Vec2 point, bool updateMesh) {
    AddLocalPoint(ToLocal(point), updateMesh);
}

float LinesLocatorOverlay::Length() const {
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        length += glm::distance(points[i - 1], points[i]);
    }
    return length;
}

void LinesLocatorOverlay::ClearPoints(bool updateMesh) {
    points.clear();
    if (updateMesh) {
        UpdateMesh();
    }
}

void LinesLocatorOverlay::UpdateMesh() {
    if (points.empty()) {
        return;
    }
    const float y0 = Owner().Position().y;
    const auto height = [&](Vec2 local) { return GroundHeight(WorldXZ({local.x, 0.0f, local.y})) + heightOffset - y0; };
    std::vector<Vec3> vertices;
    vertices.reserve(static_cast<size_t>(Length() / segmentSize) * 6);
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 p = points[i - 1];
        const Vec2 q = points[i];
        const float length = glm::distance(p, q);
        if (!(length > 0.0f)) {  // A repeated point has no direction, and would put NaN into the mesh.
            continue;
        }
        const Vec2 along = (q - p) / length;
        const Vec2 side = Vec2(along.y, -along.x) * border;
        // The pieces stretch to fill the segment: 1.05 m at a size of 0.1 gives 10 pieces of 0.105
        // m. A segment shorter than segmentSize still gets one piece.
        const int pieces = std::max(static_cast<int>(length / segmentSize), 1);
        for (int piece = 0; piece < pieces; ++piece) {
            const Vec2 a = p + along * length * static_cast<float>(piece) / static_cast<float>(pieces);
            const Vec2 b = p + along * length * static_cast<float>(piece + 1) / static_cast<float>(pieces);
            const float ha = height(a);
            const float hb = height(b);
            const auto at = [](Vec2 flat, float h) { return Vec3(flat.x, h, flat.y); };
            // Two triangles with six vertices of their own, so that one piece can be hidden
            // without touching the next. HideLocalPoint and the UV loop rely on this count of six.
            vertices.insert(vertices.end(), {at(a - side, ha), at(b - side, hb), at(a + side, ha), at(a + side, ha),
                                             at(b - side, hb), at(b + side, hb)});
        }
    }

    cachedVertices = std::move(vertices);
    // A rebuild shows all pieces again, including those hidden before.
    cachedColors.assign(cachedVertices.size(), shown);
    cachedUVs.clear();
    cachedUVs.reserve(cachedVertices.size());
    for (size_t i = 0; i < cachedVertices.size(); i += 6) {
        cachedUVs.insert(cachedUVs.end(),
                         {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
    }
    MeshData data;
    data.positions = cachedVertices;
    data.uv0 = cachedUVs;
    data.colors = cachedColors;
    data.indices.resize(cachedVertices.size());
    std::iota(data.indices.begin(), data.indices.end(), 0u);
    Upload(std::move(data));
}

void LinesLocatorOverlay::HideLocalPoint(Vec2 point) {
    if (cachedVertices.empty() || !mesh) {
        return;
    }
    // The search runs from the far end, so the last vertex in range decides how much is hidden.
    // When none is in range this stays 0 and nothing changes.
    size_t found = 0;
    for (size_t i = cachedVertices.size(); i-- > 0;) {
        const Vec2 flat(cachedVertices[i].x, cachedVertices[i].z);
        if (glm::dot(flat - point, flat - point) < distanceToHideVertexSqr) {
            found = i;
            break;
        }
    }
    // A vertex found at index 20 lies in the fourth piece, so count is 18 and the first three
    // pieces are hidden.
    const size_t count = found / 6 * 6;  // The pieces before the one that holds the vertex found.
    if (count == 0) {
        return;
    }
    std::fill_n(cachedColors.begin(), count, hidden);
    mesh->Edit().colors = cachedColors;
}

}  // namespace Korvane::Level::Locator
