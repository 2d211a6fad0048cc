/*
 * Starts a single-player level anew in the chosen mode and shows the pictures of that mode.
 * SetData brings the level and the truck names; StartNewGame then resets the level, fills its
 * slots, saves, empties the level's own file and loads the scene, in that order. ModeIcons works
 * apart from this and switches its child icons between the casual and the hardcore set.
 */
#include "frontend/single_player/mode_choose_menu_handler.h"

#include "framework/services/services_manager.h"
#include "framework/shell/loading/loading_manager.h"
#include "frontend/ports.h"
#include "interface/menus/menu_manager.h"
#include "levels/core/levels_manager.h"
#include "progress/achievements_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Level::TruckState;
using Vek::Services::Localize;
using Vek::Services::ServicesManager;

void ModeChooseMenuHandler::Describe(Type<ModeChooseMenuHandler>& type) {
    type.Method("OnClickCasualMode", &ModeChooseMenuHandler::OnClickCasualMode)
        .Method("OnClickHardcoreMode", &ModeChooseMenuHandler::OnClickHardcoreMode)
        .Method("OnBackBtnClickHandler", &ModeChooseMenuHandler::OnBackBtnClickHandler);
}

// Has to come before a start, which without a level just logs an error. The position of a name in
// `names` is the index of the slot it goes to.
void ModeChooseMenuHandler::SetData(std::shared_ptr<Level::SinglePlayerConfiguration> level,
                                    std::vector<std::string> names) {
    levelData = std::move(level);
    trucksNames = std::move(names);
}

void ModeChooseMenuHandler::OnBackBtnClickHandler() {
    MenuManager::Instance()->Close(Owner().Name());
}

namespace {

/// The configured slot with another model in it, at its start: no trailers, two-wheel drive, wheels straight.
TruckState NewGameTruck(const TruckState& slot, std::string name) {
    // Fuel, damage, place and addons come from the slot, so the chosen model takes over the
    // condition set up for that slot.
    return {std::move(name),
            slot.FuelPercent(),
            slot.DamagePercent(),
            slot.Active(),
            slot.Locked(),
            slot.ReplaceY(),
            slot.Position(),
            slot.Rotation(),
            slot.Addons(),
            {},
            false,
            false,
            0.0f};
}

/// The level's own file is left holding an empty store, so that its next load starts afresh.
void EmptyLevelFile(const std::string& sceneName) {
    // The save name selects the file that FileSave() works on, so it is set before the store is
    // emptied and changed back after the save.
    ServicesManager& services = *ServicesManager::Instance();
    services.SetFileSaveName(sceneName);
    services.FileSave().DeleteAll();
    services.FileSave().SetEnabledSaveBeforLoad(true);
    services.FileSave().Save();
    services.SetFileSaveName("");
}

}  // namespace

void ModeChooseMenuHandler::StartNewGame(bool isHardcore) {
    if (!levelData) {
        Log::Error("ModeChooseMenu: no level to start");
        return;
    }
    Level::SinglePlayerConfiguration& level = *levelData;
    const std::string& sceneName = level.SceneName();
    if (const auto& achievements = Achievements::MainMenuAchievementsManager::Instance()) {
        achievements->ResetLevelStats(sceneName);
    }
    // The reset precedes the trucks and the mode, so that it cannot undo them and the slots are
    // read in their reset state.
    level.Reset();
    Level::Trucks& trucks = level.Trucks();
    // With 3 slots and 2 names, slots 0 and 1 get the chosen models and slot 2 keeps its
    // configured truck; surplus names are ignored.
    const int count = std::min(trucks.SlotsCount(), static_cast<int>(trucksNames.size()));
    for (int index = 0; index < count; ++index) {
        trucks.Set(index, NewGameTruck(trucks.GetSlot(index), trucksNames[index]));
    }
    Level::SinglePlayerState::Instance().SetCurrentName(sceneName);
    level.SingleState().SetIsHardcore(isHardcore);
    // Saved after the changes above, so that the save can include the new trucks and mode.
    ServicesManager::Instance()->CloudSave().Save();
    EmptyLevelFile(sceneName);
    FrontendPorts::ProcessLoadLevelEvents(sceneName);
    LoadingManager::Instance()->LoadScene(sceneName);
}

// The mode's pictures

void ModeIcons::Describe(Type<ModeIcons>& type) {
    type.Field("caption", &ModeIcons::caption);
}

void ModeIcons::OnWake() {
    // Inactive icons are included because those of the other mode may be switched off at this
    // moment and would otherwise never be shown.
    for (ModeIcon* icon : Owner().GetAllInChildren<ModeIcon>(Search::WithInactive)) {
        modeIcons.emplace_back(icon);
    }
    // SetHardcoreMode returns early on an unchanged value, so the flag first takes the opposite
    // one. A mode set before waking is replaced by casual here.
    hardcoreMode = true;
    SetHardcoreMode(false);  // So that the casual view is applied.
}

void ModeIcons::SetHardcoreMode(bool value) {
    if (value == hardcoreMode) {
        return;
    }
    hardcoreMode = value;
    if (caption) {
        caption->SetText(Localize(value ? "ui_mode_hardcore" : "ui_mode_casual") + ":");
    }
    for (const Ref<ModeIcon>& icon : modeIcons) {
        if (icon) {
            icon->Owner().SetActive(icon->HardcoreMode() == value);
        }
    }
}

}  // namespace Korvane::Gui
