// How much the renderer spends on a frame. "pipelines/low", "pipelines/medium" and "pipelines/high" ship with the game.
#pragma once

#include "engine/scene/assets.h"
#include "engine/scene/layers.h"

namespace Engine {

enum class ShadowQuality { Off, Hard, Soft };

class PipelineAsset : public Asset {
public:
    static constexpr int lampLimit = 4;

    static void Describe(Type<PipelineAsset>& type);

    ShadowQuality shadows = ShadowQuality::Soft;
    int shadowMapSize = 2048;
    float shadowDistance = 60.0f;  ///< Metres from the camera.
    LayerMask shadowCasters = LayerMask::All();
    /// Things on these layers that are not `shadowCasters` cast a round shadow instead: that of a coarse ball inside
    /// their bounds. It costs a few triangles, however detailed they are, which suits trees on a weak machine.
    LayerMask roundShadowCasters;
    int maxLamps = lampLimit;   ///< That light any one draw.
    bool pixelLighting = true;  ///< Highlights, reflections and clouds. Without it, sun and fog are per vertex.
    bool antialiasing = false;  ///< Four samples a pixel.
    bool postEffects = true;    ///< Without them only brightness and contrast are applied.

private:
    void Validate();
};

}  // namespace Engine
