/*
 * Turns trigger contacts and the destruction of sockets into calls on the winch manager, and keeps
 * the reach circle level and on the ground. A contact offers a socket, its end withdraws the
 * offer, and a destroyed socket takes its winch along.
 */
#include "trucks/winch/winch_socket.h"

#include "trucks/control/trucks_manager.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Physics::Trucks {
namespace {

using namespace Engine;

constexpr float minSpeedToRebuild = 0.1f;         ///< Metres a second of the active truck.
const Vec3 plantPushExtent(10.0f, 10.0f, 10.0f);  ///< Metres each way.

}  // namespace

void TruckCircleOverlay::OnFirstFrame() {
    Owner().SetRotation(Quat());
    // Set before the base class builds the mesh, because OnLateFrame goes on rebuilding it.
    markNoLongerReadable = false;
    CircleLocatorOverlay::OnFirstFrame();
}

void TruckCircleOverlay::OnLateFrame() {
    Owner().SetRotation(Quat());
    const Truck* truck = FindActiveTruck();
    if (truck && glm::length(truck->Chassis().Velocity()) > minSpeedToRebuild) {
        UpdateMesh();
    }
}

void WinchSocket::Describe(Type<WinchSocket>& type) {
    type.Field("overlay", &WinchSocket::overlay)
        .Field("associatedBody", &WinchSocket::associatedBody)
        .Field("isTrailerAttachPoint", &WinchSocket::isTrailerAttachPoint);
}

void WinchSocket::Initialize(const Vec3& position, RigidBody* body, Truck* truck, bool isHitch) {
    associatedBody = body;
    associatedTruck = truck;
    isTrailerAttachPoint = isHitch;
    // The position is local to the first parent, so it is set before the move to another body,
    // which keeps the world pose.
    Owner().SetLocalPosition(position);
    if (truck && body && body != &truck->Chassis()) {
        Owner().SetParent(&body->Owner(), Keep::WorldPose);
    }
}

void WinchSocket::SetLocatorActive(bool isActive) {
    // Showing without an active truck also ends in Dispose, so the circle appears but no plants
    // are woken.
    if (Truck* truck = isActive ? FindActiveTruck() : nullptr) {
        plantExtentWrapper.SetNew(truck->BoundWrapper().Entity(), plantPushExtent);
    } else {
        plantExtentWrapper.Dispose();
    }
    if (overlay) {
        overlay->Owner().SetActive(isActive);
    }
}

bool WinchSocket::IsActiveTrucksOwn() const {
    const Truck* truck = FindActiveTruck();
    return truck && std::ranges::any_of(truck->TruckWinchSockets(),
                                        [this](const Ref<WinchSocket>& own) { return own.Get() == this; });
}

void WinchSocket::OnTriggerEnter(Collider& /*own*/, Collider& /*other*/) {
    const auto& manager = WinchManager::Instance();
    // The driven truck's own sockets are never offered as targets.
    if (manager && !IsActiveTrucksOwn()) {
        manager->AddToAvailableSockets(*this);
    }
}

void WinchSocket::OnTriggerExit(Collider& /*own*/, Collider& /*other*/) {
    if (const auto& manager = WinchManager::Instance()) {
        // Needs no ownership test: removing a socket that is not listed does nothing.
        manager->RemoveFromAvailableSokets(*this);
    }
}

void WinchSocket::OnDestroy() {
    plantExtentWrapper.Dispose();
    if (const auto& manager = WinchManager::Instance()) {
        manager->OnSocketDestroyed(*this);
    }
}

}  // namespace Korvane::Physics::Trucks
