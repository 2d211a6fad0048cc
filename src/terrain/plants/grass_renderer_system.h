// Draws the grass: one entity for each tuft, in the level-of-detail group of the block under it. All of it can be
// dropped and built again, as the graphics settings switch grass off and on.
#pragma once

#include "engine/ecs/world.h"
#include "terrain/ground/block_lod_system.h"
#include "terrain/plants/plant_components.h"
#include "terrain/rendering/render_components.h"

namespace Korvane::GameTerrain {

/// On a tuft that has its entity, and on that entity.
struct GrassRendererComponent {};

struct GrassRendererSystemParameters {
    std::vector<Engine::Ref<Engine::Object>> prototypes;  ///< The templates of the kinds of grass.
    int layerIndex = 0;
    int lodMask = 7;
};

class GrassRendererSystem final : public Engine::System {
public:
    struct RendererPrototype {
        Mat4 matrix{1.0f};      ///< The mesh renderer's, inside the template.
        Engine::Bounds bounds;  ///< The mesh's own.
        SimpleRender::RenderMeshes renderMesh;
    };

    using System::System;

    const GrassRendererSystemParameters& Parameters() const { return parameters; }
    void SetParameters(const GrassRendererSystemParameters& value);

    bool RenderEnabled() const { return IsEnabled(); }
    /// Off drops every entity that draws grass; on has the next update build them all again.
    void SetRenderEnabled(bool enabled);

private:
    void OnCreate() override { blockLodSystem = &World().GetOrCreateSystem<BlockLodSystem>(); }
    void OnUpdate() override;

    Engine::Query<const GrassComponent> query =
        MakeQuery<const GrassComponent>(Engine::Without<GrassRendererComponent>());
    BlockLodSystem* blockLodSystem = nullptr;
    GrassRendererSystemParameters parameters;
    std::vector<RendererPrototype> rendererPrototypes;
};

}  // namespace Korvane::GameTerrain
