/*
 * Switches canvas groups off and keeps a list of those it has switched off, so that unlocking can
 * find them again. The locking calls all end in Lock, which adds to the list, and the unlocking
 * calls work from it.
 */
#include "framework/tools/scene/canvas_group_locker.h"

#include "engine/scene/scenes.h"

namespace Vek::Tools {

using namespace Engine;
using Ui::CanvasGroup;

void CanvasGroupLocker::LockAll() {
    LockAllBut({});
}

void CanvasGroupLocker::LockAllButNotInTransform(const Object& transform) {
    // The spared groups sit in a temporary that lives until the call returns, so the span stays
    // valid.
    LockAllBut(transform.GetAllInChildren<CanvasGroup>());
}

void CanvasGroupLocker::LockAllBut(std::span<CanvasGroup* const> spared) {
    for (CanvasGroup* group : Scenes::FindComponents<CanvasGroup>()) {
        // A group that is already off is not listed, so unlocking will not switch it on.
        if (group->Interactable() && std::ranges::find(spared, group) == spared.end()) {
            Lock(*group);
        }
    }
}

void CanvasGroupLocker::LockAllInTransform(const Object& transformToLock) {
    for (CanvasGroup* group : transformToLock.GetAllInChildren<CanvasGroup>()) {
        Lock(*group);
    }
}

void CanvasGroupLocker::Lock(CanvasGroup& group) {
    lockedGroups.emplace_back(group);
    group.SetInteractable(false);
}

void CanvasGroupLocker::UnlockAll() {
    UnlockAllBut({});
}

void CanvasGroupLocker::UnlockAllButNotInTransform(const Object& transform) {
    UnlockAllBut(transform.GetAllInChildren<CanvasGroup>());
}

void CanvasGroupLocker::UnlockAllBut(std::span<CanvasGroup* const> spared) {
    for (const Ref<CanvasGroup>& group : std::exchange(lockedGroups, {})) {
        // A group may have been destroyed while it was locked.
        if (group && std::ranges::find(spared, group.Get()) == spared.end()) {
            group->SetInteractable(true);
        }
    }
}

void CanvasGroupLocker::UnlockAllInTransform(const Object& transformToUnlock) {
    for (CanvasGroup* group : transformToUnlock.GetAllInChildren<CanvasGroup>()) {
        Unlock(*group);
    }
}

void CanvasGroupLocker::Unlock(CanvasGroup& group) {
    // A group that is not in the list is left as it is.
    const auto found = std::ranges::find(lockedGroups, &group, &Ref<CanvasGroup>::Get);
    if (found != lockedGroups.end()) {
        lockedGroups.erase(found);
        group.SetInteractable(true);
    }
}

}  // namespace Vek::Tools
