#include "interface/hud/game_hud.h"
#include "interface/menus/menu_manager.h"
#include "interface/ports.h"

namespace Korvane::Gui::Ports {

namespace {

/// Shows a menu that the scene has, and says whether it has it.
bool ShowIfPresent(const std::string& name) {
    const auto& menus = MenuManager::Instance();
    if (!menus || !menus->GetMenu(name)) {
        return false;
    }
    menus->Show(name);
    return true;
}

}  // namespace

bool IsTutorialLevel() {
    return false;
}

bool IsChallengeLevel() {
    return false;
}

bool IsHardLevel() {
    return false;
}

void ShowMap() {
    const auto& menus = MenuManager::Instance();
    if (menus && menus->GetMenu("MapMenu")) {
        if (const auto& hud = GameHud::Instance()) {
            hud->Hide();
        }
        ShowIfPresent("MapMenu");
    }
}

void ShowPauseMenu() {
    const auto& menus = MenuManager::Instance();
    if (menus && menus->GetMenu("GameMenu")) {
        if (const auto& hud = GameHud::Instance()) {
            hud->Hide();
        }
        ShowIfPresent("GameMenu");
    }
}

}  // namespace Korvane::Gui::Ports
