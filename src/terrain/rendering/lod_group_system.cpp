/*
 * Recomputes the groups' active masks for a camera, but only when something they depend on has
 * changed.
 */
#include "terrain/rendering/lod_group_system.h"

namespace Korvane::SimpleRender {
namespace {

// Expects ascending distances. With 10, 30, 80 and 200, a distance of 45 gives 4, and exactly 30
// does too.
int MaskAt(float distance, const Engine::Vec4& distances) {
    for (int level = 0; level < Engine::Vec4::length(); ++level) {
        if (distance < distances[level]) {
            return 1 << level;
        }
    }
    return 0;
}

}  // namespace

void LodGroupSystem::UpdateFor(const Engine::Camera& camera) {
    const Viewpoint viewpoint{camera.Owner().Position(), camera.LodScale(), World().OrderVersion<MeshLodGroup>(),
                              distancesVersion};
    // Only the last viewpoint is kept, so cameras that take turns recompute each time.
    if (std::exchange(lastViewpoint, viewpoint) == viewpoint) {
        return;
    }
    for (const Engine::Entity entity : groups.Entities()) {
        groups.Visit(entity, [&](MeshLodGroup& group) {
            const float distance = glm::distance(viewpoint.position, group.referencePoint);
            group.activeMask = MaskAt(distance * viewpoint.lodScale, group.distances);
        });
    }
}

}  // namespace Korvane::SimpleRender
