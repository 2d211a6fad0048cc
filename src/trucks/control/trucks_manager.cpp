/*
 * Looks truck models up by name in a catalogue, spawns trucks from their templates and keeps them
 * in a list, one of which can be active. A model's asset is loaded when a truck of it is asked
 * for, and the whole catalogue is unloaded at release.
 */
#include "trucks/control/trucks_manager.h"

namespace Korvane::Physics::Trucks {

using namespace Engine;

void TrucksManager::Describe(Type<TrucksManager>& type) {
    type.Field("tracksInfo", &TrucksManager::tracksInfo);
}

TruckData* TrucksManager::GetTruckData(std::string_view truckName) const {
    const auto found =
        std::ranges::find_if(tracksInfo, [&](const auto& data) { return data && data->Name() == truckName; });
    return found == tracksInfo.end() ? nullptr : found->get();
}

Truck* TrucksManager::Instantiate(std::string_view truckName, const Vec3& position, const Quat& rotation) {
    TruckData* data = GetTruckData(truckName);
    if (data) {
        data->LoadTruckAsset();
    }
    if (!data || !data->TruckTemplate()) {
        return nullptr;
    }
    return trucks.emplace_back(Engine::Instantiate(*data->TruckTemplate(), {&Owner(), position, rotation})).Get();
}

void TrucksManager::DestroyAllTrucks() {
    SetActiveTruck(nullptr);
    // The list is emptied before the first truck is destroyed, so code that runs during the
    // destruction finds no dying trucks in it.
    for (const Ref<Truck>& truck : std::exchange(trucks, {})) {
        if (truck) {
            truck->Owner().Destroy();
        }
    }
}

void TrucksManager::SetActiveTruck(Ref<Truck> value) {
    if (value == activeTruck) {
        return;
    }
    if (activeTruck) {
        activeTruck->SetActive(false);
        activeTruck->Input().isHandbrake = true;
    }
    // Set before the new truck is switched on and before the event, so listeners read the new one.
    activeTruck = value;
    if (value) {
        value->SetActive(true);
        value->Owner().SetActive(true);
    }
    OnActiveTruckChanged.Raise();
}

void TrucksManager::OnRelease() {
    OnActiveTruckChanged.Clear();
    OnMovedTruck.Clear();
    for (const auto& data : tracksInfo) {
        if (data) {
            data->UnloadTruckAsset();
        }
    }
}

}  // namespace Korvane::Physics::Trucks
