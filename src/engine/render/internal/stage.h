// The enabled cameras, lights, environments and renderers of all scenes.
#pragma once

#include "engine/render/scene/camera.h"
#include "engine/render/scene/environment.h"
#include "engine/render/scene/light.h"
#include "engine/render/scene/renderer.h"

namespace Engine {

class Stage {
public:
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);

    /// Has the renderers that may matter to `camera` submit their draws.
    void SubmitRenderers(Camera& camera) const;
    /// Tells the renderers that came into or went out of view.
    void UpdateVisibility();

    // In the order in which they were enabled.
    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<Light>> lights;
    std::vector<Ref<SceneEnvironment>> environments;
    Environment defaultEnvironment;

private:
    static bool IsMeantFor(const Renderer& renderer, const Camera& camera);

    std::vector<Ref<Renderer>> renderers;
};

}  // namespace Engine
