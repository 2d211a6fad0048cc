/*
 * Keeps one list of object references per run, in which an object appears at most once and from
 * which dead references are swept on each change.
 */
#include "levels/locators/map_marks.h"

#include "engine/core/per_run.h"

namespace Korvane::Level::Locator {
namespace {

struct BlockpostList {
    std::vector<Engine::Ref<Engine::Object>> objects;
};

}  // namespace

void RegisterBlockpost(Engine::Object& blockpost) {
    auto& list = Engine::PerRun<BlockpostList>().objects;
    std::erase_if(list, [](const auto& each) { return !each; });
    if (std::ranges::find(list, &blockpost, [](const auto& each) { return each.Get(); }) == list.end()) {
        list.emplace_back(&blockpost);
    }
}

void UnregisterBlockpost(const Engine::Object& blockpost) {
    std::erase_if(Engine::PerRun<BlockpostList>().objects,
                  [&](const auto& each) { return !each || each.Get() == &blockpost; });
}

// Builds a new vector on each call. Its raw pointers keep nothing alive, so use them at once and
// do not store them.
std::vector<Engine::Object*> Blockposts() {
    std::vector<Engine::Object*> live;
    for (const auto& each : Engine::PerRun<BlockpostList>().objects) {
        if (each) {
            live.push_back(each.Get());
        }
    }
    return live;
}

}  // namespace Korvane::Level::Locator
