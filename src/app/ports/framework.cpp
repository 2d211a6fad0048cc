/*
 * Connects the framework's ports to the game's hotkeys, menus, privacy policy and terrain by
 * forwarding to their managers. The queries and `CloseMenu` accept that a manager is absent, while
 * the functions that show a menu or a message need the menu manager to exist.
 */
#include "framework/ports.h"
#include "framework/shell/startup/privacy_policy.h"
#include "interface/hotkeys/hotkey_manager.h"
#include "interface/menus/menu_manager.h"
#include "terrain/world/terrain_world.h"

namespace Vek::Ports {

using Korvane::Gui::HotkeyManager;
using Korvane::Gui::MenuManager;

std::optional<Services::InputBinding> FindHotkeyBinding(std::string_view gameName) {
    // No manager and no entry under that name both end as a null entry, and so as an empty result.
    const auto* entry = HotkeyManager::Instance() ? HotkeyManager::Instance()->GetBinding(gameName) : nullptr;
    return entry ? std::optional(entry->Binding()) : std::nullopt;
}

void ShowMessageOk(const std::string& message, const Engine::Handler<>& okHandler, const std::string& caption) {
    MenuManager::Instance()->ShowMessageOk(message, okHandler, caption);
}

void ShowMessage(const std::string& message, const MessageButton& first, const MessageButton& second,
                 const std::string& caption) {
    MenuManager::Instance()->ShowMessage(message, first.text, first.handler, second.text, second.handler, {}, caption);
}

void ShowMenu(std::string_view menuName) {
    MenuManager::Instance()->Show(std::string(menuName));
}

void CloseMenu(std::string_view menuName) {
    if (MenuManager::Instance()) {
        MenuManager::Instance()->Close(std::string(menuName));
    }
}

Engine::Event<const std::string&>* OnMenuClosed() {
    // Points into the menu manager, so it must not be used after that manager is gone.
    return MenuManager::Instance() ? &MenuManager::Instance()->OnClosed : nullptr;
}

bool IsPrivacyPolicyShowed() {
    return Korvane::PrivacyPolicyTools::IsShowed();
}

float WaterHeight(Engine::Vec2 point) {
    const auto& terrain = Korvane::GameTerrain::TerrainWorld::Instance();
    // With no terrain the water lies at the lowest float, so a test for a point being below the
    // surface fails at ordinary heights; 0 would flood whatever lies under zero.
    return terrain ? terrain->GetWaterHeight(point) : Engine::lowestFloat;
}

}  // namespace Vek::Ports
