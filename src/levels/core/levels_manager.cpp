/*
 * Looks up levels and challenges by scene name and ties them to the progress store. While the
 * manager is up, its assets listen for loads, and the single-player ones for saves too; the
 * release takes those handlers off and resets the assets. The single-player record subscribes on
 * its own through Init and is written back once a setter has marked it dirty.
 */
#include "levels/core/levels_manager.h"

#include "framework/services/services_manager.h"
#include "levels/ports.h"

namespace Korvane::Level {

using Engine::Type;
using Vek::Services::ISaveKeys;
using Vek::Services::ServicesManager;

namespace {

// Null entries are skipped, and of two assets with the same scene name the earlier wins. The
// caller gets a plain pointer that owns nothing.
template <class T>
T* FindByScene(std::span<const std::shared_ptr<T>> assets, std::string_view name) {
    const auto found =
        std::ranges::find_if(assets, [&](const auto& asset) { return asset && asset->SceneName() == name; });
    return found == assets.end() ? nullptr : found->get();
}

/// The load handler of a level asset, owned by the asset.
template <class T>
Engine::Handler<ISaveKeys&> LoadHandler(T& asset) {
    // Object and method together name the subscription, so OnRelease can build the same pair again
    // to remove what OnInit added.
    return {&asset, &T::OnAfterLoad};
}

template <class T>
Engine::Handler<ISaveKeys&> SaveHandler(T& asset) {
    return {&asset, &T::OnBeforeSave};
}

}  // namespace

void LevelsManager::Describe(Type<LevelsManager>& type) {
    type.Field("levels", &LevelsManager::levels).Field("challenges", &LevelsManager::challenges);
}

SinglePlayerConfiguration* LevelsManager::Level(std::string_view name) const {
    return FindByScene(Levels(), name);
}

ChallengeConfiguration* LevelsManager::Challenge(std::string_view name) const {
    return FindByScene(Challenges(), name);
}

void LevelsManager::OnInit() {
    Vek::Services::ICloudSaveService& store = ServicesManager::Instance()->CloudSave();
    for (const auto& level : levels) {
        store.OnAfterLoad().Add(LoadHandler(*level));
        store.OnBeforeSave().Add(SaveHandler(*level));
    }
    // Challenges get no save handler, so OnRelease has just the load handler to take off.
    for (const auto& challenge : challenges) {
        store.OnAfterLoad().Add(LoadHandler(*challenge));
    }
}

void LevelsManager::OnRelease() {
    const auto& services = ServicesManager::Instance();
    // Without the services there is no store to unsubscribe from, and the assets are not reset
    // either.
    if (!services) {
        return;
    }
    Vek::Services::ICloudSaveService& store = services->CloudSave();
    for (const auto& level : levels) {
        store.OnAfterLoad().Remove(LoadHandler(*level));
        store.OnBeforeSave().Remove(SaveHandler(*level));
        level->Reset();
    }
    for (const auto& challenge : challenges) {
        store.OnAfterLoad().Remove(LoadHandler(*challenge));
        challenge->Reset();
    }
}

void SinglePlayerState::Describe(Type<SinglePlayerState>& type) {
    type.Field("logPoints", &SinglePlayerState::logPoints).Field("currentName", &SinglePlayerState::currentName);
}

void SinglePlayerState::Init() {
    Vek::Services::ICloudSaveService& store = ServicesManager::Instance()->CloudSave();
    store.OnAfterLoad().Add(&Instance(), &SinglePlayerState::OnAfterLoad);
    store.OnBeforeSave().Add(&Instance(), &SinglePlayerState::OnBeforeSave);
}

void SinglePlayerState::SetLogPoints(int value) {
    logPoints = value;
    isDirty = true;
    Ports::ReportProgressionPoints();
}

void SinglePlayerState::SetCurrentName(std::string value) {
    currentName = std::move(value);
    isDirty = true;
}

void SinglePlayerState::OnAfterLoad(ISaveKeys& save) {
    // With no stored record the points go to 0 and the name to empty, which also clears what an
    // earlier load left. The fields are set directly because the setters would mark the record
    // dirty.
    const std::optional<SinglePlayerState> stored = save.GetObject<SinglePlayerState>(key);
    logPoints = stored ? stored->logPoints : 0;
    currentName = stored ? stored->currentName : "";
    Ports::ReportProgressionPoints();
}

void SinglePlayerState::OnBeforeSave(ISaveKeys& save) {
    if (isDirty) {
        save.SetObject(key, *this);
        isDirty = false;
    }
}

}  // namespace Korvane::Level
