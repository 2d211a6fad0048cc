// The base of a level's locators: the stations, spots and goals that the level's locators template places. Callers
// find those of one kind by filtering on `Type` and casting.
#pragma once

#include "engine/scene/prelude.h"

namespace Korvane::Physics::Trucks {
class Truck;
}

namespace Korvane::Level::Locator {

enum class Type : std::int32_t {
    Undefined = 0,
    Garage = 1,
    FuelStation = 2,
    LogStation = 3,
    LumberMill = 4,
    Watchpoint = 5,
    RandomTruck = 6,
    AttachedLogKiosk = 7,
    AttachedLogScavenge = 8,
    BonusObjective = 9,
    MainObjective = 10,
    LockedTruck = 11,
};

/// It stands on the ground: when it is created, its height becomes the terrain's under it.
class Base : public Engine::Component {
public:
    virtual Locator::Type Type() const = 0;

    void OnWake() override;
};

/// A locator that the map marks: the map places a copy of its marker template there.
class ILocatorMapMarker {
public:
    /// None when the level gives it no marker.
    virtual Engine::Object* MapLocatorMarkerTemplate() const = 0;

protected:
    ~ILocatorMapMarker() = default;
};

/// A locator that names a locked truck of a challenge, for the map's list of trucks.
class ILocatorChallengeLockedTruck {
public:
    /// Whether the truck is an extra of the challenge, which the list shows while it is locked.
    virtual bool IsExtra() const = 0;
    /// None when the level has no such truck.
    virtual Physics::Trucks::Truck* Truck() const = 0;

protected:
    ~ILocatorChallengeLockedTruck() = default;
};

/// A locator whose data the map reads again when it says that they changed.
class ILocatorDataChanger {
public:
    virtual Engine::Event<>& OnDataChanged() = 0;

protected:
    ~ILocatorDataChanger() = default;
};

/// The active locators on and below `root`, in hierarchy order.
std::vector<Base*> FindLocators(const Engine::Object& root);

/// Those of `locators` that are a `T` of kind `type`.
template <class T>
std::vector<T*> LocatorsOf(std::span<Base* const> locators, Locator::Type type) {
    std::vector<T*> found;
    for (Base* locator : locators) {
        if (locator && locator->Type() == type) {
            if (T* cast = dynamic_cast<T*>(locator)) {
                found.push_back(cast);
            }
        }
    }
    return found;
}

}  // namespace Korvane::Level::Locator
