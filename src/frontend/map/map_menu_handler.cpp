#include "frontend/map/map_menu_handler.h"

#include <cmath>

#include "engine/physics/primitive_colliders.h"
#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "frontend/map/map_manager.h"
#include "interface/hud/game_hud.h"
#include "interface/hud/notifications.h"
#include "interface/menus/menu_manager.h"
#include "interface/ports.h"
#include "levels/core/level_manager.h"
#include "levels/locators/garage.h"
#include "terrain/environment/audio_manager.h"
#include "terrain/environment/day_time_manager.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Physics::Trucks::TruckControl;
using Physics::Trucks::TrucksManager;
using Vek::Services::Localize;

namespace {

constexpr std::string_view messageMenuName = "MessageMenu";

bool IsSinglePlayerLevel() {
    return Level::IsCurrentLevelMode(Level::LevelMode::SinglePlayer);
}

void HideMap() {
    if (const auto& map = MapManager::Instance()) {
        map->Hide();
    }
}

void ShowBlockedWarning(const Vec3& position) {
    GameNotificationsManager::ShowWarningNotification(Localize("game_position_blocked"), position, Camera::Main(),
                                                      false);
}

}  // namespace

// Truck cards

void MapTruckCard::Describe(Type<MapTruckCard>& type) {
    type.Field("activeColor", &MapTruckCard::activeColor)
        .Field("inactiveColor", &MapTruckCard::inactiveColor)
        .Field("inactiveRecallableColor", &MapTruckCard::inactiveRecallableColor)
        .Field("lockedColor", &MapTruckCard::lockedColor)
        .Field("labelText", &MapTruckCard::labelText)
        .Method("OnClickCard", &MapTruckCard::OnClickCard);
}

void MapTruckCard::SetTruck(Truck* value) {
    truck = value;
    Refresh();
}

bool MapTruckCard::IsRecallable() const {
    const auto& trucks = TrucksManager::Instance();
    const auto* data = truck && trucks ? trucks->GetTruckData(*truck) : nullptr;
    return data && data->IsRecallable() && IsSinglePlayerLevel();
}

void MapTruckCard::Refresh() {
    const auto& trucks = TrucksManager::Instance();
    const auto* data = truck && trucks ? trucks->GetTruckData(*truck) : nullptr;
    if (!data) {
        return;
    }
    isActive = truck->Active();
    isLocked = truck->Locked();
    if (labelText) {
        std::string text = Localize(data->LocalizationID());
        if (isLocked) {
            text += " (" + Localize("game_item_locked") + ")";
        }
        labelText->SetText(text);
        labelText->SetColor(isActive         ? activeColor
                            : isLocked       ? lockedColor
                            : IsRecallable() ? inactiveRecallableColor
                                             : inactiveColor);
    }
}

void MapTruckCard::OnClickCard() {
    if (auto* menu = Owner().GetInParents<MapMenuHandler>()) {
        menu->OnTruckCardClick(*this);
    }
}

// The menu

void MapMenuHandler::Describe(Type<MapMenuHandler>& type) {
    type.Field("mapCaptionText", &MapMenuHandler::mapCaptionText)
        .Field("gameModeText", &MapMenuHandler::gameModeText)
        .Field("timeText", &MapMenuHandler::timeText)
        .Field("mapTruckTemplate", &MapMenuHandler::mapTruckTemplate)
        .Field("trucksLayout", &MapMenuHandler::trucksLayout)
        .Field("recoverInGarageBtn", &MapMenuHandler::recoverInGarageBtn)
        .Field("skipNightBtn", &MapMenuHandler::skipNightBtn)
        .Method("OnMenuShowed", &MapMenuHandler::OnMenuShowed)
        .Method("OnMenuHided", &MapMenuHandler::OnMenuHided)
        .Method("OnGameMenuButton", &MapMenuHandler::OnGameMenuButton)
        .Method("OnCompas", &MapMenuHandler::OnCompas)
        .Method("OnRecoveryInGarage", &MapMenuHandler::OnRecoveryInGarage)
        .Method("OnSkipNight", &MapMenuHandler::OnSkipNight);
}

void MapMenuHandler::OnMenuShowed() {
    if (const auto* level = Level::CurrentLevel()) {
        if (mapCaptionText) {
            mapCaptionText->SetText(Localize(level->CaptionID()));
        }
        if (gameModeText) {
            const bool isHard = Level::IsCurrentLevelHard();
            gameModeText->SetText(Localize("ui_game_mode") + " " +
                                  Localize(isHard ? "ui_mode_hardcore" : "ui_mode_casual"));
        }
    }
    SetupTrucks();
    if (const auto& control = TruckControl::Instance()) {
        control->SetBlockUserInput(true);
        control->SetCameraInputEnable(false);
    }
    if (const auto& audio = Audio::AudioManager::Instance()) {
        audio->OnMapOpened();
    }
    RefreshUI();
}

void MapMenuHandler::OnMenuHided() {
    ReleaseRecallPin();
    if (const auto& control = TruckControl::Instance()) {
        control->SetBlockUserInput(false);
        control->SetCameraInputEnable(true);
    }
    if (const auto& audio = Audio::AudioManager::Instance()) {
        audio->OnMapClosed();
    }
}

void MapMenuHandler::OnGameMenuButton() {
    if (const auto& menus = MenuManager::Instance()) {
        menus->Show("GameMenu");
    }
}

void MapMenuHandler::OnCompas() {
    HideMap();
}

void MapMenuHandler::OnFrame() {
    if (timeText) {
        if (const auto& clock = DayTime::DayTimeManager::Instance()) {
            timeText->SetText(ClockText(clock->DayTime()));
        }
    }
    // However the prompt closes, by a button or by the back key, the active truck must not stay frozen.
    if (isRecallPinned) {
        const auto& menus = MenuManager::Instance();
        const bool isOpen = menus && menus->IsMenuShowing(messageMenuName);
        if (isOpen) {
            isRecallPromptShown = true;
        } else if (isRecallPromptShown || !menus) {
            ReleaseRecallPin();
        }
    }
}

std::string MapMenuHandler::ClockText(float dayTime) {
    const float hours = std::floor(dayTime);
    return Format(Localize("game_display_time"), static_cast<int>(hours),
                  Format("{0:00}", std::round((dayTime - hours) * clockMinuteFactor)));
}

float MapMenuHandler::HoursToMorning(float dayTime) {
    float hours = 30.0f - dayTime;
    while (hours > 24.0f) {
        hours -= 24.0f;
    }
    return hours;
}

void MapMenuHandler::SetupTrucks() {
    const auto& trucks = TrucksManager::Instance();
    if (!trucks || !mapTruckTemplate || !trucksLayout) {
        return;
    }
    const auto& all = trucks->Trucks();
    if (truckCards.empty() || truckCards.size() != all.size()) {
        for (const auto& card : truckCards) {
            if (card) {
                card->Owner().Destroy();
            }
        }
        truckCards.clear();
        for (const auto& truck : all) {
            auto& card = Instantiate(*mapTruckTemplate, {.parent = trucksLayout.Get()});
            // Named after its truck, so that a card can be found for a truck.
            card.Owner().SetName(truck->Owner().Name());
            card.SetTruck(truck.Get());
            truckCards.emplace_back(&card);
        }
    }
    for (const auto& card : truckCards) {
        if (!card) {
            continue;
        }
        card->Refresh();
        Truck* truck = card->GetTruck();
        const auto& map = MapManager::Instance();
        bool isShown = truck != nullptr;
        if (truck && truck->Locked()) {
            const Vec3 at = truck->Owner().Position();
            isShown = !Ports::IsChallengeLevel() && map && map->IsUncloaked(at.x, at.z);
        }
        card->Owner().SetActive(isShown);
    }
}

void MapMenuHandler::RefreshUI() {
    bool canRecover = false;
    bool canSkipNight = false;
    if (IsSinglePlayerLevel() && !Level::IsCurrentLevelHard()) {
        if (const auto& level = Level::LevelManager::Instance()) {
            const auto garages =
                Level::Locator::LocatorsOf<Level::Locator::Garage>(level->Locators(), Level::Locator::Type::Garage);
            canRecover = std::ranges::any_of(garages, [](const auto* garage) { return !garage->IsLocked(); });
        }
        const auto& clock = DayTime::DayTimeManager::Instance();
        canSkipNight = clock && clock->IsNight();
    }
    if (recoverInGarageBtn) {
        recoverInGarageBtn->SetActive(canRecover);
    }
    if (skipNightBtn) {
        skipNightBtn->SetActive(canSkipNight);
    }
}

// Truck actions

void MapMenuHandler::OnTruckCardClick(MapTruckCard& card) {
    Truck* truck = card.GetTruck();
    const auto& menus = MenuManager::Instance();
    if (!truck || !menus) {
        return;
    }
    const auto& trucks = TrucksManager::Instance();
    const auto* data = trucks ? trucks->GetTruckData(*truck) : nullptr;
    const std::string name = data ? Localize(data->LocalizationID()) : truck->Owner().Name();
    if (truck->Locked()) {
        if (const auto& map = MapManager::Instance()) {
            map->SetCameraTargetWorldPosition(truck->Owner().Position());
        }
        menus->ShowMessageOk(Format(Localize("game_cant_drive_locked"), name) + "\n" +
                             Localize("game_cant_drive_unlock"));
        return;
    }
    if (truck->Active()) {
        return;
    }
    if (!card.IsRecallable() || !IsSinglePlayerLevel()) {
        SwitchTo(*truck);
        return;
    }
    ShowRecallPrompt(*truck);
}

void MapMenuHandler::ShowRecallPrompt(Truck& truck) {
    const auto& menus = MenuManager::Instance();
    const auto& trucks = TrucksManager::Instance();
    const auto* data = trucks ? trucks->GetTruckData(truck) : nullptr;
    const std::string name = data ? Localize(data->LocalizationID()) : truck.Owner().Name();
    if (Truck* active = Physics::Trucks::FindActiveTruck()) {
        recallPin.SetNew(active->BoundWrapper().Entity(), Vec3(recallPlantExtent));
        isRecallPinned = true;
        isRecallPromptShown = false;
    }
    Ref<Truck> recalled = &truck;
    menus->ShowMessage(
        Format(Localize("game_recall_prompt"), name), Localize("game_recall_truck"),
        [this, recalled] {
            ReleaseRecallPin();
            if (recalled) {
                Recall(*recalled);
            }
        },
        Localize("game_advanced_change_truck"),
        [this, recalled] {
            ReleaseRecallPin();
            if (recalled) {
                SwitchTo(*recalled);
            }
        },
        [this] { ReleaseRecallPin(); });
}

void MapMenuHandler::ReleaseRecallPin() {
    if (isRecallPinned) {
        recallPin.Dispose();
        isRecallPinned = false;
        isRecallPromptShown = false;
    }
}

void MapMenuHandler::SwitchTo(Truck& truck) {
    HideMap();
    if (const auto& hud = GameHud::Instance()) {
        hud->SetAvailableLocatorMenuName("");
    }
    if (const auto& trucks = TrucksManager::Instance()) {
        trucks->SetActiveTruck(&truck);
    }
}

void MapMenuHandler::Recall(Truck& truck) {
    HideMap();
    Truck* active = Physics::Trucks::FindActiveTruck();
    if (!active) {
        return;
    }
    if (!Physics::Trucks::TruckTools::MoveTruckInBox(truck, active->Owner(), recallBoxSize, true, false)) {
        ShowBlockedWarning(active->Owner().Position());
        return;
    }
    if (const auto& hud = GameHud::Instance()) {
        hud->SetAvailableLocatorMenuName("");
    }
    if (const auto& trucks = TrucksManager::Instance()) {
        trucks->SetActiveTruck(&truck);
    }
    if (const auto& hud = GameHud::Instance()) {
        hud->OnIgnitionBtnHandler();
    }
}

void MapMenuHandler::OnRecoveryInGarage() {
    if (const auto& menus = MenuManager::Instance()) {
        menus->ShowMessageYesNo(Localize("game_rescue_prompt"), [this] { Recover(); });
    }
}

void MapMenuHandler::Recover() {
    Truck* truck = Physics::Trucks::FindActiveTruck();
    const auto& level = Level::LevelManager::Instance();
    if (!truck || !level) {
        return;
    }
    const Vec3 from = truck->Owner().Position();
    Level::Locator::Garage* nearest = nullptr;
    float nearestDistance = infinity;
    for (auto* garage :
         Level::Locator::LocatorsOf<Level::Locator::Garage>(level->Locators(), Level::Locator::Type::Garage)) {
        const float distance = glm::dot(garage->Owner().Position() - from, garage->Owner().Position() - from);
        if (!garage->IsLocked() && garage->Box() && distance < nearestDistance) {
            nearest = garage;
            nearestDistance = distance;
        }
    }
    if (!nearest) {
        return;
    }
    const BoxCollider& box = *nearest->Box();
    if (Physics::Trucks::TruckTools::MoveTruckRotated90InBox(*truck, box.Owner(), box.Size(), true)) {
        truck->ChassisReset().ResetToStart();
        auto* singlePlayer = dynamic_cast<Level::SinglePlayerConfiguration*>(Level::CurrentLevel());
        if (singlePlayer && !singlePlayer->MainObjectives().IsAllCompleted()) {
            auto& state = singlePlayer->SingleState();
            state.SetNumTimesRescued(state.NumTimesRescued() + 1);
        }
    } else {
        ShowBlockedWarning(from);
    }
    HideMap();
    if (const auto& hud = GameHud::Instance()) {
        hud->ResetWinchState(true);
    }
}

void MapMenuHandler::OnSkipNight() {
    const auto& menus = MenuManager::Instance();
    const auto& clock = DayTime::DayTimeManager::Instance();
    Truck* truck = Physics::Trucks::FindActiveTruck();
    if (!menus || !clock || !truck) {
        return;
    }
    const float hours = HoursToMorning(clock->DayTime());
    const float fuel = truck->EngineTorque() * 0.00006f * hours;
    const float wholeHours = std::trunc(hours);
    const std::string text = Format(Localize("game_skip_time_prompt"), static_cast<int>(wholeHours),
                                    static_cast<int>(std::trunc((hours - wholeHours) * 60.0f))) +
                             "\n" +
                             Format(Localize("game_skip_time_fuel"), std::max(1, static_cast<int>(std::trunc(fuel))));
    Ref<Truck> skipping = truck;
    menus->ShowMessageYesNo(text, [skipping, fuel] {
        HideMap();
        if (skipping) {
            skipping->Fuel().SetCurrent(skipping->Fuel().Current() - fuel);
        }
        if (const auto& trucks = TrucksManager::Instance()) {
            for (const auto& each : trucks->Trucks()) {
                if (each) {
                    each->EnableEngine(false, false);
                }
            }
        }
        if (const auto& time = DayTime::DayTimeManager::Instance()) {
            time->SetDayTime(6.0f);
        }
    });
}

}  // namespace Korvane::Gui
