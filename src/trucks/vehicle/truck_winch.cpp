// The truck's side of the winch: its sockets, and what the winch button asks of it.
#include "trucks/control/truck_control.h"
#include "trucks/trailers/trailers_manager.h"
#include "trucks/vehicle/truck.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Physics::Trucks {

using namespace Engine;

// Makes one socket for each data entry. ShowWinchSockets relies on that count to notice when a
// trailer's sockets have been added to the list.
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
            // An entry without a body of its own pulls on the chassis.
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
    // The first socket of the pair decides whose winch it is. Trailer sockets count too once
    // ShowWinchSockets has associated them with this truck.
    const Ref<WinchSocket>& own = manager->SocketsPair().Item1;
    return own && own->AssociatedTruck() == this;
}

Truck* Truck::GetWinchTruck(bool /*doTestTrailer*/, bool /*isPreferTractor*/) {
    const auto& manager = WinchManager::Instance();
    if (!manager) {
        return nullptr;
    }
    const WinchManager::SocketPair& pair = manager->SocketsPair();
    // Gives the truck at the second socket, or null while either end is unset.
    return pair.Item1 && pair.Item2 ? pair.Item2->AssociatedTruck() : nullptr;
}

void Truck::ShowWinchSockets() {
    const auto& manager = WinchManager::Instance();
    // Returning here leaves the button's handlers as they are, so the next press can try again.
    if (!GetStateStatus(State::EngineIs) || !manager) {
        return;
    }
    TruckTrailer* trailer = activeTrailer.Get();
    const bool isPacked = trailer && trailer->CartIsPacked();
    // More sockets than data entries means that the trailer's were merged earlier. With two
    // entries and three trailer sockets, the list holds five.
    if (isPacked && truckWinchSockets.size() > truckWinchSocketsData.size()) {
        // A folded cart lies on the truck: its sockets are out of reach, and the hitch's is free again.
        trailer->SetWinchSocketsTogetherWithTruck(false);
        std::erase_if(truckWinchSockets, [&](const Ref<WinchSocket>& socket) {
            const RigidBody* body = socket ? socket->AssociatedBody() : nullptr;
            // Climbs from the socket's body through its parents, so sockets on any part below the
            // trailer's object are found.
            for (const Object* part = body ? &body->Owner() : nullptr; part; part = part->Parent()) {
                if (part == &trailer->Owner()) {
                    return true;
                }
            }
            return false;
        });
    }
    // The flag keeps a second press from adding the same sockets twice. They go at the end of the
    // list, where DetachTrailer cuts them off.
    if (trailer && !isPacked && !trailer->IsWinchSocketsTogetherWithTruck()) {
        for (const Ref<WinchSocket>& socket : trailer->TrailerWinchSockets()) {
            if (socket) {
                socket->SetAssociatedTruck(this);
                truckWinchSockets.push_back(socket);
            }
        }
        trailer->SetWinchSocketsTogetherWithTruck(true);
    }
    for (const Ref<WinchSocket>& socket : truckWinchSockets) {
        // A trailer that is in tow occupies the attach point, so that socket is offered only
        // without one or with a packed cart.
        if (socket && (!trailer || isPacked || !socket->IsTrailerAttachPoint())) {
            manager->AddToAvailableSockets(*socket);
        }
    }
    if (const auto& control = TruckControl::Instance()) {
        // Swaps the handlers, so that the next press withdraws the offered sockets instead of
        // running this method again.
        control->OnWinchButtonPressed().Remove(this, &Truck::ShowWinchSockets);
        control->OnWinchButtonPressed().Add(manager.Get(), &WinchManager::RemoveAllFromAvailableSokets);
    }
}

void Truck::DetachTrailer() {
    TruckTrailer* trailer = activeTrailer.Get();
    if (!trailer) {
        return;
    }
    // A winch owned by the trailer goes first, while its sockets are still in the truck's list.
    if (const auto& winch = WinchManager::Instance();
        winch && winch->HasCurrentWinch() && winch->IsTrailerWinchOwner()) {
        winch->RemoveWinch();
    }
    if (trailer->IsWinchSocketsTogetherWithTruck()) {
        // The minimum keeps the unsigned subtraction below from wrapping round. With five sockets,
        // three of them the trailer's, the first two remain.
        const size_t merged = std::min(trailer->TrailerWinchSockets().size(), truckWinchSockets.size());
        truckWinchSockets.resize(truckWinchSockets.size() - merged);
    }
    if (const auto& manager = TrailersManager::Instance()) {
        manager->DetachTrailerFromTruck(*trailer, *this, true);
    } else {
        trailer->DetachTrailer(*this, true);
    }
    // Cleared only after the detaching call, which therefore still runs with the trailer set as
    // active.
    activeTrailer = nullptr;
}

}  // namespace Korvane::Physics::Trucks
