// The places of locked trucks that wait to be found. A `RandomTruck` spot is where a new game may put a random locked
// truck, drawn from the spot's three pools; a `LockedTruck` spot marks a locked truck that the level's slots provide.
// Either unlocks its truck when anything else touches its trigger, when the driven truck winches it from close by, or
// when a watchpoint reveals it.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/physics/listeners.h"
#include "engine/ui/text/text.h"
#include "levels/locators/base.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Level::Locator {

/// What the two kinds of spot share; they differ only in where their trucks come from.
class LockedTruckSpot : public Base, public Engine::TriggerListener {
public:
    using Truck = Physics::Trucks::Truck;

    /// Metres from the driven truck within which winching the locked truck unlocks it.
    static constexpr float winchUnlockDistance = 30.0f;
    /// Metres around the truck that unlocking uncovers on the map.
    static constexpr float uncloakRadius = 10.0f;

    static void Describe(Engine::Type<LockedTruckSpot>& type);

    /// The first locked truck, in the trucks manager's order, that stands less than 1 m from the spot on the ground
    /// plane; none while the spot is inactive. Looked up afresh on every call.
    Truck* AssosiatedTruck() const;
    /// Unlocks the spot's truck, if it has one.
    void Unlock();

    void OnFirstFrame() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;

private:
    void OnWinchCreated();
    void UnlockTruck(Truck& truck);

    Engine::Ref<Engine::Ui::Text> nameText;         ///< Over the truck: its model's name.
    std::shared_ptr<Engine::AudioClip> unlockClip;  ///< Played on unlocking.
};

class RandomTruck final : public LockedTruckSpot {
public:
    struct RandomAddonType {
        static void Describe(Engine::Type<RandomAddonType>& type);
        static const RandomAddonType empty;

        const std::vector<std::string>& Names() const { return names; }

        std::vector<std::string> names;  ///< Catalogue names of add-ons; empty ones are skipped.
    };

    struct RandomTruckType {
        static void Describe(Engine::Type<RandomTruckType>& type);
        static const RandomTruckType empty;

        const std::string& Name() const { return name; }
        /// One of the add-on sets, or an empty set when there are none.
        const RandomAddonType& RandomAddons() const;

        std::string name;  ///< The truck's catalogue name.
        std::vector<RandomAddonType> addonsTypes;
    };

    static void Describe(Engine::Type<RandomTruck>& type);

    Locator::Type Type() const override { return Locator::Type::RandomTruck; }

    /// A uniformly drawn entry of that pool. An empty pool is a mistake of the level; it gives the empty kind, which
    /// spawns nothing.
    const RandomTruckType& RandomType0() const { return RandomOf(type0); }
    const RandomTruckType& RandomType1() const { return RandomOf(type1); }
    const RandomTruckType& RandomType2() const { return RandomOf(type2); }

private:
    const RandomTruckType& RandomOf(const std::vector<RandomTruckType>& pool) const;

    std::vector<RandomTruckType> type0;
    std::vector<RandomTruckType> type1;
    std::vector<RandomTruckType> type2;
};

class LockedTruck final : public LockedTruckSpot {
public:
    static void Describe(Engine::Type<LockedTruck>& type);

    Locator::Type Type() const override { return Locator::Type::LockedTruck; }
};

}  // namespace Korvane::Level::Locator
