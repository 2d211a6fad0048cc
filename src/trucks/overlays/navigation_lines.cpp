/*
 * Draws a straight strip between two local points and keeps its vertices, so that an end can be
 * moved cheaply. UpdateMesh chooses the number of pieces and builds the whole mesh, while
 * MoveVertices keeps that number and sends only new positions; both place the vertices through
 * PlaceVertices. That asks GetHeight for the height at both ends of a piece, which the map line
 * and the terrain line answer with raycasts of their own.
 */
#include "trucks/overlays/navigation_lines.h"

#include <numeric>

#include "engine/physics/physics.h"

namespace Korvane::Level::Locator {

using namespace Engine;

void NavigationLine::Describe(Type<NavigationLine>& type) {
    type.Base<BaseLocatorOverlay>()
        .Field("start", &NavigationLine::start)
        .Field("end", &NavigationLine::end)
        .Field("segmentSize", &NavigationLine::segmentSize);
}

void NavigationLine::OnWake() {
    mesh = std::make_shared<Engine::Mesh>();
    if (auto* renderer = Owner().Get<MeshRenderer>()) {
        renderer->mesh = mesh;
    }
}

void NavigationLine::SetPoints(Vec2 localStart, Vec2 localEnd) {
    // Unchanged ends skip the rebuild, and with it the height lookups for every piece.
    if (localStart != start || localEnd != end) {
        start = localStart;
        end = localEnd;
        UpdateMesh();
    }
}

void NavigationLine::SetStartPoint(Vec2 localPoint, bool regenerateMesh) {
    start = localPoint;
    // Without a rebuild the existing pieces stretch or shrink: 10 pieces laid over 20 m and pulled
    // to 30 m become 3 m each.
    regenerateMesh ? UpdateMesh() : MoveVertices();
}

void NavigationLine::SetEndPoint(Vec2 localPoint, bool regenerateMesh) {
    end = localPoint;
    regenerateMesh ? UpdateMesh() : MoveVertices();
}

void NavigationLine::ClearVertices() {
    if (mesh) {
        mesh->Edit() = MeshData{};
    }
    // With no vertices kept, MoveVertices does nothing until UpdateMesh has laid new pieces.
    vertices.clear();
}

void NavigationLine::UpdateMesh() {
    const float length = Length();
    // Written as a negated comparison so that a NaN length is turned away too.
    if (!(length >= segmentSize)) {
        return;
    }
    // The size must be set before PlaceVertices, which reads the piece count from it. A length of
    // 7.5 with a segmentSize of 2 gives 3 pieces, so 18 vertices.
    vertices.assign(static_cast<size_t>(std::max(static_cast<int>(length / segmentSize), 1)) * 6, Vec3(0.0f));
    PlaceVertices();
    MeshData data;
    data.positions = vertices;
    data.colors.assign(vertices.size(), Color32{255, 255, 255, 255});
    data.indices.resize(vertices.size());
    std::iota(data.indices.begin(), data.indices.end(), 0u);
    Upload(std::move(data));
}

void NavigationLine::MoveVertices() {
    if (!mesh || vertices.size() < 6) {
        return;
    }
    PlaceVertices();
    // The piece count, the colours and the indices stay; only the positions are handed over again.
    mesh->Edit().positions = vertices;
}

void NavigationLine::PlaceVertices() {
    const size_t pieces = vertices.size() / 6;
    const float length = Length();
    const float y0 = Owner().Position().y;
    // MoveVertices can come here with both ends on one point; a zero direction then collapses the
    // strip instead of dividing by zero.
    const Vec2 along = length > 0.0f ? (end - start) / length : Vec2(0.0f);
    const Vec2 side = Vec2(along.y, -along.x) * border;
    const auto at = [&](Vec2 flat, float h) { return Vec3(flat.x, h, flat.y); };
    for (size_t i = 0; i < pieces; ++i) {
        Vec2 a = start;
        Vec2 b = end;
        if (pieces >= 2) {
            // Over 10 m in 4 pieces, i = 1 runs from 2.5 to 5 m. Its end is computed just as the
            // next piece's start is, so the pieces meet.
            a = start + along * length * static_cast<float>(i) / static_cast<float>(pieces);
            b = start + along * length * static_cast<float>(i + 1) / static_cast<float>(pieces);
        }
        const float ha = GetHeight(a) + heightOffset - y0;
        const float hb = GetHeight(b) + heightOffset - y0;
        const std::array<Vec3, 6> piece = {at(a - side, ha), at(b - side, hb), at(a + side, ha),
                                           at(a + side, ha), at(b - side, hb), at(b + side, hb)};
        std::ranges::copy(piece, vertices.begin() + static_cast<std::ptrdiff_t>(6 * i));
    }
}

// On the map

void NavigationMapLine::Describe(Type<NavigationMapLine>& type) {
    type.Base<NavigationLine>()
        .Field("rayStartY", &NavigationMapLine::rayStartY)
        .Field("rayLength", &NavigationMapLine::rayLength);
}

float NavigationMapLine::GetHeight(Vec2 localPoint) const {
    const Vec2 world = WorldXZ({localPoint.x, 0.0f, localPoint.y});
    const Ray ray{{world.x, rayStartY, world.y}, -Axis::up};
    // Only the object's own layer is searched, so the map surface must share it with the line. A
    // miss gives 0.
    const auto hit = Physics::Raycast(ray, rayLength, {.layers = LayerMask::Of(Owner().GetLayer())});
    return hit ? (rayStartY - hit->distance) / Owner().LocalScale().y : 0.0f;
}

// In the world

void NavigationTerrainLine::Describe(Type<NavigationTerrainLine>& type) {
    type.Base<NavigationLine>()
        .Field("rayLength", &NavigationTerrainLine::rayLength)
        .Field("layerMask", &NavigationTerrainLine::layerMask);
}

float NavigationTerrainLine::GetHeight(Vec2 localPoint) const {
    const Vec2 world = WorldXZ({localPoint.x, 0.0f, localPoint.y});
    const float surface = SurfaceHeight(world);
    if (rayLength > 0.0f) {
        // The ray ends at the surface, so it finds only what stands up to rayLength above it. With
        // the surface at 10 and a rayLength of 5 it starts at 15, and a hit after 2 lies at 13,
        // before the division by scale.
        const Ray ray{{world.x, surface + rayLength, world.y}, -Axis::up};
        if (const auto hit = Physics::Raycast(ray, rayLength, {.layers = layerMask})) {
            return (surface + rayLength - hit->distance) / Owner().LocalScale().y;
        }
    }
    return surface;
}

}  // namespace Korvane::Level::Locator
