// Owns a level's trucks, and knows which of them the player drives.
#pragma once

#include "framework/singletons/singletons.h"
#include "trucks/control/truck_data.h"

namespace Korvane::Physics::Trucks {

class TrucksManager final : public Vek::Singletons::SceneSingletonBehaviour<TrucksManager> {
public:
    static void Describe(Engine::Type<TrucksManager>& type);

    const std::vector<std::shared_ptr<TruckData>>& TrucksData() const { return tracksInfo; }
    /// Null for a model that is not in the catalogue.
    TruckData* GetTruckData(std::string_view truckName) const;
    TruckData* GetTruckData(const Truck& truck) const { return GetTruckData(truck.Owner().Name()); }

    /// In the order in which they were spawned.
    const std::vector<Engine::Ref<Truck>>& Trucks() const { return trucks; }
    /// Null if there is no such model. The new truck is not made the active one.
    Truck* Instantiate(std::string_view truckName, const Engine::Vec3& position, const Engine::Quat& rotation);
    void DestroyAllTrucks();

    const Engine::Ref<Truck>& ActiveTruck() const { return activeTruck; }
    void SetActiveTruck(Engine::Ref<Truck> value);

    void OnMoveTruck(Truck& truck) { OnMovedTruck.Raise(truck); }

    Engine::Event<> OnActiveTruckChanged;
    Engine::Event<Truck&> OnMovedTruck;

private:
    void OnInit() override {}
    void OnRelease() override;

    std::vector<std::shared_ptr<TruckData>> tracksInfo;
    std::vector<Engine::Ref<Truck>> trucks;
    Engine::Ref<Truck> activeTruck;
};

/// The truck that the player drives; null if there is none, also outside a level.
inline Truck* FindActiveTruck() {
    return TrucksManager::Instance() ? TrucksManager::Instance()->ActiveTruck().Get() : nullptr;
}

}  // namespace Korvane::Physics::Trucks
