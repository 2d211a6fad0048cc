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

    /// An entity's components, found once for as long as no entity gains or loses one of these types.
    struct Member {
        const LodMembership* membership = nullptr;
        Engine::Entity group;  ///< The group that `lodGroup` belongs to; the membership may have been given another.
        const MeshLodGroup* lodGroup = nullptr;
        const WorldRenderBounds* bounds = nullptr;
        const RenderMeshes* meshes = nullptr;
        const Render* render = nullptr;
        const RenderMatrix* matrix = nullptr;
    };

    void OnCreate() override;
    void OnDestroy() override;

    void RefreshRenderMeshesList();
    void RefreshMembers();
    void Cull(const Engine::Frustum& planes);
    void CullLodToVisibleJob(std::span<const Member> batch, const Engine::Frustum& planes, Finds& finds) const;
    /// What the world has changed of the types that members are made of.
    std::uint64_t MembersVersion() const;
    void Submit(Engine::Camera& activeCamera) const;

    Engine::Query<const RenderMeshes, const Render, const RenderMatrix, const WorldRenderBounds, const LodMembership>
        query{World()};
    std::vector<Member> members;
    std::uint64_t membersVersion = 0;
    std::vector<Finds> batchFinds;
    std::unordered_map<int, std::vector<LodMesh>> visibleMeshes;
    std::vector<RenderMeshes> renderMeshesList;
    std::uint64_t orderVersion = 0;
    LodGroupSystem* lODGroupSystem = nullptr;
};

}  // namespace Korvane::SimpleRender
