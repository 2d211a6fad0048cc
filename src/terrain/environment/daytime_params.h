// One look of the sky and the light: a day, the dusk, the night or the dawn. The clock blends between two of them.
#pragma once

#include "engine/render/assets/texture.h"
#include "engine/scene/prelude.h"

class Flare;

namespace Korvane::DayTime {

using Engine::Color;
using Engine::Vec3;
using Engine::Vec4;

/// The ambient light from below, from the horizon and from above.
struct AmbientColor {
    static void Describe(Engine::Type<AmbientColor>& type);

    Color negY;
    Color midY;
    Color posY;
};

struct DaytimeParams {
    static void Describe(Engine::Type<DaytimeParams>& type);

    Color sunColor;
    Vec3 sunDir{0.0f, -1.0f, 0.0f};  ///< The way that sunlight travels, in the world.
    Color fogColor;
    Color fogScatterColor;
    Color horizonColor;
    Color skyColor;
    // The rest up to the ambient light is kept for the scene; the clock does not apply it.
    Vec3 SSAOColor;
    Vec4 vignetteFlareColor;
    Vec4 skyBloomColor;
    float fogDensity = 0.0f;
    float fogStartDist = 0.0f;     ///< Metres.
    float fogScatterAngle = 1.0f;  ///< Radians at which the glow around the sun ends.
    float DOFNearEnd = 0.0f;
    float DOFNearRange = 0.0f;
    float DOFFarStart = 0.0f;
    float DOFFarRange = 0.0f;
    bool isDOF = false;
    std::shared_ptr<Engine::Texture> textureLUT;
    std::shared_ptr<Engine::Texture> customReflection;  ///< A cube map.
    Engine::Ref<Flare> flareSky;
    AmbientColor ambient;
};

}  // namespace Korvane::DayTime
