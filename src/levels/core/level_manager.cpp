/*
 * Restores a level from its save and writes it back. When the store has loaded, the level asset
 * reads its records first; on a new game those records are adjusted before trucks and free
 * trailers are spawned from them, and random trucks come last. Each truck record gets one state
 * wrapper in the same order, and that shared list is what a save walks to refresh the records by
 * index. Trailers on a truck travel inside its record, while free ones have a list of their own.
 * The free functions at the top of the namespace answer questions about the current level through
 * the manager's singleton.
 */
#include "levels/core/level_manager.h"

#include "engine/math/random.h"
#include "engine/scene/scenes.h"
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "levels/locators/garage.h"
#include "levels/locators/random_truck.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/cart_pack_handler.h"
#include "trucks/trailers/trailers_manager.h"

namespace Korvane::Level {

using namespace Engine;
using Physics::Trucks::TrailersManager;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckAddon;
using Physics::Trucks::TrucksManager;
using Physics::Trucks::TruckTrailer;
using Vek::Services::ISaveKeys;
using Vek::Services::ServicesManager;
using ObjectiveType = LevelBonusObjectives::ObjectiveType;

namespace {

/// What is left of a fraction 0..1 when the capacity is 0.
float FractionOf(float amount, float capacity) {
    // Without the check an add-on with no tank would give 0 / 0, which is NaN, and that would go
    // into the save. 30 of 120 gives 0.25.
    return capacity > 0.0f ? amount / capacity : 0.0f;
}

// Without a terrain the ground counts as height 0, so a spawn that asks for the ground lands at
// the truck offset alone.
float GroundHeight(Vec2 place) {
    const auto& terrain = GameTerrain::TerrainWorld::Instance();
    return terrain ? terrain->GetHeightInterpolated(place) : 0.0f;
}

// The two lists of kinds of logs count alike.
LogsType SavedLogs(Physics::Trucks::LogsType logs) {
    // The cast goes by number, so a kind inserted in one list must take the same place in the
    // other, or saved loads come back as another kind.
    return static_cast<LogsType>(logs);
}

Physics::Trucks::LogsType LiveLogs(LogsType logs) {
    return static_cast<Physics::Trucks::LogsType>(logs);
}

// Supplies are stored as fractions of capacity, and SetAddonSupplies multiplies them back by the
// capacity of the add-on it is given. An add-on without a trailer component is recorded as not
// packed.
AddonState AddonStateOf(const TruckAddon& addon) {
    const TruckTrailer* trailer = addon.Owner().Get<TruckTrailer>();
    return {addon.Name(), FractionOf(addon.Fuel(), addon.FuelCapacity()),
            FractionOf(static_cast<float>(addon.Repair()), static_cast<float>(addon.RepairCapacity())),
            SavedLogs(addon.PlacedLogsType()), trailer && trailer->CartIsPacked()};
}

void SetAddonSupplies(TruckAddon& addon, const AddonState& state) {
    addon.SetFuel(state.FuelPercent() * addon.FuelCapacity());
    // Repair points are whole numbers and the cast drops the remainder: 0.5 of a capacity of 25
    // gives 12.
    addon.SetRepair(static_cast<int>(state.RepairPercent() * static_cast<float>(addon.RepairCapacity())));
}

/// The add-ons placed on the truck, each after those that its catalogue entry requires; the rest keep their order.
std::vector<TruckAddon*> PlacedInRequiredOrder(const Truck& truck) {
    // The order matters because SetTruckState activates add-ons in the order of the record. For B,
    // C, A where B requires A, the first pass takes C, since B still waits for A; then A is taken,
    // then B, giving C, A, B.
    std::vector<TruckAddon*> left;
    for (const Ref<TruckAddon>& addon : truck.AddonsManager().PlacedAddons()) {
        if (addon) {
            left.push_back(addon.Get());
        }
    }
    std::vector<TruckAddon*> ordered;
    while (!left.empty()) {
        // The first whose requirements are all placed before it, or the first of all when they require each other.
        auto next = std::ranges::find_if(left, [&](const TruckAddon* candidate) {
            return std::ranges::none_of(left, [&](const TruckAddon* other) {
                return other != candidate && candidate->GetAddonData().Requires(other->GetAddonData());
            });
        });
        // Add-ons that require each other leave no candidate. Taking the first one keeps the loop
        // moving, and erasing the end iterator would be undefined behaviour.
        if (next == left.end()) {
            next = left.begin();
        }
        ordered.push_back(*next);
        left.erase(next);
    }
    return ordered;
}

/// The path of `part` from `root`, empty for the root itself; none when it lies elsewhere.
std::optional<std::string> PathFrom(const Object& root, const Object& part) {
    std::string path;
    // Climbs from the part to the root and puts each name in front: a Wheel under an Arm under the
    // root gives "Wheel", then "Arm/Wheel". Running out of parents means that the part is not
    // below the root.
    for (const Object* at = &part; at != &root; at = at->Parent()) {
        if (!at) {
            return std::nullopt;
        }
        path.insert(0, path.empty() ? at->Name() : at->Name() + '/');
    }
    return path;
}

/// The trailer add-on's own pose and those of the parts that it saves, named from it or else from the truck.
std::vector<TruckState::LocalTransform> TrailerTransformsOf(const TruckTrailer& trailer, const Truck& truck) {
    const Object& own = trailer.Owner();
    // The empty name stands for the trailer itself, as FindPart reads it. This entry is there even
    // when the trailer lists no parts, so a record made with a trailer component has a non-empty
    // list, which SetTruckState tests.
    std::vector<TruckState::LocalTransform> parts{{"", own.LocalPosition(), own.LocalEuler()}};
    for (const Ref<Object>& part : trailer.TransformsToSave()) {
        if (!part) {
            continue;
        }
        std::optional<std::string> path = PathFrom(own, *part);
        if (!path) {
            // A part may sit on the truck's side of the hierarchy. The trailer is tried first, and
            // SetTruckState looks parts up in the same order; a part under neither is left out.
            path = PathFrom(truck.Owner(), *part);
        }
        if (path) {
            parts.emplace_back(std::move(*path), part->LocalPosition(), part->LocalEuler());
        }
    }
    return parts;
}

Object* FindPart(Object& root, const std::string& path) {
    return path.empty() ? &root : root.Find(path);
}

}  // namespace

// The pointer is borrowed from the manager's asset, so fetch it again when needed instead of
// keeping it beyond the level.
LevelConfiguration* CurrentLevel() {
    const auto& manager = LevelManager::Instance();
    return manager ? &manager->Configuration() : nullptr;
}

bool IsCurrentLevelMode(LevelMode mode) {
    const LevelConfiguration* level = CurrentLevel();
    return level && level->Mode() == mode;
}

// False means either a level that is not hard or no level at all; callers that must tell these
// apart should test CurrentLevel first.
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

// The stored references do not keep locators alive, so those destroyed since placement are skipped
// and the result can be shorter than the stored list.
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
    // Locators are placed before the load handler is registered, so they already stand when a load
    // sets up the game.
    PlaceLocators();
    Vek::Services::ISaveService& store = ServicesManager::Instance()->CloudSave();
    store.OnAfterLoad().Add(this, &LevelManager::OnAfterLoad);
    store.OnBeforeSave().Add(this, &LevelManager::OnBeforeSave);
}

void LevelManager::OnRelease() {
    // The services may already be gone when the scene is torn down. While they exist, both
    // handlers must be removed, since they were registered with this object as their owner.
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
    // The copy becomes a child of the manager's object but takes the template's own position and
    // rotation. The search below runs on the copy, so the list refers to objects in the scene and
    // not to the template.
    const Object& placed = Engine::Instantiate(*source, {&Owner(), source->Position(), source->Rotation()});
    for (Locator::Base* locator : Locator::FindLocators(placed)) {
        locators.emplace_back(locator);
    }
}

void LevelManager::OnAfterLoad(ISaveKeys& save) {
    // The first load sets the flag and goes on; a later load event returns here, so trucks in play
    // are not destroyed and respawned in the middle of a level.
    if (std::exchange(loaded, true)) {
        return;
    }
    configuration->OnAfterLoad(save);
    // Read after the asset has loaded, because the play time comes from it. A time of exactly 0
    // marks a new game.
    const bool isNew = configuration->Status().Time() == 0.0f;
    if (isNew) {
        // Must run before RestoreTrucks, which spawns from the records that this rewrites.
        SetUpNewGame();
    }
    RestoreTrucks(isNew);
    RestoreTrailers(isNew);
    if (isNew) {
        // Must follow RestoreTrucks, which destroys all trucks and clears the wrappers. The random
        // trucks' wrappers thus come after those of the existing records.
        SpawnRandomTrucks();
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
        // A copy, so that the record can be replaced below while its old values are still being
        // read.
        const TruckState entry = trucks.Get(index);
        const Vec2 place = XZ(entry.Position());
        const bool isNearGarage = std::ranges::any_of(
            garages, [&](const Vec2& garage) { return glm::distance(place, garage) <= nearGarageDistance; });
        std::vector<AddonState> addons;
        for (const AddonState& addon : entry.Addons()) {
            float fuel = 0.0f;
            float repair = addon.RepairPercent();
            if (!isNearGarage) {
                // The factor runs from 0.5 to 0.75: a full tank with a draw of 0.4 starts at 0.5 +
                // 0.25 * 0.4 = 0.6. Fuel and repair draw separately, so their factors differ. Near
                // a garage, repair keeps its configured share.
                fuel = addon.FuelPercent() * (0.5f + 0.25f * Random().Value());
                repair *= 0.5f + 0.25f * Random().Value();
            }
            addons.emplace_back(addon.Name(), fuel, repair, addon.Logs(), addon.IsPacked());
        }
        // The new record has no trailer parts, no all-wheel drive, no differential lock and zero
        // steering. With the parts list empty, SetTruckState neither packs a cart nor moves
        // trailer parts.
        trucks.Set(index, TruckState(entry.Name(), entry.FuelPercent(), entry.DamagePercent(), entry.Active(),
                                     entry.Locked(), entry.ReplaceY(), entry.Position(), entry.Rotation(),
                                     std::move(addons), {}, false, false, 0.0f));
    }
}

Vec3 LevelManager::SpawnPosition(const TruckState& state) const {
    const Vec3 position = state.Position();
    // Records that ask for the ground get its height plus the offset: ground at 12 gives 12.2.
    // Other positions are used as they stand, since saving has already added the offset and writes
    // records with this request off.
    return state.ReplaceY() ? XAY(XZ(position), GroundHeight(XZ(position)) + truckOffset.y) : position;
}

void LevelManager::RestoreTrucks(bool isNew) {
    TrucksManager& manager = *TrucksManager::Instance();
    manager.DestroyAllTrucks();
    trucksStateWrappers.clear();

    // SetTruckState reads this flag for each truck below, so it must be settled before the loop.
    // It keeps its value until the next restore.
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
            // Keeps the wrappers in step with the records. For truck, empty, truck, the third must
            // stay at index 2; without this entry the next save would write it over index 1.
            trucksStateWrappers.push_back(std::make_unique<TruckEmptyStateWrapper>(entry));
            continue;
        }
        SetTruckState(*truck, entry);
        // An active record takes over from an earlier choice; otherwise the first unlocked truck
        // is driven. For locked, unlocked, active, the choice moves from none to the second and
        // then to the third. If all are locked and inactive, it stays null.
        if (entry.Active() || (!driven && !entry.Locked())) {
            driven = truck;
        }
        trucksStateWrappers.push_back(std::make_unique<TruckStateWrapper>(*truck, truckOffset, entry));
    }
    manager.SetActiveTruck(driven);
}

namespace {

/// The kind of the `index`th random truck: a hard game's first is of kind 1 or 2, a casual game's first of kind 1 and
/// its second of kind 2; every other is of kind 0.
const Locator::RandomTruck::RandomTruckType& RandomKind(const Locator::RandomTruck& spot, int index, bool isHard) {
    if (index == 0) {
        if (isHard) {
            return Random().Value() < 0.5f ? spot.RandomType1() : spot.RandomType2();
        }
        return spot.RandomType1();
    }
    // A casual game with four spots or more uses kinds 1, 2, 0, 0 in turn; a hard one uses 1 or 2,
    // then 0.
    return index == 1 && !isHard ? spot.RandomType2() : spot.RandomType0();
}

}  // namespace

/// A new game puts locked trucks, part-used and part-damaged, at some of the random-truck spots. They are never the
/// driven truck, and are saved with the slot trucks from then on.
void LevelManager::SpawnRandomTrucks() {
    std::vector<Locator::RandomTruck*> spots =
        Locator::LocatorsOf<Locator::RandomTruck>(configuration->Locators(), Locator::Type::RandomTruck);
    const bool isHard = configuration->IsHard();
    // Limited by the spots, so each draw below finds at least one left: a casual game with three
    // spots tries three trucks.
    const int count = std::min(isHard ? hardRandomTrucks : casualRandomTrucks, static_cast<int>(spots.size()));
    TrucksManager& manager = *TrucksManager::Instance();
    for (int index = 0; index < count; ++index) {
        const auto drawn = spots.begin() + Random().Range(0, static_cast<int>(spots.size()));
        // This refers to the locator itself, not to the list element, so it stays valid after the
        // erase. Erasing keeps a spot from being drawn twice.
        const Locator::RandomTruck& spot = **drawn;
        spots.erase(drawn);
        const Locator::RandomTruck::RandomTruckType& kind = RandomKind(spot, index, isHard);
        const Vec2 place = XZ(spot.Owner().Position());
        Truck* truck = kind.Name().empty()
                           ? nullptr
                           : manager.Instantiate(kind.Name(), XAY(place, GroundHeight(place) + truckOffset.y),
                                                 spot.Owner().Rotation());
        if (!truck) {
            continue;  // The spot still counts as used.
        }
        // The lock is saved with the truck, and on later loads it keeps RestoreTrucks from
        // choosing it as the first unlocked one.
        truck->SetLocked(true);
        Physics::Trucks::DamageData& damage = truck->DamageData();
        damage.SetValue(static_cast<int>(Random().Range(0.25f, 0.5f) * static_cast<float>(damage.Capacity())));
        truck->Fuel().SetCurrent(truck->Fuel().Capacity() * Random().Range(0.25f, 0.75f));
        for (const std::string& name : kind.RandomAddons().Names()) {
            Physics::Trucks::TruckAddon* addon =
                name.empty() ? nullptr : truck->AddonsManager().ActivateAddonByName(name);
            if (addon) {
                addon->SetFuel(addon->FuelCapacity() * Random().Range(0.25f, 0.75f));
                addon->SetRepair(
                    static_cast<int>(Random().Range(0.25f, 0.75f) * static_cast<float>(addon->RepairCapacity())));
            }
        }
        auto wrapper = std::make_unique<TruckStateWrapper>(*truck, truckOffset, TruckState());
        wrapper->State();  // Its record from the start, should it be destroyed before the first save.
        trucksStateWrappers.push_back(std::move(wrapper));
    }
}

void LevelManager::SetTruckState(Truck& truck, const TruckState& state) {
    Physics::Trucks::TruckFuel& fuel = truck.Fuel();
    const float saved = state.FuelPercent() * fuel.Capacity();
    Physics::Trucks::DamageData& damage = truck.DamageData();
    damage.SetValue(static_cast<int>(state.DamagePercent() * static_cast<float>(damage.Capacity())));
    // The garage amount replaces the saved share outright, whatever the record or the tank's
    // capacity says.
    fuel.SetCurrent(isNewGameFuel ? garageFuelLimit : saved);

    Physics::Trucks::TruckInput& input = truck.Input();
    input.isAllWheelDrive = state.IsAllWheelDrive();
    // A saved setting that this truck does not support gives way to the truck's own default.
    input.isDiffLock =
        truck.IsDiffLockValueSupported(state.IsDiffLock()) ? state.IsDiffLock() : truck.GetDiffLockDefaultValue();
    input.fSteer = state.Steer();
    truck.SetLocked(state.Locked());

    Physics::Trucks::TruckAddonsManager& slots = truck.AddonsManager();
    const bool hasTrailerParts = !state.TrailerTransforms().empty();
    for (const AddonState& saved : state.Addons()) {
        TruckAddon* addon = slots.ActivateAddonByName(saved.Name());
        if (!addon) {
            continue;  // Not listed on this truck, or its slots are taken.
        }
        // Packing comes before the part poses are applied at the end, so the saved poses have the
        // last word on where the parts stand.
        if (saved.IsPacked() && addon->IsTrailer() && hasTrailerParts) {
            if (auto* cart = addon->Owner().Get<Physics::Trucks::CartPackHandler>()) {
                cart->PackImmediate();
            }
        }
        SetAddonSupplies(*addon, saved);
    }
    // Looks among the add-ons that are on the truck now, rather than reusing pointers from the
    // loop above. When two share a name, the first is returned.
    const auto placed = [&](const std::string& name) -> TruckAddon* {
        for (const Ref<TruckAddon>& addon : slots.PlacedAddons()) {
            if (addon && addon->Name() == name) {
                return addon.Get();
            }
        }
        return nullptr;
    };
    // Loads go on in a second pass, once every add-on of the record has had its turn to be placed.
    for (const AddonState& saved : state.Addons()) {
        if (TruckAddon* addon = placed(saved.Name()); addon && saved.Logs() != LogsType::NONE) {
            addon->InstallPlacedLogs(LiveLogs(saved.Logs()));
        }
    }
    if (!hasTrailerParts) {
        return;
    }
    for (const AddonState& saved : state.Addons()) {
        TruckAddon* trailer = placed(saved.Name());
        if (!trailer || !trailer->IsTrailer()) {
            continue;
        }
        for (const TruckState::LocalTransform& part : state.TrailerTransforms()) {
            Object* found = FindPart(trailer->Owner(), part.Name());
            // An empty name has already resolved to the trailer itself, so only named parts are
            // looked for on the truck. A part found in neither place is skipped.
            if (!found && !part.Name().empty()) {
                found = truck.Owner().Find(part.Name());
            }
            if (found) {
                found->SetLocalPosition(part.Position());
                found->SetLocalRotation(FromEuler(part.Rotation()));
            }
        }
    }
}

void LevelManager::RestoreTrailers(bool isNew) {
    const auto& manager = TrailersManager::Instance();
    if (!manager) {
        return;
    }
    // A level in progress brings back the free trailers that it saved, in place of those that its scene stands. The
    // hitched ones came back with their trucks.
    if (!isNew) {
        // Those that the scene stands have not listed themselves yet; the inactive ones under trucks are templates.
        for (TruckTrailer* trailer : Scenes::FindComponents<TruckTrailer>()) {
            // Trailers being towed or sitting under a truck in the hierarchy are spared. This
            // sweep runs before the saved ones are spawned, so it cannot remove them.
            if (!trailer->TowingTruck() && !trailer->Owner().GetInParents<Truck>()) {
                trailer->Owner().DestroyNow();
            }
        }
    }
    for (const TruckState& entry : configuration->Trailers().GetNotEmpty()) {
        TruckTrailer* trailer = manager->Instantiate(entry.Name(), SpawnPosition(entry), FromEuler(entry.Rotation()));
        if (!trailer) {
            Log::Warning("The saved trailer \"{}\" has no template; it is left out", entry.Name());
            continue;
        }
        SetTrailerState(*trailer, entry);
    }
}

void LevelManager::SetTrailerState(TruckTrailer& trailer, const TruckState& state) {
    // GetTrailerState writes exactly one add-on. A record with none or several leaves the trailer
    // as it was spawned.
    if (state.Addons().size() != 1) {
        return;
    }
    const AddonState& saved = state.Addons().front();
    TruckAddon& addon = trailer.Addon();
    SetAddonSupplies(addon, saved);
    addon.InstallPlacedLogs(LiveLogs(saved.Logs()));
}

TruckState LevelManager::GetTrailerState(const TruckTrailer& trailer) {
    const Object& own = trailer.Owner();
    // Fuel and damage of the record itself stay 0, because a trailer's supplies are in its single
    // add-on. The position is stored already lifted, with the ground request off.
    return TruckState(trailer.Addon().Name(), 0.0f, 0.0f, false, false, false, own.Position() + truckOffset,
                      own.Euler(), {AddonStateOf(trailer.Addon())}, {}, false, false, 0.0f);
}

TruckState LevelManager::TruckStateWrapper::State() const {
    if (!truck) {
        // The record is not emptied, so the next load spawns the truck again from it.
        return last;  // Destroyed in play: it keeps its last record.
    }
    const TrucksManager& manager = *TrucksManager::Instance();
    const TruckData* data = manager.GetTruckData(*truck);
    const Physics::Trucks::DamageData& damage = truck->DamageData();
    const Physics::Trucks::TruckInput& input = truck->Input();
    std::vector<AddonState> addons;
    std::vector<TruckState::LocalTransform> trailerParts;
    for (const TruckAddon* addon : PlacedInRequiredOrder(*truck)) {
        addons.push_back(AddonStateOf(*addon));
        if (const TruckTrailer* trailer = addon->IsTrailer() ? addon->Owner().Get<TruckTrailer>() : nullptr) {
            trailerParts = TrailerTransformsOf(*trailer, *truck);
        }
    }
    // Stores the snapshot and returns a copy of it, so each save also renews what a later loss of
    // the truck falls back on. The catalogue name is preferred because RestoreTrucks spawns by
    // name; the object's name is the substitute when there is no catalogue entry.
    return last = TruckState(data ? data->Name() : truck->Owner().Name(),
                             FractionOf(truck->Fuel().Current(), truck->Fuel().Capacity()),
                             FractionOf(static_cast<float>(damage.Value()), static_cast<float>(damage.Capacity())),
                             truck->Active(), truck->Locked(), false, truck->Owner().Position() + heightOffset,
                             truck->Owner().Euler(), std::move(addons), std::move(trailerParts), input.isAllWheelDrive,
                             input.isDiffLock, input.fSteer);
}

void LevelManager::OnBeforeSave(ISaveKeys& save) {
    if (configuration->IsSavesReset()) {
        return;  // The run was ended and erased: nothing more of it is stored.
    }
    Level::Trucks& trucks = configuration->Trucks();
    for (size_t index = 0; index < trucksStateWrappers.size(); ++index) {
        TruckState state = trucksStateWrappers[index]->State();
        // Wrappers beyond the stored records belong to random trucks not yet saved. With 3 records
        // and 5 wrappers, indices 0 to 2 are overwritten and 3 and 4 are added; later saves then
        // find records for them.
        if (static_cast<int>(index) < trucks.TrucksCount()) {
            trucks.Set(static_cast<int>(index), std::move(state));
        } else {
            trucks.Add(std::move(state));
        }
    }
    if (const auto& manager = TrailersManager::Instance()) {
        // A hitched trailer is saved with its truck; every other one of the level stands free.
        std::vector<TruckState> trailers;
        for (const Ref<TruckTrailer>& trailer : manager->Trailers()) {
            if (trailer && !trailer->IsAttachedToTruck() && !trailer->TowingTruck()) {
                trailers.push_back(GetTrailerState(*trailer));
            }
        }
        // Replaces the whole list, so a trailer that was hitched or destroyed since the last save
        // drops out of it. Without a trailers manager the old list stays.
        configuration->Trailers().SetStates(std::move(trailers));
    }
    // Comes last, because the asset writes out the truck and trailer lists refreshed above.
    configuration->OnBeforeSave(save);
}

}  // namespace Korvane::Level
