// A lamp at a station that is lit from dusk to dawn. By day it is off and costs the renderer nothing.
#pragma once

#include "engine/render/scene/light.h"
#include "engine/render/scene/mesh_renderer.h"

namespace Korvane::Level {

/// Fades its light in with the night and brightens the panels that the light seems to come from, such as a canopy's
/// lamp or a cottage's windows. Either may be missing.
class NightLamp final : public Engine::Component {
public:
    static void Describe(Engine::Type<NightLamp>& type);

private:
    void OnFrame() override;

    Engine::Ref<Engine::Light> light;
    std::vector<Engine::Ref<Engine::MeshRenderer>> panels;
    float intensity = 1.0f;  ///< Of the light at full night.
    Engine::Color dayTint{0.78f, 0.77f, 0.74f, 1.0f};
    Engine::Color nightTint{1.0f, 0.96f, 0.86f, 1.0f};
};

}  // namespace Korvane::Level
