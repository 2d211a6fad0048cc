/*
 * Turns the graphics of a canvas into one mesh with a sub-mesh per batch. Build empties the old
 * data and walks the canvas; for each visible graphic, Add outlines its quads, clips them to the
 * masks, picks a batch and appends vertices and a fan of triangles. Positions are in the canvas's
 * space, while the shader's distances stay in the graphic's own. Batches and sub-meshes must grow
 * together, since they are matched by index.
 */
#include "engine/ui/graphics/internal/canvas_mesh.h"

#include "engine/ui/statistics.h"

namespace Engine::Ui {
namespace {

/// Units by which a quad reaches past its shape, to leave room for the smooth edge.
constexpr float edgeRoom = 2.0f;
/// Square units from which a shape is worth a draw of its own, with a shader that reads no texture.
constexpr float largeArea = 400.0f * 400.0f;

// One point in two spaces. Clipping interpolates both alike, so texture coordinates and edge
// distances stay right on a cut or rotated quad.
struct Corner {
    Vec2 local;
    Vec3 onCanvas;
};

/// Convex and clockwise. Each edge of a mask adds one corner at most.
struct Polygon {
    std::array<Corner, 8> corners;
    int count = 0;
};

/// The part of `polygon` on the side of `limit` that `sign` points to.
Polygon ClipAt(const Polygon& polygon, int axis, float limit, float sign) {
    Polygon kept;
    const auto keep = [&](const Corner& corner) {
        // Four corners and four clip edges make eight at most, which is what the array holds.
        if (kept.count < std::ssize(kept.corners)) {
            kept.corners[kept.count++] = corner;
        }
    };
    for (int index = 0; index < polygon.count; ++index) {
        const Corner& from = polygon.corners[index];
        const Corner& to = polygon.corners[(index + 1) % polygon.count];
        const float fromInside = (from.onCanvas[axis] - limit) * sign;
        const float toInside = (to.onCanvas[axis] - limit) * sign;
        if (fromInside >= 0.0f) {
            keep(from);
        }
        // Strictly below 0, so a corner exactly on the limit is kept once and not doubled by a
        // crossing. With 3 inside and 1 outside, t is 3 / (3 + 1) = 0.75.
        if (fromInside * toInside < 0.0f) {
            const float t = fromInside / (fromInside - toInside);
            keep({Lerp(from.local, to.local, t), Lerp(from.onCanvas, to.onCanvas, t)});
        }
    }
    return kept;
}

/// The slices of a picture must meet without a seam, so only a rounded one has an edge.
bool HasEdge(const Quad& quad) {
    return quad.kind == Quad::Kind::Shape || (quad.kind == Quad::Kind::Picture && quad.radius > 0.0f);
}

Polygon Outline(const Quad& quad, const Surroundings& around) {
    // Half of a blurred edge lies outside the shape: a softness of 10 needs 2 + 5 = 7 units on
    // each side.
    const float reach = HasEdge(quad) ? edgeRoom + quad.softness * 0.5f : 0.0f;
    const Vec2 low = quad.rect.min - reach;
    const Vec2 high = quad.rect.Max() + reach;
    Polygon polygon;
    for (const Vec2& local : {low, Vec2(low.x, high.y), high, Vec2(high.x, low.y)}) {
        polygon.corners[polygon.count++] = {local, TransformPoint(around.toCanvas, {local, 0.0f})};
    }
    if (around.clip) {
        for (const int axis : {horizontal, vertical}) {
            polygon = ClipAt(polygon, axis, around.clip->min[axis], 1.0f);
            polygon = ClipAt(polygon, axis, around.clip->Max()[axis], -1.0f);
        }
    }
    return polygon;
}

void AddVertex(const Quad& quad, const Corner& corner, const Color& color, MeshData& data) {
    // Runs past 0..1 in the room for the edge. The division relies on Add having skipped quads
    // without width or height.
    const Vec2 fraction = (corner.local - quad.rect.min) / quad.rect.size;
    // A fade of (0, 1) gives 0 at the lowest y of the rectangle and 1, fully transparent, at the
    // highest.
    const float faded = quad.fade == Vec2() ? 0.0f : Clamp01(glm::dot(fraction - 0.5f, quad.fade) + 0.5f);
    const Vec3 point(corner.local, 1.0f);
    // Glyphs and boxes share these two slots; the kind in the same vertex tells which pair they
    // hold.
    const Vec2 style = quad.kind == Quad::Kind::Glyph ? Vec2(quad.swell, quad.range) : Vec2(quad.radius, quad.border);

    data.positions.push_back(corner.onCanvas);
    data.colors.push_back(ToColor32(color.WithAlpha(color.a * (1.0f - faded))));
    data.uv0.push_back(quad.uv.min + quad.uv.size * fraction);
    data.extras[0].emplace_back(corner.local - quad.rect.Center(), glm::dot(quad.cut.first, point),
                                glm::dot(quad.cut.second, point));
    data.extras[1].emplace_back(style, quad.softness, static_cast<float>(quad.kind));
    // Without an edge the half size is set far beyond the quad, so that no outline falls within
    // it.
    data.extras[2].emplace_back(HasEdge(quad) ? quad.rect.size * 0.5f : Vec2(Cut::farAway), quad.cut.keepsEither, 0.0f);
}

}  // namespace

void CanvasMesh::Build(const Canvas& canvas) {
    MeshData& data = mesh->Edit();
    data.Clear();
    batches.clear();
    WalkCanvas(canvas, [&](Graphic& graphic, const Surroundings& around) { Add(graphic, around, data); });
    ++PerRun<Statistics>().meshBuilds;
}

void CanvasMesh::Add(Graphic& graphic, const Surroundings& around, MeshData& data) {
    Color tint = graphic.GetColor() * graphic.Tint();
    tint.a *= around.groups.alpha;
    // An alpha that comes to 0 as a byte adds nothing, and the graphic is not even painted until
    // it shows again.
    if (ToByte(tint.a) == 0) {
        return;
    }
    for (const Quad& quad : graphic.UpToDateQuads()) {
        const Polygon polygon = Outline(quad, around);
        if (polygon.count < 3 || quad.rect.size.x <= 0.0f || quad.rect.size.y <= 0.0f) {
            continue;
        }
        ChooseBatch(quad, graphic.OwnMaterial(), data);
        // An untinted quad keeps its own colour but still fades with its graphic and the groups.
        const Color color = quad.color * (quad.isTinted ? tint : Color::White().WithAlpha(tint.a));
        const auto first = static_cast<std::uint32_t>(data.positions.size());
        for (int index = 0; index < polygon.count; ++index) {
            AddVertex(quad, polygon.corners[index], color, data);
            if (index >= 2) {
                // A fan from the first corner works because the polygon is convex: five corners
                // give 0 1 2, 0 2 3 and 0 3 4.
                data.indices.insert(data.indices.end(), {first, first + index - 1, first + index});
                data.subMeshes.back().indexCount += 3;
            }
        }
    }
}

// Looks at the last batch alone, since joining an earlier one would change the order of drawing. A
// small box may join a textured batch, but a large one, such as 800 by 600, needs a batch without
// a texture and keeps it so. A glyph after it therefore starts a new batch.
void CanvasMesh::ChooseBatch(const Quad& quad, const std::shared_ptr<Material>& material, MeshData& data) {
    const bool isLargeShape = !quad.texture && quad.rect.size.x * quad.rect.size.y >= largeArea;
    const auto suits = [&](const Batch& batch) {
        if (!quad.texture) {
            return !isLargeShape || !batch.texture;
        }
        return batch.texture ? batch.texture == quad.texture : !batch.staysUntextured;
    };
    if (batches.empty() || batches.back().material != material || !suits(batches.back())) {
        batches.push_back({material});
        data.subMeshes.push_back({static_cast<int>(data.indices.size()), 0});
    }
    Batch& batch = batches.back();
    batch.staysUntextured |= isLargeShape;
    // A batch begun by small shapes takes on the first texture that follows.
    if (quad.texture && !batch.texture) {
        batch.texture = quad.texture;
        batch.properties.SetTexture("_MainTex", quad.texture);
    }
}

}  // namespace Engine::Ui
