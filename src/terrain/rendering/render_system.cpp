/*
 * Runs for each camera from the engine's pre-cull event. The callback refreshes the list of
 * distinct mesh sets, lets the level-of-detail groups update for that camera, culls entities in
 * parallel batches and submits the finds. Culling reads component pointers cached in `members`,
 * which are rebuilt when a version count moves. Its results land in `visibleMeshes`, keyed by the
 * hash of the mesh set, where submission looks them up, so the steps must keep this order.
 */
#include "terrain/rendering/render_system.h"

#include <bit>

#include "engine/render/graphics.h"

namespace Korvane::SimpleRender {
namespace {

constexpr size_t entitiesPerChunk = 64;
constexpr size_t entitiesPerBatch = 8 * entitiesPerChunk;

/// The shaders move vertices up and down, out of the mesh's own box, but the entity's box is much wider than a block.
/// The camera culls, sorts and picks lamps by the footprint of the one and the height of the other.
Engine::Bounds DrawnBounds(const Engine::Mesh& mesh, const RenderSystem::LodMesh& visible) {
    const Engine::Bounds& local = mesh.GetBounds();
    Engine::Bounds bounds = visible.bounds;
    const Engine::Vec3 center = Engine::TransformPoint(visible.localToWorld, local.center);
    // A quarter turn about y can take extents (2, 1, 3) to (3, 1, -2), so abs turns them back into
    // half sizes.
    const Engine::Vec3 extents = glm::abs(Engine::TransformVector(visible.localToWorld, local.extents));
    bounds.center = {center.x, bounds.center.y, center.z};
    bounds.extents = {extents.x, bounds.extents.y, extents.z};
    return bounds;
}

}  // namespace

void RenderSystem::OnCreate() {
    lODGroupSystem = &World().GetOrCreateSystem<LodGroupSystem>();
    // Subscribed last, so that the callback finds `lODGroupSystem` set. The event keeps a pointer
    // to this system until OnDestroy removes it.
    Engine::Graphics::OnPreCull().Add(this, &RenderSystem::OnBeforeCullCamera);
}

void RenderSystem::OnDestroy() {
    Engine::Graphics::OnPreCull().Remove(this, &RenderSystem::OnBeforeCullCamera);
}

void RenderSystem::OnBeforeCullCamera(Engine::Camera& camera) {
    // A retired world lives on for a frame, which may already be the next level's.
    if (!World().Simulation().IsEnabled()) {
        return;
    }
    RefreshRenderMeshesList();
    lODGroupSystem->UpdateFor(camera);
    Cull(camera.GetFrustum());
    Submit(camera);
}

// The span points into `visibleMeshes`, so it holds only until the next Cull clears and refills
// those lists. A mesh set without an entry gives an empty span.
std::span<const RenderSystem::LodMesh> RenderSystem::VisibleMeshes(const RenderMeshes& meshes) const {
    const auto found = visibleMeshes.find(meshes.hash);
    return found != visibleMeshes.end() ? std::span(found->second) : std::span<const LodMesh>();
}

void RenderSystem::RefreshRenderMeshesList() {
    if (orderVersion == World().OrderVersion<Render>()) {
        return;
    }
    orderVersion = World().OrderVersion<Render>();
    renderMeshesList.clear();
    for (const Engine::Entity entity : query.Entities()) {
        const auto& meshes = World().Get<RenderMeshes>(entity);
        // Submit draws every find of each entry, so a set shared by three entities would be drawn
        // three times if it were listed for each.
        if (std::ranges::find(renderMeshesList, meshes) == renderMeshesList.end()) {
            renderMeshesList.push_back(meshes);
        }
    }
}

// MeshLodGroup counts too, although the query does not name it, because each member also points at
// its group's component.
std::uint64_t RenderSystem::MembersVersion() const {
    const Engine::EntityWorld& entityWorld = World();
    // Each count only grows, so their sum changes whenever one of them does.
    return entityWorld.OrderVersion<LodMembership>() + entityWorld.OrderVersion<MeshLodGroup>() +
           entityWorld.OrderVersion<WorldRenderBounds>() + entityWorld.OrderVersion<RenderMeshes>() +
           entityWorld.OrderVersion<Render>() + entityWorld.OrderVersion<RenderMatrix>();
}

void RenderSystem::RefreshMembers() {
    const std::uint64_t version = MembersVersion();
    // An empty list is rebuilt on every call, which also covers a first call whose version equals
    // the initial 0.
    if (version == membersVersion && !members.empty()) {
        return;
    }
    membersVersion = version;
    const Engine::EntityWorld& entityWorld = World();
    members.clear();
    for (const Engine::Entity entity : query.Entities()) {
        const auto& membership = entityWorld.Get<LodMembership>(entity);
        members.push_back({.membership = &membership,
                           .group = membership.group,
                           .lodGroup = &entityWorld.Get<MeshLodGroup>(membership.group),
                           .bounds = &entityWorld.Get<WorldRenderBounds>(entity),
                           .meshes = &entityWorld.Get<RenderMeshes>(entity),
                           .render = &entityWorld.Get<Render>(entity),
                           .matrix = &entityWorld.Get<RenderMatrix>(entity)});
    }
}

void RenderSystem::Cull(const Engine::Frustum& planes) {
    RefreshMembers();
    const std::span<const Member> all = members;
    // Rounds up: 1000 members in batches of 512 need (1000 + 511) / 512 = 2 lists. Each batch
    // writes only to its own list, so the jobs need no lock.
    batchFinds.resize((all.size() + entitiesPerBatch - 1) / entitiesPerBatch);
    Engine::Jobs::ForBatches(all.size(), entitiesPerBatch, [&](size_t begin, size_t end) {
        CullLodToVisibleJob(all.subspan(begin, end - begin), planes, batchFinds[begin / entitiesPerBatch]);
    });

    for (auto& [identity, meshes] : visibleMeshes) {
        meshes.clear();
    }
    // Merging in batch order keeps the finds in member order, however the jobs were scheduled.
    for (const Finds& finds : batchFinds) {
        for (const auto& [identity, mesh] : finds) {
            visibleMeshes[identity].push_back(mesh);
        }
    }
}

void RenderSystem::CullLodToVisibleJob(std::span<const Member> batch, const Engine::Frustum& planes,
                                       Finds& finds) const {
    // The list may still hold the previous camera's finds, since the resize in Cull keeps them.
    finds.clear();
    for (const Member& member : batch) {
        const LodMembership& membership = *member.membership;
        const MeshLodGroup& lodGroup =
            membership.group == member.group ? *member.lodGroup : World().Get<MeshLodGroup>(membership.group);
        const int groupMask = lodGroup.activeMask;
        // A group mask of 0 also ends here, so countr_zero below has a set bit to find: mask 4
        // (binary 100) gives level 2.
        if ((membership.mask & groupMask) == 0) {
            continue;
        }
        const Engine::Bounds& bounds = member.bounds->aabb;
        if (planes.Intersects(bounds)) {
            finds.emplace_back(member.meshes->hash, LodMesh{.mesh = member.render->mesh,
                                                            .lod = std::countr_zero(static_cast<unsigned>(groupMask)),
                                                            .localToWorld = member.matrix->localToWorld,
                                                            .bounds = bounds});
        }
    }
}

void RenderSystem::Submit(Engine::Camera& activeCamera) const {
    for (const RenderMeshes& meshes : renderMeshesList) {
        for (const LodMesh& visible : VisibleMeshes(meshes)) {
            if (const RenderMeshes::Mesh& entry = meshes.GetMesh(visible.mesh, visible.lod); entry.mesh) {
                activeCamera.Submit(entry, visible.localToWorld, {.bounds = DrawnBounds(*entry.mesh, visible)});
            }
        }
    }
}

}  // namespace Korvane::SimpleRender
