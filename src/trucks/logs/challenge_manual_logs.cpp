/*
 * Keeps the pose of a hand-placed bundle in the progress store and turns changes of its correct
 * position into an event. The first frame subscribes to the store's load and save, then starts the
 * base class's work and a watch of its own. A load moves the object, and the watch notices the
 * outcome at a later look. OnDestroy takes the subscriptions back and clears the listeners.
 */
#include "trucks/logs/challenge_manual_logs.h"

#include "framework/services/services_manager.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/ports.h"

namespace Korvane::Physics::Trucks {

using namespace Engine;

void ChallengeManualLogs::Describe(Engine::Type<ChallengeManualLogs>& type) {
    type.Base<ManualLogs>().Field("idx", &ChallengeManualLogs::idx);
}

std::string ChallengeManualLogs::SaveKey() const {
    // With the index 2 the key is the scene name followed by "_challenge_manual_logs_2". Loading
    // and saving both build it here, so a changed postfix or index no longer finds the poses saved
    // before.
    return Ports::LevelSceneName() + std::string(saveKeyPostfix) + std::to_string(idx);
}

void ChallengeManualLogs::OnAfterLoad(Vek::Services::ISaveKeys& keys) {
    // A play time of 0 returns here even if the store still holds a pose under this key.
    if (Ports::LevelPlayTime() <= newLevelTime) {
        return;
    }
    if (const auto state = keys.GetObject<ChallengeLogsState>(SaveKey())) {
        Owner().SetPosition(state->Position());
        Owner().SetRotation(state->Rotation());
    }
}

void ChallengeManualLogs::OnBeforeSave(Vek::Services::ISaveKeys& keys) {
    const Vec3 position = Owner().Position();
    const Quat rotation = Owner().Rotation();
    // All seven arguments are floats, so a wrong order would still compile. The state takes w last
    // and hands it to the quaternion first.
    keys.SetObject(SaveKey(), ChallengeLogsState(position.x, position.y, position.z, rotation.x, rotation.y, rotation.z,
                                                 rotation.w));
}

void ChallengeManualLogs::OnFirstFrame() {
    if (const auto& services = Vek::Services::ServicesManager::Instance()) {
        services->CloudSave().OnAfterLoad().Add(this, &ChallengeManualLogs::OnAfterLoad);
        services->CloudSave().OnBeforeSave().Add(this, &ChallengeManualLogs::OnBeforeSave);
    }
    // The challenge is over once the driven truck carries a load; the rest of the start still runs this frame.
    if (const Truck* activeTruck = FindActiveTruck()) {
        const auto carriers = Ports::PlacedLogsCarriers(*activeTruck);
        if (std::ranges::any_of(carriers, [](const LogsCarrier* addon) { return addon->IsHasPlacedLog(); })) {
            Owner().Destroy();
        }
    }
    ManualLogs::OnFirstFrame();
    StartRoutine(WatchCorrectPosition());
}

void ChallengeManualLogs::OnDestroy() {
    ManualLogs::OnDestroy();
    if (const auto& services = Vek::Services::ServicesManager::Instance()) {
        services->CloudSave().OnAfterLoad().Remove(this, &ChallengeManualLogs::OnAfterLoad);
        services->CloudSave().OnBeforeSave().Remove(this, &ChallengeManualLogs::OnBeforeSave);
    }
    onCorrectPositionChangedEvent.Clear();
}

Routine ChallengeManualLogs::WatchCorrectPosition() {
    while (true) {
        // The first look compares with false, so a bundle that already lies correctly raises the
        // event then. Without a listener the new value is kept all the same, and one added later
        // hears only of the next change.
        if (IsCorrectPositionForLoad() != previousCorrectPosition) {
            if (!onCorrectPositionChangedEvent.IsEmpty()) {
                onCorrectPositionChangedEvent.Raise(*this);
            }
            // A listener may have moved the bundle.
            previousCorrectPosition = IsCorrectPositionForLoad();
        }
        co_await GameSeconds(watchInterval);
    }
}

}  // namespace Korvane::Physics::Trucks
