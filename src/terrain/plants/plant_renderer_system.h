// Draws the plants that stand still: a mesh entity for each material of a plant and one billboard, all in the level of
// detail group of the block under it, so that the mesh shows near the camera and the billboard beyond.
#pragma once

#include <functional>

#include "engine/ecs/world.h"
#include "terrain/ground/block_lod_system.h"
#include "terrain/plants/plant_components.h"
#include "terrain/rendering/render_components.h"

namespace Korvane::GameTerrain {

struct PlantRendererSystemParameters {
    std::vector<PlantPrototype> prototypes;
    int plantLayerIndex = 0;
    int billboardLayerIndex = 0;
    /// Whether a kind of plant, by its template's name, shows as a billboard up to the last level. None: all do.
    std::function<bool(const std::string&)> isNeedDrawFar;
    int lodMask = 3;
    int lodMaskBillboard = 6;
    int lodMaskBillboardFar = 14;
    /// Times the half-height of a plant that casts a shadow, by which its bounds reach towards the shadow.
    Vec3 aabbExtentHeightMultiplier{1.4f, -1.4f, 0.0f};
    // Where the meshes fade in and out, in the terms of the shaders' "_FadeNearFar".
    Vec4 plantFadeNearFar;
    Vec4 billboardNearFadeNearFar;
    Vec4 billboardFarFadeNearFar;
};

class PlantRendererSystem final : public Engine::System {
public:
    static constexpr std::string_view windOnKeyword = "_WIND_ON";

    /// What one kind of plant is drawn with.
    struct RendererPrototype {
        Mat4 plantMatrix{1.0f};  ///< The mesh renderer's, inside the template.
        Mat4 billboardMatrix{1.0f};
        Engine::Bounds bounds;                                ///< The mesh's own.
        std::vector<SimpleRender::RenderMeshes> plantMeshes;  ///< One for each material.
        SimpleRender::RenderMeshes billboardMesh;
        bool drawFar = true;
        float fadeRadius = 0.0f;  ///< Metres added to where the mesh begins to fade: its half-width.
    };

    using System::System;

    const PlantRendererSystemParameters& Parameters() const { return parameters; }
    /// Prepares the kinds of plant: their materials' fade distances and their meshes' wind weights.
    void SetParameters(const PlantRendererSystemParameters& value);

    /// Moves the bands in which meshes and billboards fade, as a change of graphics preset does, without building
    /// anything again. The fields are those of the parameters.
    void SetFadeDistances(const Vec4& plantFadeNearFar, const Vec4& billboardNearFadeNearFar,
                          const Vec4& billboardFarFadeNearFar);

    bool WindEnabled() const { return windEnabled; }
    void SetWindEnabled(bool enabled);

    /// Moves the plant's entities to the pose in `plant`, and gives its new bounds.
    void UpdateRendererTransform(const PlantComponent& plant, const PlantRenderer& renderer,
                                 Engine::Bounds& bounds) const;
    /// Gives a plant with built renderers a new pose, keeping its scale and kind. False for any other entity.
    bool UpdatePlantTransform(Engine::Entity entity, const HalfVec3& position, const HalfQuat& rotation);
    void UpdatePlantTransform(PlantComponent& plant, const PlantRenderer& renderer, PlantWorldBounds& bounds,
                              const HalfVec3& position, const HalfQuat& rotation) const;
    /// Hides all the plant's entities for good. False for an entity that is not a plant with built renderers.
    bool MarkAsDestroyed(Engine::Entity entity, Engine::CommandBuffer& commandBuffer);

    /// Throws for a plant of no known kind.
    const RendererPrototype& GetPrototype(const PlantComponent& plant) const;

private:
    struct Placed {
        Mat4 plant;
        Mat4 billboard;
        Engine::Bounds bounds;
    };

    void OnCreate() override { blockLodSystem = &World().GetOrCreateSystem<BlockLodSystem>(); }
    void OnUpdate() override;
    void OnDestroy() override;

    RendererPrototype Prepare(int index);
    /// Sets the fade bands on the shared materials, kind by kind, so that the last kind to use one has its say.
    void ApplyFades() const;
    Placed Place(const PlantComponent& plant) const;
    void Build(Engine::Entity plant, std::span<const Engine::Entity> entities);

    bool windEnabled = true;
    Engine::Query<const PlantComponent> query = MakeQuery<const PlantComponent>(Engine::Without<PlantRenderer>());
    BlockLodSystem* blockLodSystem = nullptr;
    PlantRendererSystemParameters parameters;
    std::vector<RendererPrototype> rendererPrototypes;
    std::vector<std::shared_ptr<Engine::Material>> windMaterials;
};

}  // namespace Korvane::GameTerrain
