// Draws what one camera sees: the shadow map, solid things, the sky, then blended things.
#pragma once

#include "engine/render/internal/device.h"
#include "engine/render/internal/draw_list.h"

namespace Engine {

/// It keeps its memory from one picture to the next.
class CameraPass {
public:
    void Draw(Camera& camera, const Canvas& canvas);

private:
    void Collect(Camera& camera, const View& view);
    void DrawShadowMap(const View& view);
    void DrawVisible(const Batches::Batch& batch, const View& view);
    void DrawBatch(const Batches::Batch& batch, int passIndex, ShaderFeatures features);
    void DrawSky(const Material& sky, const View& view);

    DrawList draws;
    Batches batches;
    std::shared_ptr<ShadowTexture> shadowMap;
};

/// Draws a speck with each variant that cameras may ask for, since drivers finish compiling only then.
void WarmUpMaterials(std::span<const std::shared_ptr<Material>> materials);

}  // namespace Engine
