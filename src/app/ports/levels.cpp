#include "engine/render/scene/camera.h"
#include "frontend/map/map_manager.h"
#include "interface/functions/additional_functions_menu_handler.h"
#include "interface/hud/game_hud.h"
#include "interface/hud/hints.h"
#include "interface/hud/notifications.h"
#include "interface/menus/menu_manager.h"
#include "interface/stations/garage_menu_handler.h"
#include "interface/stations/log_kiosk_menu_handler.h"
#include "interface/stations/lumber_mill_menu_handler.h"
#include "levels/locators/attached_log_kiosk.h"
#include "levels/locators/garage.h"
#include "levels/locators/lumber_mill.h"
#include "levels/ports.h"
#include "tutorial/controller/tutorial_manager.h"

namespace Korvane::Level::Ports {

void ShowMenu(std::string_view name) {
    const auto& menus = Gui::MenuManager::Instance();
    if (menus && menus->GetMenu(std::string(name))) {
        menus->Show(std::string(name));
    }
}

bool IsMenuShowing() {
    const auto& menus = Gui::MenuManager::Instance();
    return menus && menus->IsMenuShowing();
}

bool IsMenuShowing(std::string_view name) {
    const auto& menus = Gui::MenuManager::Instance();
    return menus && menus->IsMenuShowing(name);
}

void CloseAllMenus() {
    if (const auto& menus = Gui::MenuManager::Instance()) {
        menus->CloseAll();
    }
}

void CloseMenu(std::string_view name) {
    if (const auto& menus = Gui::MenuManager::Instance()) {
        menus->Close(std::string(name));
    }
}

std::string AvailableLocatorMenuName() {
    const auto& hud = Gui::GameHud::Instance();
    return hud ? hud->AvailableLocatorMenuName() : "";
}

void SetAvailableLocatorMenuName(const std::string& name) {
    if (const auto& hud = Gui::GameHud::Instance()) {
        hud->SetAvailableLocatorMenuName(name);
    }
}

void ShowLocatorMenu() {
    if (const auto& hud = Gui::GameHud::Instance()) {
        hud->OnShowLocatorMenuHandler();
    }
}

void HideLocatorMenu(std::string_view name) {
    const auto& hud = Gui::GameHud::Instance();
    const auto& menus = Gui::MenuManager::Instance();
    if (!hud || !menus) {
        return;
    }
    hud->Show();
    hud->SetActiveMapAndAddFuncBtn(true);
    menus->Hide(std::string(name));
    hud->OnHideLocatorMenuHandler();
}

void ShowQueuedMessageAt(const std::string& text, const Engine::Vec3& position) {
    Gui::GameNotificationsManager::ShowMessageNotification(text, position, Engine::Camera::Main(), true);
}

void ShowMessageAt(const std::string& text, const Engine::Vec3& position) {
    Gui::GameNotificationsManager::ShowMessageNotification(text, position, Engine::Camera::Main(), false);
}

void ShowQueuedInfo(const std::string& text) {
    Gui::GameNotificationsManager::ShowInfoNotification(text, {}, true);
}

void ShowQueuedInfo(const std::string& text, const std::shared_ptr<Engine::AudioClip>& clip) {
    Gui::GameNotificationsManager::ShowInfoNotification(text, clip, true);
}

void ShowWarningAt(const std::string& text, const Engine::Vec3& position) {
    Gui::GameNotificationsManager::ShowWarningNotification(text, position, Engine::Camera::Main(), false);
}

void SetLumberMillMenuObjective(const MainSubObjective& objective) {
    if (const auto& menus = Gui::MenuManager::Instance()) {
        if (auto* handler =
                menus->GetMenuHandler<Gui::LumberMillMenuHandler>(Locator::LumberMill::lumberMillMenuName)) {
            handler->SetObjective(objective);
        }
    }
}

void SetGarageMenuObjective(const BonusSubObjective& objective) {
    if (const auto& menus = Gui::MenuManager::Instance()) {
        if (auto* handler = menus->GetMenuHandler<Gui::GarageMenuHandler>(Locator::Garage::garageMenuName)) {
            handler->SetObjective(objective);
        }
    }
}

void SetLogKioskMenuKiosk(Locator::AttachedLogKiosk* kiosk) {
    Gui::LogKioskMenuHandler::AttachedLogKiosk() = kiosk;
}

void UncloakMap(const Engine::Vec2& point, float radius) {
    if (const auto& map = Gui::MapManager::Instance()) {
        map->Uncloak(point.x, point.y, radius);
    }
}

bool IsMapUncloaked(const Engine::Vec2& point) {
    const auto& map = Gui::MapManager::Instance();
    return map && map->IsUncloaked(point.x, point.y);
}

void ResetWinchState(bool callHandler) {
    if (const auto& hud = Gui::GameHud::Instance()) {
        hud->ResetWinchState(callHandler);
    }
}

void ForbidTruckChange() {
    Gui::AdditionalFunctionsMenuHandler::truckCanBeChanged = false;
}

Level::Ports::HintHandle ShowStaticHint(const std::string& text) {
    return Gui::HintsManager::Instance().ShowStaticHint(text);
}

void RemoveHint(const HintHandle& hint) {
    if (hint) {
        Gui::HintsManager::Instance().RemoveHint(
            std::const_pointer_cast<Gui::Hint>(std::static_pointer_cast<const Gui::Hint>(hint)));
    }
}

void ShowTutorialWarning() {
    if (const auto& tutorial = Tutorial::TutorialManager::Instance()) {
        tutorial->ShowWarningMessage();
    }
}

void HideTutorialWarning() {
    if (const auto& tutorial = Tutorial::TutorialManager::Instance()) {
        tutorial->HideWarningMessage();
    }
}

// The achievements have no manager in the level yet.
void SetLogStationNearby(bool) {}
void SetLumberMillNearby(bool) {}
void ReportLumberMillCompleted(int) {}

void ReportLevelStart(std::string_view) {}

}  // namespace Korvane::Level::Ports
