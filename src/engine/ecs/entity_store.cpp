/*
 * Issues entity handles and keeps signatures, component pools and cached query matches in step.
 * Signatures change in `Mark`, which also updates the matches that involve the type.
 */
#include "engine/ecs/entity_store.h"

#include <limits>

#include "engine/core/error.h"
#include "engine/scene/component.h"

namespace Engine {

Entity EntityStore::NewEntity() {
    if (freeIndices.empty()) {
        freeIndices.push_back(static_cast<int>(slots.size()));
        slots.emplace_back();
    }
    const int index = freeIndices.back();
    freeIndices.pop_back();
    Slot& slot = slots[index];
    slot.isAlive = true;
    // Runs from 1 to the maximum and wraps to 1 (2147483647 % 2147483647 + 1), skipping 0, which
    // marks the null entity.
    slot.version = slot.version % std::numeric_limits<std::int32_t>::max() + 1;
    return {index, slot.version};
}

void EntityStore::Destroy(Entity entity) {
    if (!Exists(entity)) {
        return;
    }
    // `Erase` clears the bit, so the loop stops after the last component present.
    for (int id = 0; slots[entity.index].signature.any(); ++id) {
        if (slots[entity.index].signature[id]) {
            Erase(entity, id);
        }
    }
    slots[entity.index].isAlive = false;
    freeIndices.push_back(entity.index);
}

void EntityStore::Mark(Entity entity, int id, bool isPresent) {
    Detail::Signature& signature = slots[entity.index].signature;
    signature[id] = isPresent;
    ++orderVersions[id];
    for (Detail::Matches* matches : matchesByType[id]) {
        matches->Include(entity, matches->Accepts(signature));
    }
}

void EntityStore::Erase(Entity entity, int id) {
    Mark(entity, id, false);
    // A type without fields has no pool, only its signature bit.
    if (pools[id]) {
        pools[id]->Erase(entity.index);
    }
}

const Detail::Matches& EntityStore::MatchesOf(const Detail::Signature& all, const Detail::Signature& none) {
    for (const Detail::Matches& known : allMatches) {
        if (known.all == all && known.none == none) {
            return known;
        }
    }
    // A deque does not move its elements when it grows at the end, so the pointers in
    // `matchesByType` stay valid.
    Detail::Matches& matches = allMatches.emplace_back(all, none);
    for (int id = 0; id < Detail::maxEntityComponentTypes; ++id) {
        // Excluded types count too: gaining or losing one can change whether an entity matches.
        if (all[id] || none[id]) {
            matchesByType[id].push_back(&matches);
        }
    }
    for (int index = 0; index < std::ssize(slots); ++index) {
        matches.Include({index, slots[index].version}, matches.Accepts(slots[index].signature));
    }
    return matches;
}

void EntityStore::ThrowMissing(Entity entity, const std::type_info& type) {
    throw Error("entity {}:{} has no {}", entity.index, entity.version, ShortTypeName(type));
}

}  // namespace Engine
