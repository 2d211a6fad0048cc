// The challenge stars about particular vehicles, which the locators know by their catalogue names: a truck brought
// in with its escort still close by, two roof scouts in one zone, a truck arriving with the wagon trailer, and a locked
// truck winched out of deep water.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/physics/listeners.h"
#include "engine/ui/text/text.h"
#include "levels/bonus/bonus_objective.h"
#include "levels/locators/truck_interaction.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Level::Locator::BonusObjective {

/// The truck named "kraz255" must reach the zone with the one named "uaz469" no farther from it than at the start,
/// give or take a metre. The distance is measured afresh at every start of the level.
class DeliverUaz final : public Base, public Engine::TriggerListener {
public:
    static constexpr std::string_view UAZ_TRUCK_NAME = "uaz469";
    static constexpr std::string_view KRAZ_TRUCK_NAME = "kraz255";
    /// Metres that the escort may fall back.
    static constexpr float slack = 1.0f;

    static void Describe(Engine::Type<DeliverUaz>& type);

    Locator::Type Type() const override { return Locator::Type::BonusObjective; }
    /// The most that the two may stand apart; known from the first frame.
    float Distance() const { return distance; }

    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;

private:
    void Check();

    Engine::Ref<Engine::Object> uazTransform;
    Engine::Ref<Engine::Object> krazTransform;
    float distance = 0.0f;  ///< Metres.
};

/// Two trucks named "uaz469_roof" inside the zone at once complete it. Leaving undoes nothing.
class DoubleUaz final : public TruckInteraction {
public:
    static constexpr std::string_view UAZ_ROOF_TRUCK_NAME = "uaz469_roof";

    static void Describe(Engine::Type<DoubleUaz>& type);

    Locator::Type Type() const override { return Locator::Type::BonusObjective; }

private:
    void OnTruckEnter(Truck& truck) override;
    void OnTruckExit(Truck&) override {}
};

/// A truck arriving with the wagon placed among its add-ons completes it.
class TrailerVagon final : public TruckInteraction {
public:
    static constexpr std::string_view TRAILER_VAGON_ADDON_NAME = "trailer_vagon";

    static void Describe(Engine::Type<TrailerVagon>& type);

    Locator::Type Type() const override { return Locator::Type::BonusObjective; }

private:
    void OnTruckEnter(Truck& truck) override;
    void OnTruckExit(Truck&) override {}
};

/// The truck named "ural4320" starts locked in deep water. Winching it from close by unlocks it, and once it stands
/// in shallow water, not wrecked, the star is won. The map shows it, and lists it among the challenge's trucks.
class RescueUral final : public Base,
                         public ILocatorMapMarker,
                         public ILocatorChallengeLockedTruck,
                         public ILocatorDataChanger {
public:
    static constexpr std::string_view URAL_TRUCK_NAME = "ural4320";
    /// Metres from the driven truck within which a winch counts.
    static constexpr float winchDistance = 30.0f;
    /// Metres of water below which the truck is out.
    static constexpr float shallowDepth = 0.8f;
    /// Seconds of game time between checks.
    static constexpr float checkInterval = 0.5f;

    static void Describe(Engine::Type<RescueUral>& type);

    Locator::Type Type() const override { return Locator::Type::BonusObjective; }
    Engine::Object* MapLocatorMarkerTemplate() const override { return mapMarkerTemplate.Get(); }
    bool IsExtra() const override { return true; }
    Physics::Trucks::Truck* Truck() const override { return rescueTruck.Get(); }
    Engine::Event<>& OnDataChanged() override { return onDataChanged; }

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void OnWinchCreated();
    Engine::Routine WatchRescue();
    void StopListening();

    Engine::Ref<Engine::Object> overlay;  ///< The ring on the ground at the truck.
    Engine::Ref<Engine::Object> mapMarkerTemplate;
    Engine::Ref<Engine::Ui::Text> nameText;
    std::shared_ptr<Engine::AudioClip> unlockClip;
    Engine::Event<> onDataChanged;
    Goal rescueUralObjective;
    Engine::Ref<Physics::Trucks::Truck> rescueTruck;
};

}  // namespace Korvane::Level::Locator::BonusObjective
