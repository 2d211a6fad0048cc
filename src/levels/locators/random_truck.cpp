/*
 * Finds the locked truck standing at a spot and unlocks it, and draws random truck and add-on
 * kinds from the level's pools. The spot keeps no pointer to its truck: the trigger, the winch
 * event and a direct call to `Unlock` each look it up again and then go through `UnlockTruck`.
 * That method switches the spot off, after which the lookup gives null. The drawing part is
 * independent of this and only hands out references to pool entries.
 */
#include "levels/locators/random_truck.h"

#include "engine/math/random.h"
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "levels/ports.h"
#include "terrain/environment/audio_manager.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Level::Locator {

using Physics::Trucks::TrucksManager;
using Physics::Trucks::WinchManager;

namespace {

/// The model's name as the player reads it; the catalogue name for a truck that the catalogue lacks.
std::string ModelName(const Physics::Trucks::Truck& truck) {
    const auto& manager = TrucksManager::Instance();
    const TruckData* data = manager ? manager->GetTruckData(truck) : nullptr;
    return data ? Vek::Services::Localize(data->LocalizationID()) : truck.Owner().Name();
}

}  // namespace

void LockedTruckSpot::Describe(Engine::Type<LockedTruckSpot>& type) {
    type.Field("nameText", &LockedTruckSpot::nameText).Field("unlockClip", &LockedTruckSpot::unlockClip);
}

LockedTruckSpot::Truck* LockedTruckSpot::AssosiatedTruck() const {
    const auto& manager = TrucksManager::Instance();
    if (!Owner().IsActiveInTree() || !manager) {
        return nullptr;
    }
    const Engine::Vec2 place = XZ(Owner().Position());
    for (const Engine::Ref<Truck>& truck : manager->Trucks()) {
        // Only locked trucks match, so an unlocked truck parked on the spot is passed over and a
        // truck that has been unlocked is not found again.
        if (truck && truck->Locked()) {
            const Engine::Vec2 offset = XZ(truck->Owner().Position()) - place;
            // Compares the squared distance, which works without a root because the radius is 1:
            // an offset of (0.6, 0.7) gives 0.85 and matches, (0.8, 0.7) gives 1.13 and does not.
            // Another radius would have to be squared here. Height is ignored.
            if (glm::dot(offset, offset) < 1.0f) {
                return truck.Get();
            }
        }
    }
    return nullptr;
}

void LockedTruckSpot::Unlock() {
    if (Truck* truck = AssosiatedTruck()) {
        UnlockTruck(*truck);
    }
}

void LockedTruckSpot::OnFirstFrame() {
    if (const Truck* truck = AssosiatedTruck()) {
        if (nameText) {
            nameText->SetText(ModelName(*truck));
        }
    } else {
        Owner().SetActive(false);  // A spot that the new game left empty, or whose truck was unlocked before.
    }
    // Also for a spot that has just switched itself off: it stays subscribed, and its handler then finds no truck.
    if (const auto& winches = WinchManager::Instance()) {
        winches->OnWinchCreated.Add(this, &LockedTruckSpot::OnWinchCreated);
    }
}

void LockedTruckSpot::OnDisable() {
    if (const auto& winches = WinchManager::Instance()) {
        winches->OnWinchCreated.Remove(this, &LockedTruckSpot::OnWinchCreated);
    }
}

void LockedTruckSpot::OnTriggerEnter(Engine::Collider&, Engine::Collider& other) {
    Truck* truck = AssosiatedTruck();
    // The truck's own colliders may touch the trigger too; without this test it could unlock
    // itself just by standing there.
    if (truck && !other.Owner().IsWithin(truck->Owner())) {
        UnlockTruck(*truck);
    }
}

void LockedTruckSpot::OnWinchCreated() {
    const Truck* driven = Physics::Trucks::FindActiveTruck();
    // Unlike the lookup of the truck, this distance is measured from the spot and includes height.
    if (!driven || glm::distance(Owner().Position(), driven->Owner().Position()) > winchUnlockDistance) {
        return;
    }
    Truck* truck = AssosiatedTruck();
    // The event does not say what was winched, so the winched truck is compared with the spot's
    // own.
    if (truck && Truck::GetWinchTruck(true, true) == truck) {
        UnlockTruck(*truck);
    }
}

void LockedTruckSpot::UnlockTruck(Truck& truck) {
    truck.SetLocked(false);
    const Engine::Vec3 at = truck.Owner().Position();
    Ports::UncloakMap(XZ(at), uncloakRadius);
    // The format text is localized and known only at run time, hence `fmt::runtime`. A translation
    // must keep its placeholder in valid fmt syntax, as a malformed one makes `fmt::format` throw.
    Ports::ShowQueuedInfo(fmt::format(fmt::runtime(Vek::Services::Localize("game_item_unlocked")), ModelName(truck)));
    if (const auto& audio = Audio::AudioManager::Instance()) {
        audio->PlayGameSound(unlockClip);
    }
    Owner().SetActive(false);
}

const RandomTruck::RandomAddonType RandomTruck::RandomAddonType::empty{};
const RandomTruck::RandomTruckType RandomTruck::RandomTruckType::empty{};

void RandomTruck::RandomAddonType::Describe(Engine::Type<RandomAddonType>& type) {
    type.Field("names", &RandomAddonType::names);
}

void RandomTruck::RandomTruckType::Describe(Engine::Type<RandomTruckType>& type) {
    type.Field("name", &RandomTruckType::name).Field("addonsTypes", &RandomTruckType::addonsTypes);
}

// The reference points into `addonsTypes` or to the static `empty`, so it holds only while the
// pool is left unchanged. Each call draws again: keep the result if the same set is needed twice.
const RandomTruck::RandomAddonType& RandomTruck::RandomTruckType::RandomAddons() const {
    if (addonsTypes.empty()) {
        return RandomAddonType::empty;
    }
    // Relies on `Range` leaving out its upper bound: with 3 sets the index must be 0, 1 or 2.
    return addonsTypes[Engine::Random().Range(0, static_cast<int>(addonsTypes.size()))];
}

void RandomTruck::Describe(Engine::Type<RandomTruck>& type) {
    type.Base<LockedTruckSpot>()
        .Field("type0", &RandomTruck::type0)
        .Field("type1", &RandomTruck::type1)
        .Field("type2", &RandomTruck::type2);
}

const RandomTruck::RandomTruckType& RandomTruck::RandomOf(const std::vector<RandomTruckType>& pool) const {
    if (pool.empty()) {
        // The level's mistake is logged with the spot's path, and the caller still gets a valid
        // reference, to a kind with an empty name and no add-ons.
        Engine::Log::Warning("The random truck spot \"{}\" has an empty pool", Owner().Path());
        return RandomTruckType::empty;
    }
    return pool[Engine::Random().Range(0, static_cast<int>(pool.size()))];
}

void LockedTruck::Describe(Engine::Type<LockedTruck>& type) {
    type.Base<LockedTruckSpot>();
}

}  // namespace Korvane::Level::Locator
