/*
 * Turns the state of the driven truck and the level into texts and marked locator types, then
 * swaps them in for the ones shown before. AdviseActiveTruck works the advice out without touching
 * the component, RefreshHint stores and shows it, and OnExpandToggledHandler wraps that refresh in
 * switching the old arrows off and the new ones on. Truck changes, panel toggles, enabling and the
 * first frame all go through that handler.
 */
#include "levels/challenges/map_hints.h"

#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "levels/core/level_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Level::Hints {

using namespace Engine;
using Locator::Type;
using Physics::Trucks::Truck;
using Physics::Trucks::TrucksManager;
using Vek::Services::Localize;
using BonusType = LevelBonusObjectiveConfiguration::ObjectiveType;
using MainType = SinglePlayerConfiguration::MainObjectiveType;

namespace {

/// Deeper water than this, in m, stops a truck.
constexpr float drivableWaterDepth = 2.0f;

// All four checks must pass. The depth limit is inclusive, so a reading of exactly 2.0 still lets
// the truck drive, and without a terrain the reading stays 0 and passes.
bool CanDrive(const Truck& truck) {
    float water = 0.0f;
    if (const auto& terrain = GameTerrain::TerrainWorld::Instance()) {
        const Vec3 at = truck.Owner().Position();
        water = terrain->GetWaterLevel({at.x, at.z});
    }
    return !truck.DamageData().IsFull() && !truck.Fuel().IsEmpty() && !truck.DamageData().Rollover() &&
           water <= drivableWaterDepth;
}

/// What the driven truck's add-ons give to go on.
struct Cargo {
    bool hasCarrier = false;
    bool hasEmptyCarrier = false;
    bool hasLoadedCarrier = false;
    bool hasTank = false;
    bool hasEmptyTank = false;
    bool hasGarageItem = false;
    bool hasEmbedded = false;
    bool hasCrane = false;
};

// Each flag means that at least one add-on fits, so opposite flags can be set together: one loaded
// and one empty carrier give both hasLoadedCarrier and hasEmptyCarrier.
Cargo GatherCargo(const Truck& truck) {
    Cargo cargo;
    for (const auto& addon : truck.AddonsManager().PlacedAddons()) {
        if (!addon) {
            continue;
        }
        const auto areas = addon->LoadAreas();
        const bool isPaired = std::ranges::any_of(areas, [](const auto& area) { return area && area->PairArea(); });
        // A carrier has a non-empty list of available logs and at least one load area with a pair
        // area. Null areas are passed over.
        if (!addon->AvailableLogs().empty() && isPaired) {
            cargo.hasCarrier = true;
            (addon->IsHasPlacedLog() ? cargo.hasLoadedCarrier : cargo.hasEmptyCarrier) = true;
        }
        // Fuel is judged just for add-ons with a capacity, or one without a tank could ask for
        // refuelling. One dry tank is enough: tanks holding 0 and 300 set hasEmptyTank.
        if (addon->FuelCapacity() > 0.0f) {
            cargo.hasTank = true;
            cargo.hasEmptyTank |= addon->Fuel() <= 0.0f;
        }
        cargo.hasGarageItem |= addon->GetAddonData().GaragePoints() > 0;
        cargo.hasEmbedded |= addon->IsEmbeddedLogs();
        cargo.hasCrane |= addon->GetAddonData().IsCrane();
    }
    return cargo;
}

void Mark(MapHints::Advice& advice, Type type) {
    if (std::ranges::find(advice.markedTypes, type) == advice.markedTypes.end()) {
        advice.markedTypes.push_back(type);
    }
}

}  // namespace

// Texts are added in the order in which they will be shown. RefreshHint treats nullopt as a reason
// to keep the hints already there, whereas an Advice without texts clears them.
std::optional<MapHints::Advice> AdviseActiveTruck() {
    const auto& manager = TrucksManager::Instance();
    const Truck* truck = manager ? manager->ActiveTruck().Get() : nullptr;
    LevelConfiguration* level = CurrentLevel();
    if (!truck || !level) {
        return std::nullopt;
    }
    const TruckData* data = manager->GetTruckData(*truck);
    const bool isRecallable = data && data->IsRecallable();
    // For any other kind of level the cast gives null and both flags stay false, so its advice
    // includes scavenging.
    const auto* single = dynamic_cast<const SinglePlayerConfiguration*>(level);
    const bool isStationLogs = single && single->MainObjective() == MainType::DeliverFromLogStation;
    const bool isScavengeOnly = single && single->MainObjective() == MainType::DeliverOnlyFromScavenge;
    const auto garages = level->BonusObjectives().GetObjective(BonusType::Garages);
    const bool hasGaragesGoal = garages.IsExist();

    MapHints::Advice advice;
    auto& texts = advice.texts;
    // A truck that cannot go on gets rescue texts and nothing else. markedTypes stays empty, so no
    // arrow is lit after the refresh.
    if (!CanDrive(*truck)) {
        if (!level->IsHard() && hasGaragesGoal &&
            std::ranges::any_of(garages.GetSubObjectives(), [](const auto& sub) { return sub.IsCompleted(); })) {
            texts.push_back(Localize("ui_game_rescue"));
        }
        texts.push_back(Localize("ui_game_hint_switch_rescue"));
        return advice;
    }
    const Cargo cargo = GatherCargo(*truck);
    if (!isStationLogs) {
        texts.push_back(Localize("ui_game_hint_navigation_scavenge_explore"));
        Mark(advice, Type::AttachedLogScavenge);
    }
    if (cargo.hasCrane) {
        texts.push_back(Format(Localize("game_hint_mechanisms"), Localize("ui_advanced_mode")));
    }
    if (cargo.hasEmptyTank) {
        texts.push_back(Format(Localize("ui_game_hint_fuel_addons"), Localize("game_locator_fuel_station")));
        Mark(advice, Type::FuelStation);
    }
    if (hasGaragesGoal && cargo.hasGarageItem) {
        texts.push_back(Format(Localize("ui_game_hint_unlock"), Localize("game_locator_garage")));
        Mark(advice, Type::Garage);
    }
    const auto deliver = [&] {
        texts.push_back(Format(Localize("ui_game_hint_deliver"), Localize("game_locator_lumber_mill")));
        Mark(advice, Type::LumberMill);
    };
    // A recallable truck leaves here with the general, crane, tank and garage texts gathered so
    // far. The loading, installing and recall advice below is for the other trucks.
    if (isRecallable) {
        texts.push_back(Localize("ui_game_hint_explore"));
        if (cargo.hasEmbedded) {
            deliver();
        }
        return advice;
    }
    // Loaded wins over empty: with one carrier of each kind the player is sent to deliver first.
    if (cargo.hasLoadedCarrier) {
        deliver();
    } else if (cargo.hasEmptyCarrier) {
        texts.push_back(Format(Localize("ui_game_hint_load_pack"),
                               Localize(isStationLogs ? "game_locator_logs_kiosk" : "game_locator_logs_scavenge")));
        // A hard level drops the station's text, but the type is still marked below, so the arrow
        // alone points there.
        if (!isScavengeOnly && !level->IsHard()) {
            texts.push_back(Format(Localize("ui_game_hint_load_up"), Localize("game_locator_log_station")));
        }
        if (!isScavengeOnly) {
            Mark(advice, Type::LogStation);
        }
        if (isStationLogs) {
            Mark(advice, Type::AttachedLogKiosk);
        }
    }
    if (hasGaragesGoal && !cargo.hasCarrier && !cargo.hasTank && !cargo.hasGarageItem) {
        texts.push_back(Format(Localize("ui_game_hint_install"), Localize("game_locator_garage")));
        Mark(advice, Type::Garage);
    }
    // The driven truck cannot match here, because a recallable one has already returned. The first
    // match goes in front of the other texts and ends the search, so at most one recall is
    // suggested.
    for (const Ref<Truck>& other : manager->Trucks()) {
        const TruckData* otherData = other ? manager->GetTruckData(*other) : nullptr;
        if (other && !other->Locked() && otherData && otherData->IsRecallable()) {
            texts.insert(texts.begin(), Format(Localize("game_recall_hint"), Localize(otherData->LocalizationID())));
            break;
        }
    }
    return advice;
}

void MapHints::OnEnable() {
    if (LevelManager::Instance() && Ports::HasMap()) {
        OnExpandToggledHandler(Ports::HintsExpanded());
    }
}

void MapHints::OnFirstFrame() {
    if (const auto& manager = TrucksManager::Instance()) {
        manager->OnActiveTruckChanged.Add(this, &MapHints::OnActiveTruckChangedHandler);
    }
    Ports::HintsExpandToggledEvent().Add(this, &MapHints::OnExpandToggledHandler);
    if (LevelManager::Instance()) {
        OnExpandToggledHandler(true);
    }
}

void MapHints::OnDestroy() {
    if (const auto& manager = TrucksManager::Instance()) {
        manager->OnActiveTruckChanged.RemoveOwnedBy(this);
    }
    Ports::HintsExpandToggledEvent().RemoveOwnedBy(this);
}

// With the panel collapsed this just puts the arrows out. The texts stay as they were until
// expanding the panel refreshes them.
void MapHints::OnActiveTruckChangedHandler() {
    OnExpandToggledHandler(Ports::HintsExpanded());
}

// The old arrows must go out before RefreshHint replaces the list that names them. If LogStation
// was marked and now LumberMill is, switching off afterwards would miss LogStation and leave its
// arrow lit.
void MapHints::OnExpandToggledHandler(bool value) {
    Ports::SetMarkersArrowActive(activeMarkerLocatorTypes, false);
    if (value) {
        RefreshHint();
        Ports::SetMarkersArrowActive(activeMarkerLocatorTypes, true);
    }
}

// The advice is worked out before anything is dropped, so without a driven truck or a level the
// old hints, handles and types all remain.
void MapHints::RefreshHint() {
    std::optional<Advice> advice = AdviseActiveTruck();
    if (!advice) {
        return;
    }
    activeMarkerLocatorTypes = std::move(advice->markedTypes);
    for (const Ports::HintHandle& hint : hints) {
        Ports::RemoveHint(hint);
    }
    hints.clear();
    for (const std::string& text : advice->texts) {
        hints.push_back(Ports::ShowStandardHint(text));
    }
}

}  // namespace Korvane::Level::Hints
