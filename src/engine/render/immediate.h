// Drawing that happens inside the call, into a render texture or onto the screen. No face is culled and depth is
// ignored. It works whether or not the cameras draw.
//
//     Immediate::Scope scope(mudMap);
//     Immediate::SetPass(material, material->PassIndex("Tracks"));
//     Immediate::Triangles(vertices);
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/assets/texture.h"

namespace Engine {

/// Whole pixels from the bottom left.
struct PixelRect {
    Int2 min;
    Int2 size;

    bool operator==(const PixelRect&) const = default;
};

namespace Immediate {

struct Vertex {
    Vec3 position;
    Color color = Color::White();
    Vec2 uv0;
    Vec2 uv1;
};

/// Null is the screen.
const std::shared_ptr<RenderTexture>& Target();
/// Also opens the viewport to the whole target and lifts the scissor.
void SetTarget(std::shared_ptr<RenderTexture> target);
void SetViewport(const PixelRect& viewport);
/// Nothing outside it is drawn.
void SetScissor(const std::optional<PixelRect>& scissor);

/// Takes positions to clip space.
const Mat4& Projection();
void SetProjection(const Mat4& projection);
/// Maps x and y of 0..size onto the viewport, and any z into view.
Mat4 Ortho(Vec2 size = Vec2(1.0f));

/// Chooses what the following calls draw with. The material's values are read at each of them.
void SetPass(std::shared_ptr<const Material> material, int passIndex = 0);

/// Fills the viewport, and no more.
void Clear(const Color& color);
/// Every three vertices are one triangle.
void Triangles(std::span<const Vertex> vertices);
/// `properties` go before the material's.
void DrawMesh(const Mesh& mesh, int subMesh = 0, const Mat4& matrix = Mat4(1.0f),
              const PropertyBlock* properties = nullptr);

/// Stretches `source` over all of `target`; exact when their sizes are equal. It leaves the state above alone.
void Copy(const Texture& source, RenderTexture& target);

/// Directs drawing into `target` with `Ortho()`; its end brings back the target, viewport, scissor and projection.
class Scope {
public:
    explicit Scope(std::shared_ptr<RenderTexture> target);
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope();

private:
    std::shared_ptr<RenderTexture> outerTarget;
    std::optional<PixelRect> outerViewport;
    std::optional<PixelRect> outerScissor;
    Mat4 outerProjection;
};

}  // namespace Immediate

}  // namespace Engine
