/*
 * Collects wheels and rut points and turns them into triangle lists, one set for each block. Every
 * update starts a single background task that runs its steps in sequence, and the next update
 * waits for it before it clears the lists they share. Rut points are thinned out here but never
 * cleared, so they stay queued until ClearBaseMapExtrudePositions is called.
 */
#include "terrain/mud/mud_compute_system.h"

#include "framework/tools/extensions/vector_extentions.h"
#include "terrain/blocks/terrain_tools.h"

namespace Korvane::GameTerrain {
namespace {

using namespace DynamicBody;

constexpr float baseMapCells = TerrainTools::baseMapSize - 1;

/// Rut points of one cell count as one: the block, then the cell in it. The cells are a third wider than texels.
Vec4 CellOf(const Vec3& point, const WorldGrid& grid) {
    const Int2 block = grid.GetBlockIndex(XZ(point));
    const Vec2 texcoord = TerrainTools::AdjustBaseMapTexcoord(grid.WorldToBlockPosition01(XZ(point), block));
    return {Vec2(block), glm::trunc(texcoord * baseMapCells)};
}

}  // namespace

void MudComputeSystem::OnCreate() {
    activeBlocksSystem = &World().GetOrCreateSystem<ActiveBlocksSystem>();
    baseMapExtrudesPositions.reserve(1024);
}

void MudComputeSystem::OnUpdate() {
    // The previous task may still be filling these lists, so nothing may be cleared before it
    // ends.
    dependency.Wait();
    updatedFrame = Engine::Time::FrameCount();
    blocksWheels.Clear();
    baseMapBlocksExtrudesVertices.Clear();
    mudMapBlocksExtrudesVertices.Clear();
    mudMapBlocksPushVertices.Clear();
    mudMapBlocksOffsetVertices.Clear();
    mudMapBlocksTracksVertices.Clear();

    // The order matters: the four mud map steps read the wheels grouped by the first step, and the
    // rut stamps need the thinned points.
    dependency.Run([this] {
        CalculateBlocksWheelsJob();
        ProcessBaseMapExtrudesPositionsJob();
        CalcBaseMapExtrudesVerticesJob();
        CalcMudMapBlocksExtrudesVerticesJob();
        CalcMudMapBlocksPushVerticesJob();
        CalcMudMapBlocksOffsetVerticesJob();
        CalcMudMapBlocksTracksVerticesJob();
    });
}

void MudComputeSystem::CalculateBlocksWheelsJob() {
    const std::vector<Int2>& activeBlocks = activeBlocksSystem->ActiveBlocks();
    for (const Engine::Entity wheel : query.Entities()) {
        if (World().Get<WheelState>(wheel).active) {
            const Vec3& center = World().Get<WheelPhysicsDirections>(wheel).origin;
            const Int2 block = parameters.worldGrid.GetBlockIndex(XZ(center));
            // A wheel outside the active blocks enters no list and so leaves no shapes in the mud.
            if (std::ranges::find(activeBlocks, block) != activeBlocks.end()) {
                blocksWheels.Edit(block).push_back(wheel);
            }
        }
    }
}

// Leaves one point for each cell. The points from `index` up are already distinct among
// themselves, and scanning from the end keeps them so. A duplicate is overwritten by the last
// point, which is then popped: cells A, B, A become A, B. At most one point goes in each pass, so
// `index` stays in range, and the order of the points is not kept.
void MudComputeSystem::ProcessBaseMapExtrudesPositionsJob() {
    std::vector<Vec3>& points = baseMapExtrudesPositions;
    for (auto index = std::ssize(points) - 1; index >= 0; --index) {
        const Vec4 cell = CellOf(points[index], parameters.worldGrid);
        for (auto other = std::ssize(points) - 1; other >= 0; --other) {
            if (other != index && CellOf(points[other], parameters.worldGrid) == cell) {
                points[other] = points.back();
                points.pop_back();
                break;
            }
        }
    }
}

void MudComputeSystem::CalcBaseMapExtrudesVerticesJob() {
    const WorldGrid& grid = parameters.worldGrid;
    // The true spacing of the texels. With any less, snapping would often shrink the stamp's centre to nothing.
    const Vec2 texelSize = grid.blockSize / baseMapCells;
    for (const Vec3& point : baseMapExtrudesPositions) {
        // The whole stamp goes to the block of its point, even where its square reaches over the
        // edge.
        MudShapes::AddRutStamp(point, texelSize, baseMapBlocksExtrudesVertices.Edit(grid.GetBlockIndex(XZ(point))));
    }
}

void MudComputeSystem::CalcMudMapBlocksExtrudesVerticesJob() {
    // This list holds nothing but whole wedges, the layout that MiddleOfWedge counts on.
    CalcMudMapVerticesJob(MudShapes::AddWedge, mudMapBlocksExtrudesVertices);
}

void MudComputeSystem::CalcMudMapBlocksPushVerticesJob() {
    CalcMudMapVerticesJob(MudShapes::AddPush, mudMapBlocksPushVertices);
}

void MudComputeSystem::CalcMudMapBlocksOffsetVerticesJob() {
    CalcMudMapVerticesJob(MudShapes::AddOffsetRing, mudMapBlocksOffsetVertices);
}

void MudComputeSystem::CalcMudMapBlocksTracksVerticesJob() {
    CalcMudMapVerticesJob(MudShapes::AddTracks, mudMapBlocksTracksVertices);
}

// Asks for a block's list only once it has a wheel there, so other blocks take none. A wheel too
// shallow for the shape can still leave an empty list, which BlockLists::IsEmpty counts as empty.
template <class Vertex>
void MudComputeSystem::CalcMudMapVerticesJob(void (*addShape)(const MudShapes::Wheel&, std::vector<Vertex>&),
                                             BlockLists<Vertex>& vertices) const {
    for (const Int2& block : activeBlocksSystem->ActiveBlocks()) {
        for (const Engine::Entity wheel : blocksWheels.Of(block)) {
            addShape({.size = World().Get<WheelSize>(wheel),
                      .frame = World().Get<WheelPhysicsDirections>(wheel),
                      .linearVelocity = World().Get<WheelPhysics>(wheel).linearVelocity,
                      .mud = World().Get<MudData>(wheel)},
                     vertices.Edit(block));
        }
    }
}

}  // namespace Korvane::GameTerrain
