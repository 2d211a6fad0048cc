// Keeps the active truck inside the level, and shows a wall at each edge that it comes near.
#pragma once

#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/prelude.h"
#include "terrain/vectors.h"

namespace Korvane::GameTerrain {

/// It must wake after the `TerrainWorld`.
class WorldBorders : public Engine::Component {
public:
    static void Describe(Engine::Type<WorldBorders>& type);

    void OnWake() override;
    void OnFrame() override;

private:
    using Wall = Engine::Ref<Engine::MeshRenderer>;

    Wall CreateWall(std::string name, Vec2 position, float yaw) const;
    void KeepInside(Engine::Object& truck) const;
    void ShowWalls(const Vec3& truck) const;
    /// The level less a margin at each edge.
    Engine::Rect Inset(float margin) const;

    // Metres from each edge.
    float boundsThreshold = 14.0f;                 ///< As far as the truck may go.
    float rendererBoundsThreshold = 7.0f;          ///< Where the wall stands.
    float rendererBoundsVisibleThreshold = 64.0f;  ///< From where it shows.
    float borderRendererYOffset = 2.0f;            ///< How far a wall's centre is above the truck.
    Wall borderRendererTemplate;                   ///< Its z points out of the level.

    Vec4 worldBounds;
    Wall leftBorderRenderer;
    Wall rightBorderRenderer;
    Wall rearBorderRenderer;   ///< At the greatest z.
    Wall frontBorderRenderer;  ///< At the least z.
};

}  // namespace Korvane::GameTerrain
