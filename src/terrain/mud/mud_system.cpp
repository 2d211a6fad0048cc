/*
 * Draws the shapes that `MudComputeSystem` has worked out into the blocks' base maps and mud maps,
 * and marks rut points in the base maps on the CPU. OnUpdate waits for that system, gives the
 * touched blocks render textures, draws rut stamps, marks the CPU maps and then draws the mud maps
 * of active blocks with wheels. The textures must come first, since the drawing steps skip a block
 * without them. Draw turns entries into triangles; its vertex list and the auxiliary mud map are
 * shared by the blocks.
 */
#include "terrain/mud/mud_system.h"

#include "framework/tools/extensions/vector_extentions.h"

namespace Korvane::GameTerrain {
namespace {

using Engine::Immediate::Vertex;
using Rendering::RenderToTexture;

constexpr Engine::PropertyId mudMapId = "_MudMap";

/// The mud map's red for a surface that many metres above the ground.
float PackHeightOffset(float offset) {
    using namespace TerrainTools;
    // Spreads the range from -maxExtrudeDepth to mudpoolHeightMaxPush over 0 to 1 and clamps what
    // lies beyond. Level ground is therefore not 0 but maxExtrudeDepth / (maxExtrudeDepth +
    // mudpoolHeightMaxPush), and red 0 is the deepest rut.
    return Engine::Clamp01((offset + maxExtrudeDepth) / (maxExtrudeDepth + mudpoolHeightMaxPush));
}

// Rounds to the nearest corner between texels, so that a stamp covers whole texels. With a side of
// 100, an adjusted 0.234 would become floor(23.9) / 100 = 0.23.
Vec2 SnapToBaseMapTexelCorner(Vec2 uv) {
    constexpr float side = TerrainTools::baseMapTextureSize;
    return glm::floor(TerrainTools::AdjustBaseMapTexcoord(uv) * side + 0.5f) / side;
}

Vertex At(Vec2 uv, const Color& color, Vec2 uv0 = {}, Vec2 uv1 = {}) {
    return {Vec3(uv, 0.0f), color, uv0, uv1};
}

}  // namespace

void MudSystem::OnCreate() {
    activeBlocksSystem = &World().GetOrCreateSystem<ActiveBlocksSystem>();
    mudComputeSystem = &World().GetOrCreateSystem<MudComputeSystem>();
    groundRendererSystem = &World().GetOrCreateSystem<GroundRendererSystem>();
    mudRendererSystem = &World().GetOrCreateSystem<MudRendererSystem>();

    defaultMudMap = TerrainTools::CreateMudMapTexture();
    defaultMudMap->Fill(Color32(MudMapTexel::Neutral()));
    defaultMudMap->MakeUnreadable();
    mudMapAuxiliary = TerrainTools::CreateMudMapRenderTexture();
    RunAlways();
}

void MudSystem::UpdateMudBlocks() {
    // CreateBlockRenderTextures calls CreateMud only for a block without a mudMapTexture, so a
    // block that already has one gets its mud here.
    for (const Int2& blockIndex : parameters.blocks->Indices()) {
        if (Block(blockIndex).needSave) {
            mudRendererSystem->CreateMud(blockIndex);
            CreateBlockRenderTextures(blockIndex);
        }
    }
}

void MudSystem::CreateBlockRenderTextures(Int2 blockIndex) {
    TerrainBlock& block = Block(blockIndex);
    if (block.baseMapRenderTexture && block.mudMapRenderTexture) {
        return;
    }
    if (!block.baseMapRenderTexture) {
        block.baseMapRenderTexture = TerrainTools::CreateBaseMapRenderTexture();
        // The new texture starts as a copy, or what the block's map already holds would be lost
        // from view.
        Engine::Immediate::Copy(*block.baseMapTexture, *block.baseMapRenderTexture);
    }
    if (!block.mudMapRenderTexture) {
        block.mudMapRenderTexture = TerrainTools::CreateMudMapRenderTexture();
        Engine::Immediate::Copy(block.mudMapTexture ? *block.mudMapTexture : *defaultMudMap,
                                *block.mudMapRenderTexture);
        if (!block.mudMapTexture) {
            mudRendererSystem->CreateMud(blockIndex);
        }
    }
    groundRendererSystem->UpdateGround(blockIndex);
    mudRendererSystem->UpdateMud(blockIndex);
    block.needSave = true;
}

void MudSystem::OnUpdate() {
    mudComputeSystem->Dependency().Wait();
    // Stale shapes would be drawn again every frame, and a push would heap its mud ever higher.
    const bool hasShapes = mudComputeSystem->HasUpdatedThisFrame();
    CreateRenderTexturesForRuts(hasShapes);
    if (hasShapes) {
        DrawRutStamps();
    }
    // Rut points are marked and cleared even in a frame without shapes. The clearing has to follow
    // both CreateRenderTexturesForRuts and this call, as both read them.
    StampCpuBaseMaps();
    mudComputeSystem->ClearBaseMapExtrudePositions();
    if (!hasShapes) {
        return;
    }

    for (const Int2& blockIndex : activeBlocksSystem->ActiveBlocks()) {
        const TerrainBlock& block = Block(blockIndex);
        const bool hasWheels = !mudComputeSystem->BlocksWheels().Of(blockIndex).empty();
        if (hasWheels && block.mudMapRenderTexture && !block.extrudeMap.IsEmpty()) {
            DrawMudMap(blockIndex);
        }
    }
}

Vec2 MudSystem::UvOf(const Vec3& point, Int2 blockIndex) const {
    return parameters.worldGrid.WorldToBlockPosition01(XZ(point), blockIndex);
}

// Each entry becomes one vertex, and three in a row make a triangle. Entries go to toVertex by
// reference, because DrawWedges finds an entry's index from its address. toVertex must not call
// Draw, which would clear the shared vertex list halfway.
template <class Entry, class ToVertex>
void MudSystem::Draw(const Rendering::Pass& pass, std::span<const Entry> entries, ToVertex&& toVertex) {
    if (entries.empty()) {
        return;
    }
    vertices.clear();
    for (const Entry& entry : entries) {
        vertices.push_back(toVertex(entry));
    }
    pass.ActivatePass();
    Engine::Immediate::Triangles(vertices);
}

void MudSystem::CreateRenderTexturesForRuts(bool hasShapes) {
    for (const Vec3& point : mudComputeSystem->BaseMapExtrudePositions()) {
        CreateBlockRenderTextures(parameters.worldGrid.GetBlockIndex(XZ(point)));
    }
    if (!hasShapes) {
        return;
    }
    // A level's own ruts let a wheel sink without slipping, and so without a rut point. It must leave its mark too.
    for (const Int2& blockIndex : activeBlocksSystem->ActiveBlocks()) {
        if (!mudComputeSystem->MudMapBlocksExtrudesVertices().Of(blockIndex).empty()) {
            CreateBlockRenderTextures(blockIndex);
        }
    }
}

void MudSystem::DrawRutStamps() {
    for (const Int2& blockIndex : activeBlocksSystem->ActiveBlocks()) {
        const TerrainBlock& block = Block(blockIndex);
        const auto stamps = mudComputeSystem->BaseMapBlocksExtrudesVertices().Of(blockIndex);
        if (block.baseMapRenderTexture && !block.extrudeMap.IsEmpty() && !stamps.empty()) {
            const RenderToTexture scope(block.baseMapRenderTexture);
            // UvOf takes only x and z, which leaves y free to carry the fourth value of the
            // colour.
            Draw(parameters.baseMapExtrudePass, stamps, [&](const Vec3& entry) {
                return At(SnapToBaseMapTexelCorner(UvOf(entry, blockIndex)),
                          TerrainTools::CreateBaseMapColor(0.0f, 0.0f, 0.0f, entry.y));
            });
        }
    }
}

// Marks three by three texels around each point, 255 in the middle and 128 around it. The larger
// value wins: a texel at 255 stays so when a later point only borders on it, and one at 128 rises
// to 255 when a point falls on it.
void MudSystem::StampCpuBaseMaps() {
    for (const Vec3& point : mudComputeSystem->BaseMapExtrudePositions()) {
        const Int2 blockIndex = parameters.worldGrid.GetBlockIndex(XZ(point));
        const TexelMap<BaseMapTexel>& baseMap = Block(blockIndex).baseMap;
        for (const int x : {-1, 0, 1}) {
            for (const int z : {-1, 0, 1}) {
                const Vec2 uv = UvOf(point, blockIndex) + Vec2(x, z) / Vec2(baseMap.Size());
                std::uint8_t& extruded = baseMap.Get(uv).extruded;
                extruded = std::max<std::uint8_t>(extruded, x == 0 && z == 0 ? 255 : 128);
            }
        }
    }
}

void MudSystem::DrawMudMap(Int2 blockIndex) {
    const std::shared_ptr<Engine::RenderTexture>& mudMap = Block(blockIndex).mudMapRenderTexture;
    // The push pass reads the mud map while it draws into it, and a texture cannot be source and
    // target at once, so it reads a copy. The copy must be taken before DrawWedges changes the
    // map, and is left out when there are no pushes to read it.
    if (!mudComputeSystem->MudMapBlocksPushVertices().Of(blockIndex).empty()) {
        CopyToAuxiliary(mudMap);
    }

    const RenderToTexture scope(mudMap, parameters.mudMapPushPass);
    DrawWedges(blockIndex);
    DrawPushes(blockIndex);
    Draw(parameters.mudMapOffsetPass, mudComputeSystem->MudMapBlocksOffsetVertices().Of(blockIndex),
         [&](const OffsetVertex& entry) {
             return At(UvOf(entry.vertex, blockIndex),
                       TerrainTools::CreateMudMapColor(0.0f, entry.offset.x, entry.offset.y, entry.vertex.y));
         });
    Draw(parameters.mudMapTracksPass, mudComputeSystem->MudMapBlocksTracksVertices().Of(blockIndex),
         [&](const Vec3& entry) {
             return At(UvOf(entry, blockIndex), TerrainTools::CreateMudMapColor(0.0f, 0.0f, 0.0f, entry.y));
         });
}

void MudSystem::CopyToAuxiliary(const std::shared_ptr<Engine::RenderTexture>& mudMap) {
    parameters.mudMapCopyPass.Material()->SetTexture(mudMapId, mudMap);
    const RenderToTexture scope(mudMapAuxiliary, parameters.mudMapCopyPass);
    Rendering::Tools::DrawQuad(Vec2(0.0f), Vec2(1.0f), Color::White(), Color::White());
}

void MudSystem::DrawWedges(Int2 blockIndex) {
    const std::span<const Vec3> wedges = mudComputeSystem->MudMapBlocksExtrudesVertices().Of(blockIndex);
    Draw(parameters.mudMapExtrudePass, wedges, [&](const Vec3& point) {
        const Vec2 uv = UvOf(point, blockIndex);
        const float red = PackHeightOffset(point.y - Block(blockIndex).GetHeightInterpolated(uv));
        // The pass widens each wedge about its middle, to the width of the tyre.
        const Vec3 middle = MudShapes::MiddleOfWedge(wedges, &point - wedges.data());
        return At(uv, {red, 0.0f, 0.0f, 0.0f}, UvOf(middle, blockIndex));
    });
}

void MudSystem::DrawPushes(Int2 blockIndex) {
    const TerrainBlock& block = Block(blockIndex);
    parameters.mudMapPushPass.Material()->SetTexture(mudMapId, mudMapAuxiliary);
    Draw(parameters.mudMapPushPass, mudComputeSystem->MudMapBlocksPushVertices().Of(blockIndex),
         [&](const PushVertex& entry) {
             const Vec2 uv = UvOf(entry.vertex, blockIndex);
             // Only the part of the extrude above one half counts: 0.9 lowers the crest by 0.4 *
             // 0.25 = 0.1, and 0.5 or less by nothing.
             const float sag = std::max(block.GetExtrude(uv) - 0.5f, 0.0f) * 0.25f;
             // The y of a push vertex is already an offset from the ground, unlike that of
             // pushReference below, which is a world height.
             const float crest = PackHeightOffset(entry.vertex.y - sag);
             // A reference of exactly zero means that there is none. Blue stays 0 then, against
             // the 1 set below.
             if (entry.pushReference == Vec3(0.0f)) {
                 return At(uv, {crest, 0.0f, 0.0f, 0.0f}, uv);
             }
             const float reference = PackHeightOffset(entry.pushReference.y - block.GetHeightInterpolated(uv));
             return At(uv, {crest, reference, 1.0f, 0.0f}, uv, UvOf(entry.pushReference, blockIndex));
         });
}

}  // namespace Korvane::GameTerrain
