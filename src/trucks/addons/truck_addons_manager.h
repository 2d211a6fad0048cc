// The add-on slots of one truck: installs and removes its add-ons, and works out what each of them may do.
#pragma once

#include "trucks/addons/truck_addon.h"

namespace Korvane::Physics::Trucks {

class Crane;

/// A named place on a truck that one add-on can hold.
class AddonSlot {
public:
    static void Describe(Engine::Type<AddonSlot>& type);

    const std::string& SlotName() const { return slotName; }
    /// For a trailer, its hooked copy. Empty when free, also when the add-on that held it is gone.
    TruckAddon* PlacedAddon() const { return placedAddon.Get(); }
    void SetPlacedAddon(TruckAddon* addon) { placedAddon = addon; }

private:
    std::string slotName;
    Engine::Ref<TruckAddon> placedAddon;
};

/// Every add-on that a truck can carry stands inactive under it, in `addonsList`. Installing one activates it;
/// installing a trailer activates a copy of it, which is then hooked to the truck.
class TruckAddonsManager {
public:
    static void Describe(Engine::Type<TruckAddonsManager>& type);

    /// When its truck wakes.
    void Initialize(Truck& truck);

    std::vector<AddonSlot>& AddonSlots() { return addonSlots; }
    const std::vector<AddonSlot>& AddonSlots() const { return addonSlots; }
    const std::vector<Engine::Ref<TruckAddon>>& AddonsList() const { return addonsList; }
    /// In the space of the truck's trailer-attach body.
    const Engine::Vec3& TrailerCartPoint() const { return trailerCartPoint; }
    const Engine::Vec3& TrailerHeavyPoint() const { return trailerHeavyPoint; }
    Engine::Vec3 TrailerCartWorldPoint() const { return ToWorld(trailerCartPoint); }
    Engine::Vec3 TrailerHeavyWorldPoint() const { return ToWorld(trailerHeavyPoint); }
    Truck* OwnerTruck() const { return truck.Get(); }
    /// The crane that the HUD works; the crane sets it.
    Crane* ActiveCrane() const { return activeCrane.Get(); }
    void SetActiveCrane(Engine::Ref<Crane> crane) { activeCrane = std::move(crane); }
    /// In the order installed; a trailer's entry is its copy.
    std::span<const Engine::Ref<TruckAddon>> PlacedAddons() const { return placedAddons; }
    /// The first placed add-on of that catalogue entry, alive.
    TruckAddon* FindPlaced(const TruckAddonData& data) const;

    /// Fills every free slot that the add-on names. It does not refuse one whose slots are taken: look at its status.
    void SetAddonToSlot(TruckAddon& addon);
    /// Takes in one that is already active, in whatever of its slots are free.
    void SetAutoInstallAddon(TruckAddon& addon);
    /// Removes the add-ons that need it first. With `isNeedDeactivate` a trailer's copy is destroyed and any other
    /// add-on hidden.
    void RemoveAddonFromSlot(TruckAddon& addon, bool isNeedDeactivate);
    void ResolveAllAddonsConditionsAndStatus();
    /// For a saved level. Null when the truck has no add-on of that name or one of its slots is taken.
    TruckAddon* ActivateAddonByName(std::string_view name);

private:
    Engine::Vec3 ToWorld(const Engine::Vec3& point) const;
    void ResolveConditions(TruckAddon& addon) const;
    AddonStatus StatusOf(const TruckAddon& addon) const;
    bool IsPlaced(const TruckAddon& addon) const;
    TruckAddon* FindDependant(const TruckAddon& addon) const;
    void ForgetPlaced(const TruckAddon* addon);
    void MatchLights(TruckAddon& addon) const;

    Engine::Vec3 trailerCartPoint;   ///< Metres.
    Engine::Vec3 trailerHeavyPoint;  ///< Metres.
    std::vector<AddonSlot> addonSlots;
    std::vector<Engine::Ref<TruckAddon>> addonsList;
    Engine::Ref<Crane> activeCrane;
    Engine::Ref<Truck> truck;
    std::vector<Engine::Ref<TruckAddon>> placedAddons;
};

/// Counts the add-on on its object as placed on `truck` as soon as the object is first active.
class AutoInstallAddon final : public Engine::Component {
public:
    static void Describe(Engine::Type<AutoInstallAddon>& type);

private:
    void OnWake() override;

    Engine::Ref<Truck> truck;
};

}  // namespace Korvane::Physics::Trucks
