/*
 * Turns the fractions of a live truck into stored percentages and keeps a level's truck list
 * between its configured start and its saved form. The list does not exist until a load, SetStates
 * or Reset creates it, and reading it earlier throws. Changes made through Set, Add, SetStates or
 * Reset mark it dirty, which decides whether the next save writes it.
 */
#include "levels/core/truck_state.h"

namespace Korvane::Level {

using Engine::Type;
using Engine::Vec3;
using Tools::Vector3LowDigits;
using Tools::LowDigitsTools::Convert;

namespace {

/// A fraction as a stored percentage, rounded up to a thousandth in single precision.
double Percent(float fraction) {
    // For example, 0.123456 is stored as 12.346, and the getters divide by 100 to give back about
    // 0.12346.
    return Convert(fraction * 100.0f);
}

}  // namespace

void AddonState::Describe(Type<AddonState>& type) {
    type.Field("name", &AddonState::name).Field("fuel", &AddonState::fuel).Field("repair", &AddonState::repair);
    type.Field("logs", &AddonState::logs).Field("isPacked", &AddonState::isPacked);
}

// Despite their names, the two percent parameters are fractions: a full tank is passed as 1 and
// stored as 100.
AddonState::AddonState(std::string name, float fuelPercent, float repairPercent, LogsType logs, bool isPacked)
    : name(std::move(name)),
      fuel(Percent(fuelPercent)),
      repair(Percent(repairPercent)),
      logs(logs),
      isPacked(isPacked) {}

void TruckState::LocalTransform::Describe(Type<LocalTransform>& type) {
    type.Field("name", &LocalTransform::name).Field("position", &LocalTransform::position);
    type.Field("rotation", &LocalTransform::rotation);
}

TruckState::LocalTransform::LocalTransform(std::string name, const Vec3& position, const Vec3& rotation)
    : name(std::move(name)), position(position), rotation(rotation) {}

void TruckState::Describe(Type<TruckState>& type) {
    type.Field("name", &TruckState::name).Field("fuel", &TruckState::fuel).Field("damage", &TruckState::damage);
    type.Field("active", &TruckState::active).Field("locked", &TruckState::locked);
    type.Field("replaceY", &TruckState::replaceY).Field("position", &TruckState::position);
    type.Field("rotation", &TruckState::rotation).Field("addons", &TruckState::addons);
    type.Field("trailerTransforms", &TruckState::trailerTransforms);
    type.Field("isAllWheelDrive", &TruckState::isAllWheelDrive).Field("isDiffLock", &TruckState::isDiffLock);
    type.Field("steer", &TruckState::steer);
}

TruckState::TruckState(std::string name, float fuelPercent, float damagePercent, bool active, bool locked,
                       bool replaceY, const Vec3& position, const Vec3& rotation, std::vector<AddonState> addons,
                       std::vector<LocalTransform> trailerTransforms, bool isAllWheelDrive, bool isDiffLock,
                       float steer)
    : name(std::move(name)),
      fuel(Percent(fuelPercent)),
      damage(Percent(damagePercent)),
      active(active),
      locked(locked),
      replaceY(replaceY),
      position(position),
      rotation(rotation),
      addons(std::move(addons)),
      trailerTransforms(std::move(trailerTransforms)),
      isAllWheelDrive(isAllWheelDrive),
      isDiffLock(isDiffLock),
      steer(steer) {}

void TrucksConfiguration::Describe(Type<TrucksConfiguration>& type) {
    type.Field("trucks", &TrucksConfiguration::trucks).Field("saveKey", &TrucksConfiguration::saveKey);
}

void TrucksState::Describe(Type<TrucksState>& type) {
    type.Field("trucks", &TrucksState::trucks);
}

void Trucks::Describe(Type<Trucks>& type) {
    type.Field("configuration", &Trucks::configuration);
}

TrucksState& Trucks::Saved() {
    if (!state) {
        throw Engine::Error("the trucks \"{}\" are used before they are loaded", configuration.saveKey);
    }
    return *state;
}

// The cast shares the check for a missing list. It holds only while the other overload does not
// modify anything.
const TrucksState& Trucks::Saved() const {
    return const_cast<Trucks&>(*this).Saved();
}

void Trucks::Set(int index, TruckState truck) {
    // An index outside the list throws here, before the dirty mark is set.
    Saved().trucks.at(index) = std::move(truck);
    Saved().isDirty = true;
}

void Trucks::SetStates(std::vector<TruckState> trucks) {
    state.emplace(std::move(trucks));
    state->isDirty = true;
}

std::vector<TruckState> Trucks::GetNotEmpty() const {
    std::vector<TruckState> named;
    std::ranges::copy_if(GetAll(), std::back_inserter(named), [](const TruckState& truck) { return !truck.IsEmpty(); });
    return named;
}

// The saved list can be longer or shorter than the configuration. With 4 slots, 6 saved trucks
// give the first 4, and 3 saved trucks give 3. The span points into the saved list, so adding a
// truck or replacing the list can leave it dangling.
std::span<const TruckState> Trucks::GetSlots() const {
    const std::vector<TruckState>& all = GetAll();
    return std::span(all).first(std::min(all.size(), configuration.trucks.size()));
}

void Trucks::Reset() {
    std::vector<TruckState> slots = configuration.trucks;
    // Works on a copy, so the configuration stays as it was. With no list loaded, no names are
    // carried over. With 4 slots and 6 saved trucks, four names are kept and the last two trucks
    // are dropped; a slot saved with an empty name stays empty.
    for (size_t index = 0; state && index < std::min(slots.size(), state->trucks.size()); ++index) {
        slots[index].SetName(state->trucks[index].Name());
    }
    SetStates(std::move(slots));
}

void Trucks::OnAfterLoad(Vek::Services::ISaveKeys& save) {
    state = save.GetObject<TrucksState>(configuration.saveKey);
    // A level without a saved list begins with the configured trucks. They count as clean, so they
    // are not written until something changes.
    if (!state) {
        state.emplace(configuration.trucks);
    }
    state->ResetDirty();
}

void Trucks::OnBeforeSave(Vek::Services::ISaveKeys& save) {
    // Clearing the mark after the write keeps the next save from storing an unchanged list again.
    if (state && state->IsDirty()) {
        save.SetObject(configuration.saveKey, *state);
    }
    if (state) {
        state->ResetDirty();
    }
}

void Trailers::Describe(Type<Trailers>& type) {
    type.Base<Trucks>();
}

void Trailers::Reset() {
    // The configuration is copied whole, names included, so nothing of the saved list survives,
    // unlike in the base.
    SetStates(configuration.trucks);
}

}  // namespace Korvane::Level
