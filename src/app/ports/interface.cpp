#include "frontend/map/map_manager.h"
#include "frontend/menus/game_menu_handler.h"
#include "interface/hud/game_hud.h"
#include "interface/menus/menu_manager.h"
#include "interface/ports.h"
#include "levels/core/level_manager.h"
#include "trucks/trailers/cart_pack_handler.h"
#include "trucks/trailers/trailer_circle_overlay.h"
#include "trucks/trailers/trailers_manager.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Gui::Ports {

using Physics::Trucks::CartPackHandler;
using Physics::Trucks::TrailerCircleOverlay;
using Physics::Trucks::TrailersManager;
using Physics::Trucks::TruckTrailer;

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

/// The trailer that a hitching marker names by its object.
TruckTrailer& TrailerOf(const Engine::Object& trailer) {
    auto* found = trailer.Get<TruckTrailer>();
    if (!found) {
        throw Engine::Error("{} is not a trailer", trailer.Name());
    }
    return *found;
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

// Trucks carry no add-ons yet: these answer for a bare truck until they do.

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

// The trailer and hitching

ActiveTrailer ActiveTrailerOf(const Physics::Trucks::Truck& truck) {
    const TruckTrailer* trailer = truck.GetActiveTrailer();
    if (!trailer) {
        return {};
    }
    const bool isCart = trailer->Owner().Get<CartPackHandler>() != nullptr;
    return {.kind = isCart ? TrailerKind::LogCart : TrailerKind::Plain, .isPacked = trailer->CartIsPacked()};
}

void PackCart(Physics::Trucks::Truck& truck, bool pack) {
    TruckTrailer* trailer = truck.GetActiveTrailer();
    CartPackHandler* handler = trailer ? trailer->Owner().Get<CartPackHandler>() : nullptr;
    if (!handler) {
        return;
    }
    if (pack) {
        handler->Pack();
    } else {
        handler->Unpack();
    }
}

void DetachTrailer(Physics::Trucks::Truck& truck) {
    truck.DetachTrailer();
}

bool IsAttachPointNear(const Physics::Trucks::Truck& truck) {
    const auto& manager = TrailersManager::Instance();
    return manager && manager->IsAttachPointNear(truck);
}

void ActivateNearestAttachZone(Physics::Trucks::Truck& truck) {
    if (const auto& manager = TrailersManager::Instance()) {
        manager->ActivateNearestAttachZone(truck);
    }
}

Engine::Vec3 HitchPointFor(const Physics::Trucks::Truck& truck, const Engine::Object& trailer) {
    return TrailersManager::HitchWorldPoint(truck, IsHeavyTrailer(trailer));
}

Engine::Vec3 TrailerAttachFramePosition(const Engine::Object& trailer) {
    return TrailerOf(trailer).AttachFrameWorldPosition();
}

bool IsHeavyTrailer(const Engine::Object& trailer) {
    return TrailerOf(trailer).IsHeavy();
}

float TrailerShowDistance() {
    const auto& manager = TrailersManager::Instance();
    return manager ? manager->ShowDistance() : 0.0f;
}

float TrailerAttachDistance() {
    const auto& manager = TrailersManager::Instance();
    return manager ? manager->AttachDistance() : 0.0f;
}

Engine::Object* TrailerAttachBody(Physics::Trucks::Truck& truck) {
    Engine::RigidBody* body = truck.TrailerAttachBody();
    return body ? &body->Owner() : nullptr;
}

void SetHitchCircleHeavy(Engine::Object& circle, bool isHeavy) {
    if (auto* ring = circle.Get<TrailerCircleOverlay>()) {
        ring->SetIsHeavy(isHeavy);
    }
}

void AttachTrailerToTruck(Engine::Object& trailer, Physics::Trucks::Truck& truck) {
    if (const auto& manager = TrailersManager::Instance()) {
        manager->AttachTrailerToTruck(TrailerOf(trailer), truck, true);
    }
}

// Loads of logs, bare until add-ons come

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

Engine::Object* ActiveTrailerObject(const Physics::Trucks::Truck& truck) {
    TruckTrailer* trailer = truck.GetActiveTrailer();
    return trailer ? &trailer->Owner() : nullptr;
}

void StartWinchPullTracking() {}

}  // namespace Korvane::Gui::Ports
