// Makes canvas groups non-interactable, and later restores exactly those.
#pragma once

#include "engine/ui/graphics/canvas_group.h"

namespace Vek::Tools {

/// It sees the groups of active objects only. One is in a transform when it is on that object or below it.
class CanvasGroupLocker {
public:
    /// These two pass over the groups that are not interactable, so that unlocking leaves them so.
    void LockAll();
    void LockAllButNotInTransform(const Engine::Object& transform);
    /// These two do not, and may remember a group twice.
    void LockAllInTransform(const Engine::Object& transformToLock);
    void Lock(Engine::Ui::CanvasGroup& group);

    void UnlockAll();
    /// It forgets the groups that it leaves locked too.
    void UnlockAllButNotInTransform(const Engine::Object& transform);
    void UnlockAllInTransform(const Engine::Object& transformToUnlock);
    /// Undoes one lock of that group, if there was any.
    void Unlock(Engine::Ui::CanvasGroup& group);

private:
    void LockAllBut(std::span<Engine::Ui::CanvasGroup* const> spared);
    void UnlockAllBut(std::span<Engine::Ui::CanvasGroup* const> spared);

    std::vector<Engine::Ref<Engine::Ui::CanvasGroup>> lockedGroups;
};

}  // namespace Vek::Tools
