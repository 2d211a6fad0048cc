/*
 * Rebuilds the list of block indices on each update: every present body adds the whole rectangle
 * of blocks beneath its world bounds, and a last pass drops the repeats that neighbouring or
 * overlapping bodies cause.
 */
#include "terrain/blocks/active_blocks_system.h"

#include "framework/tools/extensions/vector_extentions.h"

namespace Korvane::GameTerrain {

void ActiveBlocksSystem::OnCreate() {
    activeBlocks.reserve(128);
}

void ActiveBlocksSystem::OnUpdate() {
    activeBlocks.clear();
    bodies.Each([this](const DynamicBody::WorldBounds& bounds, const DynamicBody::BoundState& state) {
        if (state.IsPresent()) {
            AddBlocksUnder(bounds.aabb);
        }
    });
    RemoveDuplicates();
}

void ActiveBlocksSystem::AddBlocksUnder(const Engine::Bounds& bounds) {
    const Int2 first = parameters.worldGrid.GetBlockIndex(XZ(bounds.Min()));
    const Int2 last = parameters.worldGrid.GetBlockIndex(XZ(bounds.Max()));
    for (int x = first.x; x <= last.x; ++x) {
        for (int z = first.y; z <= last.y; ++z) {
            activeBlocks.emplace_back(x, z);
        }
    }
}

void ActiveBlocksSystem::RemoveDuplicates() {
    for (size_t kept = 0; kept < activeBlocks.size(); ++kept) {
        for (size_t other = kept + 1; other < activeBlocks.size();) {
            if (activeBlocks[other] == activeBlocks[kept]) {
                // The last entry fills the gap, so `other` stays put until that entry has been
                // compared too. A, B, A, C becomes A, B, C; the order of the blocks is not kept in
                // general.
                activeBlocks[other] = activeBlocks.back();
                activeBlocks.pop_back();
            } else {
                ++other;
            }
        }
    }
}

}  // namespace Korvane::GameTerrain
