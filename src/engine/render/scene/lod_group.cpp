/*
 * Enabling marks the listed renderers with this group and a bit for each of their levels,
 * disabling wipes the marks, and `LevelFor` picks the level for a camera.
 */
#include "engine/render/scene/lod_group.h"

#include "engine/render/scene/camera.h"

namespace Engine {

std::optional<int> LodGroup::LevelFor(const Camera& camera) const {
    const float distance = glm::distance(Owner().Position(), camera.Owner().Position()) * camera.LodScale();
    for (int level = 0; level < std::min<int>(levels.size(), maxLevels); ++level) {
        // The end itself belongs to the next level: with ends at 20 and 60, a scaled distance of
        // 20 gives level 1, and 60 gives none.
        if (distance < levels[level].distance) {
            return level;
        }
    }
    return std::nullopt;
}

void LodGroup::OnEnable() {
    for (int level = 0; level < std::min<int>(levels.size(), maxLevels); ++level) {
        for (const Ref<Renderer>& renderer : levels[level].renderers) {
            if (renderer) {
                renderer->lodGroup = this;
                // Or-ed, as a renderer may be listed in several levels: levels 0 and 2 give 1 | 4
                // = 5.
                renderer->lodLevels |= 1u << level;
            }
        }
    }
}

void LodGroup::OnDisable() {
    for (const Level& level : levels) {
        for (const Ref<Renderer>& renderer : level.renderers) {
            if (renderer) {
                renderer->lodGroup = nullptr;
                renderer->lodLevels = 0;
            }
        }
    }
}

}  // namespace Engine
