// The truck's side of the winch: its sockets, and what the winch button asks of it.
#include "trucks/control/truck_control.h"
#include "trucks/vehicle/truck.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Physics::Trucks {

using namespace Engine;

void Truck::CreateWinchSockets() {
    const auto& manager = WinchManager::Instance();
    if (!manager) {
        return;
    }
    if (const Ref<WinchSocket>& socketTemplate = manager->WinchSocketTemplate()) {
        Object& parent = winchSocketsTransform ? *winchSocketsTransform : Owner();
        for (const TruckWinchSocketData& data : truckWinchSocketsData) {
            WinchSocket& socket = Instantiate(*socketTemplate, {.parent = &parent});
            truckWinchSockets.emplace_back(socket);
            RigidBody* body = data.socketBody ? data.socketBody.Get() : chassisBody.Get();
            manager->InitializeSocket(socket, data.socketPosition, body, this, data.isTrailerAttachPoint);
        }
    }
    onDeactivate.Add(manager.Get(), &WinchManager::OnActiveTruckChanged);
}

bool Truck::IsWinch() const {
    const auto& manager = WinchManager::Instance();
    if (!manager || !manager->HasCurrentWinch()) {
        return false;
    }
    const Ref<WinchSocket>& own = manager->SocketsPair().Item1;
    return own && own->AssociatedTruck() == this;
}

Truck* Truck::GetWinchTruck(bool /*doTestTrailer*/, bool /*isPreferTractor*/) {
    const auto& manager = WinchManager::Instance();
    if (!manager) {
        return nullptr;
    }
    const WinchManager::SocketPair& pair = manager->SocketsPair();
    return pair.Item1 && pair.Item2 ? pair.Item2->AssociatedTruck() : nullptr;
}

void Truck::ShowWinchSockets() {
    const auto& manager = WinchManager::Instance();
    if (!GetStateStatus(State::EngineIs) || !manager) {
        return;
    }
    // Until trailers can be hooked, every socket of the truck's own is on offer, the hitch's included.
    for (const Ref<WinchSocket>& socket : truckWinchSockets) {
        if (socket) {
            manager->AddToAvailableSockets(*socket);
        }
    }
    if (const auto& control = TruckControl::Instance()) {
        control->OnWinchButtonPressed().Remove(this, &Truck::ShowWinchSockets);
        control->OnWinchButtonPressed().Add(manager.Get(), &WinchManager::RemoveAllFromAvailableSokets);
    }
}

}  // namespace Korvane::Physics::Trucks
