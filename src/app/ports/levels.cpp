#include "engine/render/scene/camera.h"
#include "interface/hud/game_hud.h"
#include "interface/hud/hints.h"
#include "interface/hud/notifications.h"
#include "interface/menus/menu_manager.h"
#include "levels/ports.h"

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
    const auto& hud = Gui::GameHud::Instance();
    const auto& menus = Gui::MenuManager::Instance();
    // A station whose menu this scene lacks opens nothing.
    if (hud && menus && menus->GetMenu(hud->AvailableLocatorMenuName())) {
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

// The lumber mill's menu is not in the game yet.
void SetLumberMillMenuObjective(const MainSubObjective&) {}

void ResetWinchState(bool callHandler) {
    if (const auto& hud = Gui::GameHud::Instance()) {
        hud->ResetWinchState(callHandler);
    }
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

// The tutorial is not part of the game yet.
void ShowTutorialWarning() {}
void HideTutorialWarning() {}

// The achievements have no manager in the level yet.
void SetLogStationNearby(bool) {}
void SetLumberMillNearby(bool) {}
void ReportLumberMillCompleted(int) {}

void ReportLevelStart(std::string_view) {}

}  // namespace Korvane::Level::Ports
