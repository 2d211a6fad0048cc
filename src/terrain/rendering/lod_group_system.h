// Picks the level of detail of every group by its distance from a camera.
#pragma once

#include "engine/ecs/world.h"
#include "engine/render/scene/camera.h"
#include "terrain/rendering/render_components.h"

namespace Korvane::SimpleRender {

class LodGroupSystem final : public Engine::System {
public:
    using System::System;

    /// Makes the groups' active masks those of `camera`. Whoever is about to draw calls it; a repeat costs nothing.
    void UpdateFor(const Engine::Camera& camera);
    /// Whoever changes the distances of groups that exist calls it, so that the next `UpdateFor` looks again.
    void DistancesChanged() { ++distancesVersion; }

private:
    struct Viewpoint {
        Engine::Vec3 position;
        float lodScale = 0.0f;
        std::uint64_t groupsVersion = 0;
        std::uint64_t distancesVersion = 0;

        bool operator==(const Viewpoint&) const = default;
    };

    Viewpoint lastViewpoint;
    std::uint64_t distancesVersion = 0;
    Engine::Query<MeshLodGroup> groups{World()};
};

}  // namespace Korvane::SimpleRender
