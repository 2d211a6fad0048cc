// Shows one of several sets of renderers, by the distance from the camera to its object.
#pragma once

#include "engine/render/scene/renderer.h"
#include "engine/scene/references.h"

namespace Engine {

class LodGroup : public Component {
public:
    static constexpr int maxLevels = 8;

    struct Level {
        static void Describe(Type<Level>& type) {
            type.Field("distance", &Level::distance).Field("renderers", &Level::renderers);
        }

        float distance = 0.0f;  ///< Where it ends, in metres times `Camera::LodScale`.
        std::vector<Ref<Renderer>> renderers;
    };

    static void Describe(Type<LodGroup>& type) { type.Field("levels", &LodGroup::levels); }

    /// Nothing beyond the last level.
    std::optional<int> LevelFor(const Camera& camera) const;

    void OnEnable() override;
    void OnDisable() override;

    std::vector<Level> levels;  ///< From near to far. Changes count from when it is next enabled.
};

}  // namespace Engine
