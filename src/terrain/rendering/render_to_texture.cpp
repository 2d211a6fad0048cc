/*
 * Draws coloured and textured rectangles as immediate triangles, using the active material pass
 * and, while a RenderToTexture lives, its texture as the target. The DrawQuad overloads fill in
 * white or default coordinates for what the caller leaves out, and end in DrawRectangle, which
 * works out the two missing corners.
 */
#include "terrain/rendering/render_to_texture.h"

#include <array>

namespace Korvane::Rendering {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Engine::Immediate::Vertex;

void DrawRectangle(const Vertex& begin, const Vertex& end) {
    const auto corner = [&](bool isEndX, bool isEndY) {
        const auto pick = [&](Vec2 from, Vec2 to) { return Vec2(isEndX ? to.x : from.x, isEndY ? to.y : from.y); };
        return Vertex{Vec3(pick(Vec2(begin.position), Vec2(end.position)), 0.0f),
                      isEndX || isEndY ? end.color : begin.color, pick(begin.uv0, end.uv0), pick(begin.uv1, end.uv1)};
    };
    // Both triangles share the diagonal and wind the same way: from (0, 0) to (1, 1) they are (0,
    // 0), (0, 1), (1, 1) and (0, 0), (1, 1), (1, 0).
    const std::array vertices{begin, corner(false, true), end, begin, end, corner(true, false)};
    Engine::Immediate::Triangles(vertices);
}

}  // namespace

// Members are initialised in the order of their declaration, so the accessors read values already
// moved in, while the parameters have been moved from.
Pass::Pass(std::shared_ptr<Engine::Material> material, std::string passName)
    : material(std::move(material)), passName(std::move(passName)), passIndex(Material()->PassIndex(PassName())) {}

Pass::Pass(std::shared_ptr<Engine::Material> material, int passIndex)
    : material(std::move(material)), passName(Material()->PassName(passIndex)), passIndex(passIndex) {}

RenderToTexture::RenderToTexture(std::shared_ptr<Engine::RenderTexture> renderTexture)
    : scope(std::in_place, std::move(renderTexture)) {}

RenderToTexture::RenderToTexture(std::shared_ptr<Engine::RenderTexture> renderTexture, const Pass& pass) {
    pass.ActivatePass();
    scope.emplace(std::move(renderTexture));
}

void Tools::DrawQuad(Vec2 begin, Vec2 end, Vec2 beginUV, Vec2 endUV) {
    DrawQuad(begin, end, beginUV, endUV, Color::White(), Color::White());
}

void Tools::DrawQuad(Vec2 begin, Vec2 end, Vec2 beginUV0, Vec2 endUV0, Vec2 beginUV1, Vec2 endUV1) {
    DrawRectangle({Vec3(begin, 0.0f), Color::White(), beginUV0, beginUV1},
                  {Vec3(end, 0.0f), Color::White(), endUV0, endUV1});
}

void Tools::DrawQuad(Vec2 begin, Vec2 end, Color beginColor, Color endColor) {
    DrawQuad(begin, end, Vec2(), Vec2(), beginColor, endColor);
}

void Tools::DrawQuad(Vec2 begin, Vec2 end, Vec2 beginUV, Vec2 endUV, Color beginColor, Color endColor) {
    DrawRectangle({Vec3(begin, 0.0f), beginColor, beginUV}, {Vec3(end, 0.0f), endColor, endUV});
}

}  // namespace Korvane::Rendering
