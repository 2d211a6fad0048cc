#include "frontend/map/map_manager.h"
#include "frontend/menus/game_menu_handler.h"
#include "interface/hud/game_hud.h"
#include "interface/menus/menu_manager.h"
#include "interface/ports.h"
#include "levels/core/level_manager.h"

namespace Korvane::Gui::Ports {

namespace {

/// Hides the HUD under a menu that covers the level, when the scene has that menu.
void ShowOverLevel(const std::string& name) {
    const auto& menus = MenuManager::Instance();
    if (!menus || !menus->GetMenu(name)) {
        return;
    }
    if (const auto& hud = GameHud::Instance()) {
        hud->Hide();
    }
    menus->Show(name);
}

}  // namespace

bool IsTutorialLevel() {
    return Level::IsCurrentLevelMode(Level::LevelMode::Tutorial);
}

bool IsChallengeLevel() {
    return Level::IsCurrentLevelMode(Level::LevelMode::Challenge);
}

bool IsHardLevel() {
    return Level::IsCurrentLevelHard();
}

void ShowMap() {
    if (const auto& map = MapManager::Instance()) {
        map->Show();
    } else {
        ShowOverLevel("MapMenu");
    }
}

void ShowPauseMenu() {
    if (const auto& pause = GameMenuHandler::Instance()) {
        pause->OnMenuShown();
    }
}

}  // namespace Korvane::Gui::Ports
