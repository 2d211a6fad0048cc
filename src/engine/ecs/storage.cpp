/*
 * Keeps a dense list of matching entities beside a table from entity index to place in that list,
 * so that testing, adding and removing need no search.
 */
#include "engine/ecs/storage.h"

#include <atomic>

#include "engine/core/error.h"

namespace Engine::Detail {

int NewEntityComponentId() {
    static std::atomic<int> count = 0;
    const int id = count++;
    if (id >= maxEntityComponentTypes) {
        throw Error("there are more than {} types of entity component", maxEntityComponentTypes);
    }
    return id;
}

bool Matches::Contains(Entity entity) const {
    if (static_cast<size_t>(entity.index) >= positions.size()) {
        return false;
    }
    const size_t position = positions[entity.index];
    // The position may be stale or a zero from resizing, so only the entity stored there settles
    // it.
    return position < entities.size() && entities[position] == entity;
}

void Matches::Include(Entity entity, bool isIncluded) {
    if (isIncluded == Contains(entity)) {
        return;
    }
    if (isIncluded) {
        if (static_cast<size_t>(entity.index) >= positions.size()) {
            positions.resize(entity.index + 1);
        }
        positions[entity.index] = static_cast<int>(entities.size());
        entities.push_back(entity);
    } else {
        // The last entity fills the gap: taking A out of [A, B, C] leaves [C, B], with C at 0.
        const int gap = positions[entity.index];
        entities[gap] = entities.back();
        positions[entities[gap].index] = gap;
        entities.pop_back();
    }
}

}  // namespace Engine::Detail
