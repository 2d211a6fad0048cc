// A list of values for each block that has any.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "terrain/vectors.h"

namespace Korvane::GameTerrain {

/// Made for the few blocks under the trucks. Clearing keeps the memory, so a frame allocates nothing.
template <class T>
class BlockLists {
public:
    /// The block's list, to append to.
    std::vector<T>& Edit(Int2 block) {
        for (List& list : std::span(lists).first(usedCount)) {
            if (list.block == block) {
                return list.values;
            }
        }
        if (usedCount == lists.size()) {
            lists.emplace_back();
        }
        lists[usedCount].block = block;
        return lists[usedCount++].values;
    }

    std::span<const T> Of(Int2 block) const {
        const auto used = std::span(lists).first(usedCount);
        const auto found = std::ranges::find(used, block, &List::block);
        return found != used.end() ? std::span(found->values) : std::span<const T>();
    }

    bool IsEmpty() const {
        return std::ranges::all_of(lists, [](const List& list) { return list.values.empty(); });
    }

    void Clear() {
        for (List& list : lists) {
            list.values.clear();
        }
        usedCount = 0;
    }

private:
    struct List {
        Int2 block;
        std::vector<T> values;
    };

    std::vector<List> lists;
    size_t usedCount = 0;
};

}  // namespace Korvane::GameTerrain
