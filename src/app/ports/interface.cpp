/*
 * Answers the interface's questions about trucks, trailers and loads of logs, and passes its
 * orders on to the code that carries them out. The interface names things by their
 * `Engine::Object`; the functions here find the needed component on that object at the time of the
 * call and give back objects or plain values. A missing manager or component usually gives a
 * neutral answer such as null, 0 or false, so a button can ask at any moment. The trailer lookups
 * used for hitching are stricter and throw when the object is not a trailer.
 */
#include "frontend/map/map_manager.h"
#include "frontend/menus/game_menu_handler.h"
#include "interface/hud/game_hud.h"
#include "interface/menus/menu_manager.h"
#include "interface/ports.h"
#include "levels/core/level_manager.h"
#include "progress/achievements_manager.h"
#include "trucks/addons/crane.h"
#include "trucks/logs/load_area.h"
#include "trucks/logs/load_check_point.h"
#include "trucks/logs/manual_logs.h"
#include "trucks/trailers/cart_pack_handler.h"
#include "trucks/trailers/trailer_circle_overlay.h"
#include "trucks/trailers/trailers_manager.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Gui::Ports {

using Physics::Trucks::CartPackHandler;
using Physics::Trucks::Crane;
using Physics::Trucks::LoadArea;
using Physics::Trucks::LoadCheckPoint;
using Physics::Trucks::ManualLogs;
using Physics::Trucks::TrailerCircleOverlay;
using Physics::Trucks::TrailersManager;
using Physics::Trucks::TruckAddon;
using Physics::Trucks::TruckTrailer;

namespace {

/// Hides the HUD under a menu that covers the level, when the scene has that menu.
void ShowOverLevel(const std::string& name) {
    const auto& menus = MenuManager::Instance();
    // Tested before the HUD is hidden: otherwise a scene without this menu would leave the player
    // with neither the menu nor the HUD.
    if (!menus || !menus->GetMenu(name)) {
        return;
    }
    if (const auto& hud = GameHud::Instance()) {
        hud->Hide();
    }
    menus->Show(name);
}

/// The crane's kind as the truck functions menu knows it.
CraneType CraneTypeOf(Crane::CraneType type) {
    // The switch has no default, so a compiler can warn when a new kind lacks a case. A value
    // outside the enumeration leaves the switch and becomes `None`.
    switch (type) {
        case Crane::CraneType::FULL:
            return CraneType::Full;
        case Crane::CraneType::LOADER:
            return CraneType::Loader;
        case Crane::CraneType::SKIDDER_CRANE:
            return CraneType::SkidderCrane;
        case Crane::CraneType::SKIDDER_BLADE:
            return CraneType::SkidderBlade;
        case Crane::CraneType::FULL_NO_ANCHORS:
            return CraneType::FullNoAnchors;
    }
    return CraneType::None;
}

/// A button may outlive its bundle's logs, or mark an object that has none: it is then told that nothing lies in place.
const ManualLogs* BundleOf(const Engine::Object& bundle) {
    return bundle.Get<ManualLogs>();
}

/// The bundle's first (1) or second (2) check point; null for another number or a point that is gone.
const LoadCheckPoint* CheckPointOf(const Engine::Object& bundle, int checkPoint) {
    const ManualLogs* logs = BundleOf(bundle);
    if (!logs) {
        return nullptr;
    }
    return checkPoint == 1 ? logs->Point1() : (checkPoint == 2 ? logs->Point2() : nullptr);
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
    // A map manager shows the map in its own way. Without one the plain menu is tried, and if the
    // scene lacks that as well, nothing happens.
    if (const auto& map = MapManager::Instance()) {
        map->Show();
    } else {
        ShowOverLevel("MapMenu");
    }
}

void ShowPauseMenu() {
    // Goes straight to the menu's handler and not through `ShowOverLevel`, so neither the HUD nor
    // the menu manager is touched at this level.
    if (const auto& pause = GameMenuHandler::Instance()) {
        pause->OnMenuShown();
    }
}

// The add-ons of a truck

std::vector<PlacedAddon> PlacedAddons(const Physics::Trucks::Truck& truck) {
    std::vector<PlacedAddon> placed;
    for (const Engine::Ref<TruckAddon>& addon : truck.AddonsManager().PlacedAddons()) {
        // A reference in the truck's list can be empty. Skipping it may make the result shorter,
        // so an index here need not match one in the truck's list.
        if (!addon) {
            continue;
        }
        const Physics::Trucks::TruckAddonData& data = addon->GetAddonData();
        // The kind comes from the `Crane` component but `isCrane` from the add-on's data. An
        // add-on whose data says crane and whose object has no such component is therefore listed
        // with `isCrane` true and the kind `None`.
        const Crane* crane = addon->Owner().Get<Crane>();
        // The entry points at the live object, so it must not be used once that object is
        // destroyed, and its capacities are those of this moment. The same object is what
        // `AddonRepair`, `SetAddonFuel` and `ShowCraneControl` take.
        placed.push_back({.addon = &addon->Owner(),
                          .repairsCapacity = static_cast<float>(addon->RepairCapacity()),
                          .fuelCapacity = addon->FuelCapacity(),
                          .isCrane = data.IsCrane(),
                          .craneType = crane ? CraneTypeOf(crane->Type()) : CraneType::None,
                          .isHasPlacedLog = addon->IsHasPlacedLog(),
                          .isCartPackHandler = addon->Owner().Get<CartPackHandler>() != nullptr,
                          .localizationID = data.LocalizationID()});
    }
    return placed;
}

int AddonRepair(const Engine::Object& addon) {
    const auto* fitted = addon.Get<TruckAddon>();
    // An object that is not an add-on also reads as 0, so the caller cannot tell it from an add-on
    // with no repair points left.
    return fitted ? fitted->Repair() : 0;
}

void SetAddonRepair(Engine::Object& addon, int points) {
    if (auto* fitted = addon.Get<TruckAddon>()) {
        // The points are handed on as given: no limit to the add-on's capacity is applied at this
        // step, nor to the litres in `SetAddonFuel`.
        fitted->SetRepair(points);
    }
}

float AddonFuel(const Engine::Object& addon) {
    const auto* fitted = addon.Get<TruckAddon>();
    return fitted ? fitted->Fuel() : 0.0f;
}

void SetAddonFuel(Engine::Object& addon, float litres) {
    if (auto* fitted = addon.Get<TruckAddon>()) {
        fitted->SetFuel(litres);
    }
}

void ShowCraneControl(Engine::Object& addon) {
    if (const auto& hud = GameHud::Instance()) {
        hud->ShowCraneControl(addon);
    }
}

// The trailer and hitching

ActiveTrailer ActiveTrailerOf(const Physics::Trucks::Truck& truck) {
    const TruckTrailer* trailer = truck.GetActiveTrailer();
    // Having no trailer is normal and gives a default-made `ActiveTrailer`.
    if (!trailer) {
        return {};
    }
    // A trailer is a log cart if its object carries a `CartPackHandler`. `PackCart` looks for the
    // same component, so the answer `LogCart` means that it has something to act on.
    const bool isCart = trailer->Owner().Get<CartPackHandler>() != nullptr;
    return {.kind = isCart ? TrailerKind::LogCart : TrailerKind::Plain, .isPacked = trailer->CartIsPacked()};
}

void PackCart(Physics::Trucks::Truck& truck, bool pack) {
    TruckTrailer* trailer = truck.GetActiveTrailer();
    // A missing trailer becomes a missing handler, so the one test below covers both a truck that
    // pulls nothing and a trailer that cannot be packed.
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
    // The point on the truck depends on whether the trailer is heavy, so the trailer is looked up
    // first, and an object that is not one throws. No manager is needed, as the calculation is a
    // static function.
    return TrailersManager::HitchWorldPoint(truck, IsHeavyTrailer(trailer));
}

Engine::Vec3 TrailerAttachFramePosition(const Engine::Object& trailer) {
    return TrailerOf(trailer).AttachFrameWorldPosition();
}

bool IsHeavyTrailer(const Engine::Object& trailer) {
    return TrailerOf(trailer).IsHeavy();
}

// Without a manager this distance and the one for attaching are both 0, so a test for a trailer
// being nearer than that fails.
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
    // The interface gets the object that carries the body, or null if the truck has no body to
    // hitch to.
    return body ? &body->Owner() : nullptr;
}

void SetHitchCircleHeavy(Engine::Object& circle, bool isHeavy) {
    if (auto* ring = circle.Get<TrailerCircleOverlay>()) {
        ring->SetIsHeavy(isHeavy);
    }
}

void AttachTrailerToTruck(Engine::Object& trailer, Physics::Trucks::Truck& truck) {
    if (const auto& manager = TrailersManager::Instance()) {
        // Resolved before attaching, so a wrong object throws while the truck is still unchanged.
        // Without a manager the object is not looked at, and nothing is thrown.
        TruckTrailer& attached = TrailerOf(trailer);
        manager->AttachTrailerToTruck(attached, truck, true);
        // Achievements count a trailer through its add-on, and they hear of it after the attach
        // call has returned. Their absence does not stop the hitching.
        if (const auto& achievements = Achievements::AchievementsManager::Instance()) {
            achievements->OnAddonChanged(attached.Addon(), true);
        }
    }
}

// Loads of logs

LogsLoadInfo GetLoadStatusInfo(const Engine::Object& bundle) {
    const ManualLogs* logs = BundleOf(bundle);
    if (!logs) {
        return {};
    }
    const ManualLogs::LoadStatusInfo info = logs->GetLoadStatusInfo();
    // The status crosses by its number, unlike the crane's kind, which is mapped name by name.
    // `LogsLoadStatus` must therefore keep the same values as the enumeration in `ManualLogs`.
    return {.status = static_cast<LogsLoadStatus>(info.status), .isTruckAreas = info.useActiveTruck};
}

bool IsCorrectPositionForLoad(const Engine::Object& bundle) {
    const ManualLogs* logs = BundleOf(bundle);
    // A bundle whose logs are gone is not in position, so a button that outlives them reads as
    // unavailable and does not fail.
    return logs && logs->IsCorrectPositionForLoad();
}

int RemainedPositionedManualLogs(const Engine::Object& bundle) {
    const ManualLogs* logs = BundleOf(bundle);
    return logs ? logs->RemainedPositionedManualLogs() : 0;
}

std::string RequiredTrailerNameID(const Engine::Object& bundle, const Physics::Trucks::Truck* truck) {
    const ManualLogs* logs = BundleOf(bundle);
    // The required trailer may come back as something other than a `TruckAddon`. The cast then
    // gives null, just as it does when no trailer is found, and the name is empty in both cases.
    const auto* trailer = logs ? dynamic_cast<const TruckAddon*>(logs->FindRequiredTrailer(truck)) : nullptr;
    return trailer ? trailer->GetAddonData().LocalizationID() : "";
}

Engine::Object* FindNearestLoadArea(const Engine::Object& bundle, bool isTruckAreas) {
    const ManualLogs* logs = BundleOf(bundle);
    LoadArea* area = logs ? logs->FindNearestLoadArea(isTruckAreas) : nullptr;
    return area ? &area->Owner() : nullptr;
}

Engine::Object* CheckPointArea(const Engine::Object& bundle, int checkPoint) {
    const LoadCheckPoint* point = CheckPointOf(bundle, checkPoint);
    // The logs, the point or its area may be missing, and a check point number other than 1 or 2
    // has no point; the result is null in all these cases.
    LoadArea* area = point ? point->GetLoadArea() : nullptr;
    return area ? &area->Owner() : nullptr;
}

bool IsCheckPointIncluded(const Engine::Object& area, const Engine::Object& bundle, int checkPoint) {
    const LoadCheckPoint* point = CheckPointOf(bundle, checkPoint);
    const auto* found = area.Get<LoadArea>();
    // The area and the bundle come from the caller separately, so both are looked up and a missing
    // one counts as not included.
    return point && found && found->IsPointIncluded(*point);
}

Engine::Object* PairArea(Engine::Object& area) {
    auto* found = area.Get<LoadArea>();
    LoadArea* pair = found ? found->PairArea() : nullptr;
    return pair ? &pair->Owner() : nullptr;
}

void SetLoadAreaCorrectness(Engine::Object& area, bool isCorrect) {
    if (auto* found = area.Get<LoadArea>()) {
        found->SetCorrectnessStatus(isCorrect);
    }
}

void FlashLoadArea(Engine::Object& area) {
    if (auto* found = area.Get<LoadArea>()) {
        found->Show();
    }
}

bool IsTrailerArea(const Engine::Object& area) {
    const auto* found = area.Get<LoadArea>();
    // An area may have no owning add-on, and it then counts as not belonging to a trailer.
    return found && found->OwnerAddon() && found->OwnerAddon()->IsTrailer();
}

void LoadLogsInto(Engine::Object& area) {
    if (auto* found = area.Get<LoadArea>()) {
        // The position is not tested at this step; `IsCorrectPositionForLoad` answers that
        // separately.
        found->InstaniateLogs();
    }
}

Engine::Object* ActiveTrailerObject(const Physics::Trucks::Truck& truck) {
    TruckTrailer* trailer = truck.GetActiveTrailer();
    // A const truck still gives out a trailer object that the caller may change.
    return trailer ? &trailer->Owner() : nullptr;
}

void StartWinchPullTracking() {
    if (const auto& achievements = Achievements::AchievementsManager::Instance()) {
        // Starts the tracking of this one achievement. Nothing here ends it, so the end is up to
        // the achievements' own code.
        achievements->StartAchievementTracking(Achievements::AchievementType::DAVID);
    }
}

}  // namespace Korvane::Gui::Ports
