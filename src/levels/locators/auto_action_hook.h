// A station's automatic action: the station's menu handler hooks in what it does without the menu, such as unloading
// logs; a station that is reached tries it before it opens the menu.
#pragma once

#include <functional>

#include "engine/core/per_run.h"
#include "engine/core/ref.h"

namespace Korvane::Level::Locator {

class AutoActionHook {
public:
    void Add(const Engine::Referent& owner, std::function<bool()> action) {
        actions.push_back({Engine::Ref<const Engine::Referent>(&owner), std::move(action)});
    }
    void RemoveOwnedBy(const Engine::Referent& owner) {
        std::erase_if(actions, [&](const Entry& entry) { return !entry.owner || entry.owner.Get() == &owner; });
    }
    void Clear() { actions.clear(); }
    bool IsSet() const {
        return std::ranges::any_of(actions, [](const Entry& entry) { return static_cast<bool>(entry.owner); });
    }
    /// Runs every action whose owner lives, and gives the last one's answer: true when it was done.
    bool Invoke() const {
        bool done = false;
        for (const Entry& entry : std::vector(actions)) {
            if (entry.owner) {
                done = entry.action();
            }
        }
        return done;
    }

private:
    struct Entry {
        Engine::Ref<const Engine::Referent> owner;
        std::function<bool()> action;
    };

    std::vector<Entry> actions;
};

/// The hook of one kind of station: one for the run, shared by every station of that kind.
template <class Station>
AutoActionHook& AutoActionHookOf() {
    struct Hook {
        AutoActionHook hook;
    };
    return Engine::PerRun<Hook>().hook;
}

}  // namespace Korvane::Level::Locator
