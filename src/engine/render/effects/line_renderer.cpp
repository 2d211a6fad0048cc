/*
 * Rebuilds a ribbon mesh in world space on each draw, because its cross direction depends on the
 * camera. The length of the path is measured first, so that width and color can be read by the
 * share of it covered at each point. The bounds come from the same world points, without a camera.
 */
#include "engine/render/effects/line_renderer.h"

#include "engine/render/scene/camera.h"

namespace Engine {

void LineRenderer::Describe(Type<LineRenderer>& type) {
    type.Base<Renderer>()
        .Field("points", &LineRenderer::points)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color);
}

Bounds LineRenderer::WorldBounds() const {
    // Without points the box shrinks to the object's position, as there is no first point to read.
    Bounds bounds{points.empty() ? Owner().Position() : WorldPoint(0), Vec3()};
    for (size_t index = 1; index < points.size(); ++index) {
        bounds.Encapsulate(WorldPoint(index));
    }
    if (!width.keys.empty()) {
        // The ribbon can turn any way about its points, so half the widest key is added on every
        // axis: 0.05 adds 0.025.
        bounds.extents += 0.5f * std::ranges::max(width.keys, {}, &Curve::Key::value).value;
    }
    return bounds;
}

float LineRenderer::Length() const {
    float length = 0.0f;
    for (size_t index = 1; index < points.size(); ++index) {
        length += glm::distance(WorldPoint(index - 1), WorldPoint(index));
    }
    return length;
}

void LineRenderer::Draw(Camera& camera) {
    const float length = Length();
    // No points, a single one, or several in one place end here, which also keeps the divisions by
    // length below from dividing by zero.
    if (length <= 0.0f) {
        return;
    }
    if (!ribbon) {
        ribbon = std::make_shared<Mesh>();
    }
    MeshData& data = ribbon->Edit();
    data.Clear();

    float travelled = 0.0f;
    for (std::uint32_t index = 0; index < points.size(); ++index) {
        const Vec3 point = WorldPoint(index);
        // An end point stands in for its missing neighbour, so that difference is zero.
        const Vec3 arriving = point - WorldPoint(index > 0 ? index - 1 : index);
        const Vec3 leaving = WorldPoint(index + 1 < points.size() ? index + 1 : index) - point;
        const Vec3 toEye = camera.orthographic ? -camera.Owner().Forward() : camera.Owner().Position() - point;
        const Vec3 right = Normalized(glm::cross(toEye, Normalized(arriving) + Normalized(leaving)));
        travelled += glm::length(arriving);
        for (const float across : {0.0f, 1.0f}) {
            data.positions.push_back(point + right * ((across - 0.5f) * width.Evaluate(travelled / length)));
            data.normals.push_back(Normalized(toEye));
            data.colors.push_back(ToColor32(color.Evaluate(travelled / length)));
            data.uv0.emplace_back(travelled, across);
        }
        if (index > 0) {
            // Each point adds two vertices, so at index 1 the quad joins 0, 2, 3 and 1.
            data.AddQuad(2 * index - 2, 2 * index, 2 * index + 1, 2 * index - 1);
        }
    }
    SubmitMesh(camera, ribbon, Mat4(1.0f));
}

}  // namespace Engine
