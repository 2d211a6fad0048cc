// Drawing triangles straight into the maps of mud and water.
//
//     RenderToTexture scope(map, pass);
//     Tools::DrawQuad({0, 0}, {1, 1}, Vec2(0), Vec2(1));
#pragma once

#include <string>

#include "engine/render/immediate.h"

namespace Korvane::Rendering {

/// One pass of a material's shader.
class Pass {
public:
    Pass() = default;
    /// These throw for a pass that the shader does not have.
    Pass(std::shared_ptr<Engine::Material> material, std::string passName);
    Pass(std::shared_ptr<Engine::Material> material, int passIndex);

    const std::shared_ptr<Engine::Material>& Material() const { return material; }
    const std::string& PassName() const { return passName; }
    int PassIndex() const { return passIndex; }

    /// All immediate drawing from here on uses it.
    void ActivatePass() const { Engine::Immediate::SetPass(material, passIndex); }

private:
    std::shared_ptr<Engine::Material> material;
    std::string passName;
    int passIndex = 0;
};

/// While it lives, drawing goes into a texture onto which x and y of 0..1 are mapped.
class RenderToTexture {
public:
    explicit RenderToTexture(std::shared_ptr<Engine::RenderTexture> renderTexture);
    /// Also activates `pass`.
    RenderToTexture(std::shared_ptr<Engine::RenderTexture> renderTexture, const Pass& pass);

    /// Brings back the earlier target and projection, as destruction does.
    void Dispose() { scope.reset(); }

private:
    std::optional<Engine::Immediate::Scope> scope;
};

/// Each draws the rectangle from `begin` to `end` with the active pass. Texture coordinates follow the corners;
/// `beginColor` is at the corner `begin`, and `endColor` at the other three.
namespace Tools {

using Engine::Color;
using Engine::Vec2;

void DrawQuad(Vec2 begin, Vec2 end, Vec2 beginUV, Vec2 endUV);
void DrawQuad(Vec2 begin, Vec2 end, Vec2 beginUV0, Vec2 endUV0, Vec2 beginUV1, Vec2 endUV1);
void DrawQuad(Vec2 begin, Vec2 end, Color beginColor, Color endColor);
void DrawQuad(Vec2 begin, Vec2 end, Vec2 beginUV, Vec2 endUV, Color beginColor, Color endColor);

}  // namespace Tools

}  // namespace Korvane::Rendering
