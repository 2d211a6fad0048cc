#include "levels/core/level_manager.h"

#include "engine/math/random.h"
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "levels/locators/garage.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Level {

using namespace Engine;
using Physics::Trucks::TrucksManager;
using Vek::Services::ISaveKeys;
using Vek::Services::ServicesManager;
using ObjectiveType = LevelBonusObjectives::ObjectiveType;

namespace {

/// What is left of a fraction 0..1 when the capacity is 0.
float FractionOf(float amount, float capacity) {
    return capacity > 0.0f ? amount / capacity : 0.0f;
}

float GroundHeight(Vec2 place) {
    const auto& terrain = GameTerrain::TerrainWorld::Instance();
    return terrain ? terrain->GetHeightInterpolated(place) : 0.0f;
}

}  // namespace

LevelConfiguration* CurrentLevel() {
    const auto& manager = LevelManager::Instance();
    return manager ? &manager->Configuration() : nullptr;
}

bool IsCurrentLevelMode(LevelMode mode) {
    const LevelConfiguration* level = CurrentLevel();
    return level && level->Mode() == mode;
}

bool IsCurrentLevelHard() {
    const LevelConfiguration* level = CurrentLevel();
    return level && level->IsHard();
}

std::string CurrentSceneName() {
    const LevelConfiguration* level = CurrentLevel();
    return level ? level->SceneName() : std::string();
}

float CurrentPlayTime() {
    LevelConfiguration* level = CurrentLevel();
    return level ? level->Status().Time() : 0.0f;
}

void LevelManager::Describe(Type<LevelManager>& type) {
    type.Field("configuration", &LevelManager::configuration);
}

std::vector<Locator::Base*> LevelManager::Locators() const {
    std::vector<Locator::Base*> live;
    for (const Ref<Locator::Base>& locator : locators) {
        if (locator) {
            live.push_back(locator.Get());
        }
    }
    return live;
}

void LevelManager::OnInit() {
    if (!configuration) {
        throw Error("a level manager needs its level's asset");
    }
    PlaceLocators();
    Vek::Services::ISaveService& store = ServicesManager::Instance()->CloudSave();
    store.OnAfterLoad().Add(this, &LevelManager::OnAfterLoad);
    store.OnBeforeSave().Add(this, &LevelManager::OnBeforeSave);
}

void LevelManager::OnRelease() {
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnAfterLoad().RemoveOwnedBy(this);
        services->CloudSave().OnBeforeSave().RemoveOwnedBy(this);
    }
    configuration->Reset();
}

void LevelManager::PlaceLocators() {
    const Object* source = configuration->LocatorsTemplate();
    if (!source) {
        return;
    }
    const Object& placed = Engine::Instantiate(*source, {&Owner(), source->Position(), source->Rotation()});
    for (Locator::Base* locator : Locator::FindLocators(placed)) {
        locators.emplace_back(locator);
    }
}

void LevelManager::OnAfterLoad(ISaveKeys& save) {
    if (std::exchange(loaded, true)) {
        return;
    }
    configuration->OnAfterLoad(save);
    const bool isNew = configuration->Status().Time() == 0.0f;
    if (isNew) {
        SetUpNewGame();
    }
    RestoreTrucks(isNew);
    if (isNew) {
        configuration->Status().SetNotNew();
    }
}

/// The slot trucks of a new game start with part-used supplies, except near a garage, where the add-on tanks are empty.
void LevelManager::SetUpNewGame() {
    std::vector<Vec2> garages;
    for (const Locator::Garage* garage : Locator::UnlockedGarages(configuration->Locators())) {
        garages.push_back(XZ(garage->Owner().Position()));
    }
    Level::Trucks& trucks = configuration->Trucks();
    // A stored list may be shorter than the configured slots: only the entries that exist are set up.
    const int count = std::min(trucks.SlotsCount(), trucks.TrucksCount());
    for (int index = 0; index < count; ++index) {
        const TruckState entry = trucks.Get(index);
        const Vec2 place = XZ(entry.Position());
        const bool isNearGarage = std::ranges::any_of(
            garages, [&](const Vec2& garage) { return glm::distance(place, garage) <= nearGarageDistance; });
        std::vector<AddonState> addons;
        for (const AddonState& addon : entry.Addons()) {
            float fuel = 0.0f;
            float repair = addon.RepairPercent();
            if (!isNearGarage) {
                fuel = addon.FuelPercent() * (0.5f + 0.25f * Random().Value());
                repair *= 0.5f + 0.25f * Random().Value();
            }
            addons.emplace_back(addon.Name(), fuel, repair, addon.Logs(), addon.IsPacked());
        }
        trucks.Set(index, TruckState(entry.Name(), entry.FuelPercent(), entry.DamagePercent(), entry.Active(),
                                     entry.Locked(), entry.ReplaceY(), entry.Position(), entry.Rotation(),
                                     std::move(addons), {}, false, false, 0.0f));
    }
}

Vec3 LevelManager::SpawnPosition(const TruckState& state) const {
    const Vec3 position = state.Position();
    return state.ReplaceY() ? XAY(XZ(position), GroundHeight(XZ(position)) + truckOffset.y) : position;
}

void LevelManager::RestoreTrucks(bool isNew) {
    TrucksManager& manager = *TrucksManager::Instance();
    manager.DestroyAllTrucks();
    trucksStateWrappers.clear();

    isNewGameFuel = false;
    if (isNew && configuration->Mode() == LevelMode::SinglePlayer) {
        // A garage that is open from the start: every truck of the new game comes with fuel to reach it.
        const BonusObjective garages = configuration->BonusObjectives().GetObjective(ObjectiveType::Garages);
        isNewGameFuel = garages.IsExist() && std::ranges::any_of(garages.GetSubObjectives(),
                                                                 [](const auto& sub) { return sub.IsCompleted(); });
    }

    Truck* driven = nullptr;
    for (const TruckState& entry : configuration->Trucks().GetAll()) {
        Truck* truck = entry.IsEmpty()
                           ? nullptr
                           : manager.Instantiate(entry.Name(), SpawnPosition(entry), FromEuler(entry.Rotation()));
        if (!truck) {
            if (!entry.IsEmpty()) {
                Log::Warning("The saved truck \"{}\" is not in the catalogue; its record is kept", entry.Name());
            }
            trucksStateWrappers.push_back(std::make_unique<TruckEmptyStateWrapper>(entry));
            continue;
        }
        SetTruckState(*truck, entry);
        if (entry.Active()) {
            driven = truck;
        } else if (!driven && !entry.Locked()) {
            driven = truck;
        }
        trucksStateWrappers.push_back(std::make_unique<TruckStateWrapper>(*truck, truckOffset, entry));
    }
    manager.SetActiveTruck(driven);
}

void LevelManager::SetTruckState(Truck& truck, const TruckState& state) {
    Physics::Trucks::TruckFuel& fuel = truck.Fuel();
    const float saved = state.FuelPercent() * fuel.Capacity();
    Physics::Trucks::DamageData& damage = truck.DamageData();
    damage.SetValue(static_cast<int>(state.DamagePercent() * static_cast<float>(damage.Capacity())));
    fuel.SetCurrent(isNewGameFuel ? garageFuelLimit : saved);

    Physics::Trucks::TruckInput& input = truck.Input();
    input.isAllWheelDrive = state.IsAllWheelDrive();
    input.isDiffLock =
        truck.IsDiffLockValueSupported(state.IsDiffLock()) ? state.IsDiffLock() : truck.GetDiffLockDefaultValue();
    input.fSteer = state.Steer();
    truck.SetLocked(state.Locked());
    for (const AddonState& addon : state.Addons()) {
        truck.AddonsManager().ActivateAddonByName(addon.Name());
    }
    // Their loads and a hitched trailer's parts come back with the add-ons' own records.
}

TruckState LevelManager::TruckStateWrapper::State() const {
    if (!truck) {
        return last;  // Destroyed in play: it keeps its last record.
    }
    const TrucksManager& manager = *TrucksManager::Instance();
    const TruckData* data = manager.GetTruckData(*truck);
    const Physics::Trucks::DamageData& damage = truck->DamageData();
    const Physics::Trucks::TruckInput& input = truck->Input();
    return last = TruckState(data ? data->Name() : truck->Owner().Name(),
                             FractionOf(truck->Fuel().Current(), truck->Fuel().Capacity()),
                             FractionOf(static_cast<float>(damage.Value()), static_cast<float>(damage.Capacity())),
                             truck->Active(), truck->Locked(), false, truck->Owner().Position() + heightOffset,
                             truck->Owner().Euler(), {}, {}, input.isAllWheelDrive, input.isDiffLock, input.fSteer);
}

void LevelManager::OnBeforeSave(ISaveKeys& save) {
    if (configuration->IsSavesReset()) {
        return;  // The run was ended and erased: nothing more of it is stored.
    }
    Level::Trucks& trucks = configuration->Trucks();
    for (size_t index = 0; index < trucksStateWrappers.size(); ++index) {
        TruckState state = trucksStateWrappers[index]->State();
        if (static_cast<int>(index) < trucks.TrucksCount()) {
            trucks.Set(static_cast<int>(index), std::move(state));
        } else {
            trucks.Add(std::move(state));
        }
    }
    configuration->OnBeforeSave(save);
}

}  // namespace Korvane::Level
