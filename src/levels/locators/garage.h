// A garage: where the active truck is repaired and refuelled. A locked one owns a sub-objective of the level's
// `Garages` bonus objective and opens once the garage points handed over there reach its complete value. Unlocked
// garages also take in trucks that are recovered, and decide how a new game's trucks start.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/physics/primitive_colliders.h"
#include "levels/locators/auto_action_hook.h"
#include "levels/locators/truck_interaction.h"
#include "levels/objectives/objectives.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Level::Locator {

class Garage final : public PopUpTruckInteraction, public ILocatorMapMarker {
public:
    static constexpr std::string_view garageMenuName = "GarageMenu";
    static constexpr std::string_view addonsMenuName = "AddonsMenu";
    /// The fuel level, in the units of the truck's tank, up to which a garage fills it.
    static constexpr float fuelRefuelMaxValue = 200.0f;

    static void Describe(Engine::Type<Garage>& type);

    Locator::Type Type() const override { return Locator::Type::Garage; }
    Engine::Object* MapLocatorMarkerTemplate() const override { return mapMarkerTemplate.Get(); }

    /// While its sub-objective exists and is not completed. Read afresh each time, so it follows the saved objectives.
    bool IsLocked() const;
    int RequiredGaragePoints() const;
    /// Not clamped.
    int Progress() const;
    int SubObjectiveIndex() const { return subObjectiveIndex; }
    /// The parking box that recoveries move trucks into; null without one.
    Engine::BoxCollider* Box() const { return Owner().Get<Engine::BoxCollider>(); }

    /// Empties the damage and fills the tank up to `fuelRefuelMaxValue`, with a toast of what it did. Nothing while
    /// the garage is locked.
    void TruckRepair(Physics::Trucks::Truck& truck) const;
    /// Fills the repair supplies of the truck's add-ons.
    static void RepairAddonsRecovery(Physics::Trucks::Truck& truck);

    /// The garage menu's automatic action: it hands over the truck's garage points at once.
    static AutoActionHook& TryAutoAction();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string MenuName() const override { return std::string(IsLocked() ? garageMenuName : addonsMenuName); }
    std::string_view LabelTextId() const override { return "game_locator_garage"; }
    void Reached() override;
    void ShowPopup() override;
    /// Reached while locked: when the points complete its sub-objective, it engages again as an open garage.
    void OnSubObjectiveCompleted(BonusSubObjective completed);

    /// Null outside a level, or when the level has no such sub-objective.
    std::optional<BonusSubObjective> SubObjective() const;
    void OnBonusObjectiveCompleted(Level::BonusObjective objective);

    int subObjectiveIndex = 0;                        ///< Within the bonus objective of type `Garages`.
    std::shared_ptr<Engine::AudioClip> fuelFillClip;  ///< Played when it adds fuel.
    Engine::Ref<Engine::Object> mapMarkerTemplate;
};

/// Those of `locators` that are unlocked garages.
std::vector<Garage*> UnlockedGarages(std::span<Base* const> locators);

}  // namespace Korvane::Level::Locator
