// Draws the blocks of ground, mud and water: for each camera, those in view, each at its group's level of detail.
#pragma once

#include <unordered_map>

#include "terrain/rendering/lod_group_system.h"

namespace Korvane::SimpleRender {

class RenderSystem final : public Engine::System {
public:
    struct LodMesh {
        int mesh = 0;
        int lod = 0;
        Engine::Mat4 localToWorld;
        Engine::Bounds bounds;
    };

    using System::System;

    void OnBeforeCullCamera(Engine::Camera& camera);

    /// What the last camera was given of the meshes of that name.
    std::span<const LodMesh> VisibleMeshes(const RenderMeshes& meshes) const;

private:
    /// Each with the identity of its `RenderMeshes`.
    using Finds = std::vector<std::pair<int, LodMesh>>;

    void OnCreate() override;
    void OnDestroy() override;

    void RefreshRenderMeshesList();
    void Cull(const Engine::Frustum& planes);
    void CullLodToVisibleJob(std::span<const Engine::Entity> entities, const Engine::Frustum& planes,
                             Finds& finds) const;
    void Submit(Engine::Camera& activeCamera) const;

    Engine::Query<const RenderMeshes, const Render, const RenderMatrix, const WorldRenderBounds, const LodMembership>
        query{World()};
    std::vector<Finds> batchFinds;
    std::unordered_map<int, std::vector<LodMesh>> visibleMeshes;
    std::vector<RenderMeshes> renderMeshesList;
    std::uint64_t orderVersion = 0;
    LodGroupSystem* lODGroupSystem = nullptr;
};

}  // namespace Korvane::SimpleRender
