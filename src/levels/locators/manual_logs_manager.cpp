/*
 * Keeps the loose bundles in a list, oldest first and limited in number, and carries them across
 * saves. Add and Remove maintain the list, a save writes its live entries, and the first load of a
 * level in progress replaces the scene's bundles with the stored ones. Each frame the distance to
 * the active truck decides which bodies are kinematic. Independently of that, a second list counts
 * the collisions of each loadable object, which HasLoadCollision reads.
 */
#include "levels/locators/manual_logs_manager.h"

#include "engine/scene/scenes.h"
#include "framework/services/services_manager.h"
#include "levels/core/level_manager.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/logs/challenge_manual_logs.h"

namespace Korvane::Level {

using namespace Engine;
using Korvane::Tools::Vector3LowDigits;
using Vek::Services::ISaveKeys;
using Vek::Services::ServicesManager;

/// A level whose play time is above this is in progress; a new one restores nothing.
constexpr float inProgressTime = 1e-4f;

void ManualLogsManager::ManualLogsStateWrapper::ManualLogState::Describe(Type<ManualLogState>& type) {
    type.Field("logsType", &ManualLogState::logsType)
        .Field("position", &ManualLogState::position)
        .Field("rotation", &ManualLogState::rotation)
        .Field("isHeap", &ManualLogState::isHeap)
        .Field("isScattered", &ManualLogState::isScattered);
}

void ManualLogsManager::ManualLogsStateWrapper::Describe(Type<ManualLogsStateWrapper>& type) {
    type.Field("manualLogs", &ManualLogsStateWrapper::manualLogs);
}

void ManualLogsManager::Describe(Type<ManualLogsManager>& type) {
    type.Field("logTemplates", &ManualLogsManager::logTemplates);
}

std::string ManualLogsManager::SaveKey() const {
    return std::string(saveKeyPrefix) + CurrentSceneName();
}

const Physics::Trucks::ManualLogs* ManualLogsManager::LogTemplate(LogsType logsType) const {
    // The type's number is the index, so the templates must be listed in the order of the
    // enumeration. A negative type such as -1 turns into a huge unsigned value and fails the same
    // bound test as one that is too large.
    const auto index = static_cast<std::size_t>(logsType);
    return index < logTemplates.size() ? logTemplates[index].Get() : nullptr;
}

void ManualLogsManager::Add(ManualLogs& bundle) {
    // Added bundles come under the manager's object, the same parent that restored ones are given.
    if (bundle.Owner().Parent() != &Owner()) {
        bundle.Owner().SetParent(&Owner());
    }
    logs.emplace_back(&bundle);
    if (static_cast<int>(logs.size()) > maxSpawnedLogs) {
        // The entry leaves the list before its object is destroyed, so a Remove call made during
        // the destruction finds it already gone. If the oldest bundle no longer exists, dropping
        // the entry is enough.
        const Ref<ManualLogs> oldest = logs.front();
        logs.erase(logs.begin());
        if (oldest) {
            oldest->Owner().Destroy();
        }
    }
}

void ManualLogsManager::Remove(ManualLogs& bundle) {
    // Entries whose bundle has been destroyed are swept out along with the one asked for.
    std::erase_if(logs, [&](const Ref<ManualLogs>& entry) { return !entry || entry.Get() == &bundle; });
}

// Drops the entries of destroyed objects before it searches. The returned pointer leads into the
// vector, so it holds only until loadCollisions next changes; the callers use it at once and do
// not keep it.
ManualLogsManager::LoadCollision* ManualLogsManager::FindLoadCollision(const Object& loadable) {
    std::erase_if(loadCollisions, [](const LoadCollision& entry) { return !entry.loadable; });
    const auto found = std::ranges::find_if(
        loadCollisions, [&](const LoadCollision& entry) { return entry.loadable.Get() == &loadable; });
    return found == loadCollisions.end() ? nullptr : &*found;
}

void ManualLogsManager::AddLoadableCollision(const Object& loadable) {
    LoadCollision* entry = FindLoadCollision(loadable);
    if (!entry) {
        entry = &loadCollisions.emplace_back(LoadCollision{Ref<const Object>(&loadable), 0});
    }
    ++entry->count;
}

void ManualLogsManager::RemoveLoadableCollision(const Object& loadable) {
    if (LoadCollision* entry = FindLoadCollision(loadable)) {
        // The entry stays when its count returns to zero, which is why HasLoadCollision tests the
        // count and not just the presence. Two adds and one remove leave 1, still a collision; the
        // second remove leaves 0.
        --entry->count;
    }
}

void ManualLogsManager::ResetLoadableCollision(const Object& loadable) {
    // Forgets the object whatever its count, so a RemoveLoadableCollision that arrives afterwards
    // finds no entry and does nothing.
    std::erase_if(loadCollisions, [&](const LoadCollision& entry) { return entry.loadable.Get() == &loadable; });
}

bool ManualLogsManager::HasLoadCollision(const Object& loadable) const {
    return std::ranges::any_of(loadCollisions, [&](const LoadCollision& entry) {
        return entry.loadable.Get() == &loadable && entry.count > 0;
    });
}

void ManualLogsManager::OnFirstFrame() {
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnAfterLoad().Add(this, &ManualLogsManager::OnAfterLoad);
        services->CloudSave().OnBeforeSave().Add(this, &ManualLogsManager::OnBeforeSave);
    }
}

void ManualLogsManager::OnRelease() {
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnAfterLoad().RemoveOwnedBy(this);
        services->CloudSave().OnBeforeSave().RemoveOwnedBy(this);
    }
}

// Only the bundles near the driven truck take part in the simulation.
void ManualLogsManager::OnFrame() {
    const Physics::Trucks::Truck* truck = Physics::Trucks::FindActiveTruck();
    // Without an active truck there is no distance to measure, and the bodies keep the state they
    // had.
    if (logs.empty() || !truck) {
        return;
    }
    const Vec3 truckPosition = truck->Owner().Position();
    // Squared, to be compared with the squared length of the offset without taking a root.
    constexpr float limit = freezeDistance * freezeDistance;
    for (const Ref<ManualLogs>& bundle : logs) {
        RigidBody* body = bundle ? bundle->Body() : nullptr;
        if (!body) {
            continue;
        }
        const Vec3 offset = bundle->Owner().Position() - truckPosition;
        // The body is touched only when its state has to change, not on every frame. A bundle
        // exactly at the limit still counts as near.
        if (const bool isFar = glm::dot(offset, offset) > limit; body->IsKinematic() != isFar) {
            body->SetKinematic(isFar);
        }
    }
}

void ManualLogsManager::OnAfterLoad(ISaveKeys& save) {
    // The store may be read again later in the scene; the level is set up from it once.
    if (std::exchange(loaded, true)) {
        return;
    }
    if (CurrentPlayTime() <= inProgressTime) {
        return;
    }
    const std::optional<ManualLogsStateWrapper> stored = save.GetObject<ManualLogsStateWrapper>(SaveKey());
    // Without a record the method ends before anything is destroyed, so the bundles that the scene
    // placed stay, as they do in a new level.
    if (!stored) {
        return;
    }
    // The record holds the bundles that the scene placed too, wherever they were left: those placed afresh by the
    // scene go, or every resumed game would add a copy of each.
    for (ManualLogs* placed : Scenes::FindComponents<ManualLogs>(Search::WithInactive)) {
        // Challenge bundles are spared. The search includes inactive objects, so switched-off
        // bundles of the other kinds go as well.
        if (!dynamic_cast<Physics::Trucks::ChallengeManualLogs*>(placed)) {
            placed->Owner().Destroy();
        }
    }
    for (const ManualLogsStateWrapper::ManualLogState& state : stored->manualLogs) {
        // A damaged record can name a type that has no template: that bundle is skipped, the rest come back.
        const ManualLogs* source = LogTemplate(state.logsType);
        if (!source) {
            Log::Warning("A stored loose bundle of logs has the unknown type {}", static_cast<int>(state.logsType));
            continue;
        }
        ManualLogs& bundle = Instantiate(
            *source,
            {.parent = &Owner(), .position = state.position.Value(), .rotation = FromEuler(state.rotation.Value())});
        // Both flags are set after the copy is made, so the stored values replace whatever the
        // template carries.
        bundle.SetIsHeap(state.isHeap);
        bundle.SetIsScattered(state.isScattered);
    }
}

void ManualLogsManager::OnBeforeSave(ISaveKeys& save) {
    // Once the level's saves have been reset, writing the bundles would store a record for it
    // again.
    if (const LevelConfiguration* level = CurrentLevel(); level && level->IsSavesReset()) {
        return;
    }
    ManualLogsStateWrapper wrapper;
    for (const Ref<ManualLogs>& bundle : logs) {
        if (bundle) {
            const Object& object = bundle->Owner();
            // The braces fill the record by position, so the values must stay in the order of its
            // members: type, position, rotation, heap, scattered.
            wrapper.manualLogs.push_back({bundle->GetLogsType(), Vector3LowDigits(object.Position()),
                                          Vector3LowDigits(object.Euler()), bundle->IsHeap(), bundle->IsScattered()});
        }
    }
    // An empty list is written too. It makes the next load remove the scene's bundles and restore
    // none, whereas a missing record would leave them all in place.
    save.SetObject(SaveKey(), wrapper);
}

}  // namespace Korvane::Level
