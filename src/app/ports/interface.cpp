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
    ShowOverLevel("MapMenu");
}

void ShowPauseMenu() {
    if (const auto& pause = GameMenuHandler::Instance()) {
        pause->OnMenuShown();
    }
}


// Trucks carry no add-ons and tow no trailers yet: these answer for a bare truck until they do.

std::vector<PlacedAddon> PlacedAddons(const Physics::Trucks::Truck& /*truck*/) {
    return {};
}

int AddonRepair(const Engine::Object& /*addon*/) {
    return 0;
}

void SetAddonRepair(Engine::Object& /*addon*/, int /*points*/) {}

float AddonFuel(const Engine::Object& /*addon*/) {
    return 0.0f;
}

void SetAddonFuel(Engine::Object& /*addon*/, float /*litres*/) {}

void ShowCraneControl(Engine::Object& /*addon*/) {}

ActiveTrailer ActiveTrailerOf(const Physics::Trucks::Truck& /*truck*/) {
    return {};
}

void PackCart(Physics::Trucks::Truck& /*truck*/, bool /*pack*/) {}

void DetachTrailer(Physics::Trucks::Truck& /*truck*/) {}

bool IsAttachPointNear(const Physics::Trucks::Truck& /*truck*/) {
    return false;
}

void ActivateNearestAttachZone(Physics::Trucks::Truck& /*truck*/) {}

Engine::Vec3 HitchPointFor(const Physics::Trucks::Truck& /*truck*/, const Engine::Object& /*trailer*/) {
    return {};
}

Engine::Vec3 TrailerAttachFramePosition(const Engine::Object& trailer) {
    return trailer.Position();
}

bool IsHeavyTrailer(const Engine::Object& /*trailer*/) {
    return false;
}

float TrailerShowDistance() {
    return 0.0f;
}

float TrailerAttachDistance() {
    return 0.0f;
}

Engine::Object* TrailerAttachBody(Physics::Trucks::Truck& /*truck*/) {
    return nullptr;
}

void SetHitchCircleHeavy(Engine::Object& /*circle*/, bool /*isHeavy*/) {}

void AttachTrailerToTruck(Engine::Object& /*trailer*/, Physics::Trucks::Truck& /*truck*/) {}

void StartWinchPullTracking() {}

}  // namespace Korvane::Gui::Ports
