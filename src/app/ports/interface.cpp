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

LogsLoadInfo GetLoadStatusInfo(const Engine::Object& /*bundle*/) {
    return {};
}

bool IsCorrectPositionForLoad(const Engine::Object& /*bundle*/) {
    return false;
}

int RemainedPositionedManualLogs(const Engine::Object& /*bundle*/) {
    return 0;
}

std::string RequiredTrailerNameID(const Engine::Object& /*bundle*/, const Physics::Trucks::Truck* /*truck*/) {
    return "";
}

Engine::Object* FindNearestLoadArea(const Engine::Object& /*bundle*/, bool /*isTruckAreas*/) {
    return nullptr;
}

Engine::Object* CheckPointArea(const Engine::Object& /*bundle*/, int /*checkPoint*/) {
    return nullptr;
}

bool IsCheckPointIncluded(const Engine::Object& /*area*/, const Engine::Object& /*bundle*/, int /*checkPoint*/) {
    return false;
}

Engine::Object* PairArea(Engine::Object& /*area*/) {
    return nullptr;
}

void SetLoadAreaCorrectness(Engine::Object& /*area*/, bool /*isCorrect*/) {}

void FlashLoadArea(Engine::Object& /*area*/) {}

bool IsTrailerArea(const Engine::Object& /*area*/) {
    return false;
}

void LoadLogsInto(Engine::Object& /*area*/) {}

Engine::Object* ActiveTrailerObject(const Physics::Trucks::Truck& /*truck*/) {
    return nullptr;
}

void StartWinchPullTracking() {}

}  // namespace Korvane::Gui::Ports
