// The points that a winch cable can be hooked to, on trucks, trailers and things of the world, and the ring that shows
// a chosen socket's reach on the ground.
#pragma once

#include "engine/physics/listeners.h"
#include "trucks/bodies/bound_wrapper.h"
#include "trucks/overlays/locator_overlays.h"

namespace Korvane::Physics::Trucks {

class Truck;

/// The ground circle around a chosen socket. It keeps to the world's orientation while its truck turns, and follows
/// the ground while the active truck moves.
class TruckCircleOverlay : public Level::Locator::CircleLocatorOverlay {
public:
    static void Describe(Engine::Type<TruckCircleOverlay>& type) { type.Base<CircleLocatorOverlay>(); }

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;
};

/// Its template carries a small trigger that meets only the reach of a chosen socket, and the circle, whose own trigger
/// is that reach. A world socket names its body in content; a truck's socket is set up by `Initialize`.
class WinchSocket final : public Engine::Component, public Engine::TriggerListener {
public:
    static void Describe(Engine::Type<WinchSocket>& type);

    /// Null for a socket fixed to the world.
    Engine::RigidBody* AssociatedBody() const { return associatedBody.Get(); }
    /// Null for a socket of the world.
    Truck* AssociatedTruck() const { return associatedTruck.Get(); }
    void SetAssociatedTruck(Truck* truck) { associatedTruck = truck; }
    bool IsTrailerAttachPoint() const { return isTrailerAttachPoint; }
    TruckCircleOverlay* Overlay() const { return overlay.Get(); }

    /// Places it at `position` under its parent; on a truck's body other than the chassis it then moves under that
    /// body.
    void Initialize(const Engine::Vec3& position, Engine::RigidBody* body, Truck* truck, bool isTrailerAttachPoint);
    /// Shows or hides the circle. While it shows, the active truck wakes the plants of a wide box around it.
    void SetLocatorActive(bool isActive);

private:
    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& own, Engine::Collider& other) override;
    void OnDestroy() override;
    bool IsActiveTrucksOwn() const;

    Engine::Ref<TruckCircleOverlay> overlay;
    DynamicBody::BoundPlantExtentWrapper plantExtentWrapper;
    Engine::Ref<Engine::RigidBody> associatedBody;
    Engine::Ref<Truck> associatedTruck;
    bool isTrailerAttachPoint = false;  ///< At the trailer hitch: not offered while a trailer is hooked.
};

}  // namespace Korvane::Physics::Trucks
