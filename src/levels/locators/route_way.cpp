/*
 * Holds the active truck to a polyline by measuring, each frame, its distance from the line and
 * its angle to the line's direction. `OnFrame` passes the result to `Warn`, then either stores the
 * truck's position as the one to return to or puts the truck back at the stored one. The gate
 * decides when this watch runs, by enabling and disabling the component as the active truck drives
 * through.
 */
#include "levels/locators/route_way.h"

#include <limits>

#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "framework/services/services_manager.h"
#include "levels/core/level_manager.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Level::Locator {

using namespace Engine;

void RouteWay::Describe(Engine::Type<RouteWay>& type) {
    type.Field("routeLimit", &RouteWay::routeLimit)
        .Field("routeWarningDistance", &RouteWay::routeWarningDistance)
        .Field("angleThreshold", &RouteWay::angleThreshold);
}

void RouteWay::OnWake() {
    overlay = Owner().Get<LinesLocatorOverlay>();
}

void RouteWay::OnFirstFrame() {
    if (auto* truck = Physics::Trucks::FindActiveTruck()) {
        prevTruckPosition = truck->Owner().Position();
        prevTruck = &truck->Owner();
    }
}

// For route points (0,0), (10,0), (20,0) and a truck at (4,3), the distances are 5, 6.7 and 16.3,
// so `first` is (0,0) and `second` is (10,0). Then t = 40 / 100 = 0.4, and the result is (4,0), 3
// m from the truck, with direction (1,0).
RouteWay::NearestPoint RouteWay::GetNearestRoutePoint(Vec2 truckXZ) const {
    NearestPoint result;
    if (!overlay) {
        return result;
    }
    constexpr float far = std::numeric_limits<float>::max();
    Vec2 first(0.0f);
    Vec2 second(0.0f);
    float firstDistance = far;
    float secondDistance = far;
    int firstIndex = -1;
    const int count = overlay->PointsCount();
    for (int i = 0; i < count; ++i) {
        const Vec2 point = overlay->GetWorldPoint(i);
        const float distance = glm::distance(point, truckXZ);
        if (distance < firstDistance) {
            // The former nearest point becomes the second nearest; without this shift it would be
            // lost whenever a closer one turns up.
            second = first;
            secondDistance = firstDistance;
            first = point;
            firstDistance = distance;
            firstIndex = i;
        } else if (distance < secondDistance) {
            second = point;
            secondDistance = distance;
        }
    }
    if (firstIndex >= 0 && firstIndex + 1 < count) {
        result.direction = glm::normalize(overlay->GetWorldPoint(firstIndex + 1) - first);
    }
    const Vec2 d = second - first;
    const float lengthSqr = glm::dot(d, d);
    // Two points in the same place span no segment, and dividing by their squared length would
    // blow up.
    if (lengthSqr < std::numeric_limits<float>::epsilon()) {
        result.nearestPoint = (first + second) / 2.0f;
    } else {
        const float t = glm::dot(truckXZ - first, d) / lengthSqr;
        // Clamped to the segment, so that a truck beyond either end is measured from that end and
        // not from the endless line.
        result.nearestPoint = t < 0.0f ? first : t > 1.0f ? second : first + d * t;
    }
    return result;
}

Vec2 RouteWay::GetRouteDirectionAtPoint(int pointIndex) const {
    if (!overlay || overlay->PointsCount() < 2 || pointIndex < 0 || pointIndex >= overlay->PointsCount()) {
        return Vec2(0.0f);
    }
    // The last point has no successor and takes the step that leads to it: with 3 points, index 2
    // uses the step from 1 to 2.
    const int from = pointIndex + 1 < overlay->PointsCount() ? pointIndex : pointIndex - 1;
    const Vec2 step = overlay->GetWorldPoint(from + 1) - overlay->GetWorldPoint(from);
    const float length = glm::length(step);
    return length > 0.0f ? step / length : Vec2(0.0f);
}

void RouteWay::OnFrame() {
    auto* truck = Physics::Trucks::FindActiveTruck();
    if (!truck || !overlay) {
        return;
    }
    Object& body = truck->Owner();
    const Vec3 p = body.Position();
    // Enabling the component clears `prevTruck`, so the first watched frame also lands here.
    // Otherwise a truck could be sent back to a position stored before the watch was switched off.
    if (prevTruck.Get() != &body) {
        prevTruck = &body;
        prevTruckPosition = p;
    }
    const Vec2 at(p.x, p.z);
    const NearestPoint nearest = GetNearestRoutePoint(at);
    const Vec3 forward = body.Rotation() * Axis::forward;
    const float angle = Angle(Vec2(forward.x, forward.z), nearest.direction);
    const float distance = glm::distance(at, nearest.nearestPoint);
    // Either condition is enough. With the default 120 degrees, crossing the route at a right
    // angle gives no warning, while driving back along it does.
    Warn(angle > angleThreshold || distance > routeWarningDistance);

    if (distance > routeLimit) {
        RigidBody& chassis = truck->Chassis();
        // Both velocities are cleared, or the truck would arrive with the motion that carried it
        // out.
        chassis.SetVelocity(Vec3(0.0f));
        chassis.SetAngularVelocity(Vec3(0.0f));
        body.SetPosition(prevTruckPosition);
        Engine::Physics::SyncTransforms();
    } else {
        // Stored only within `routeLimit`, so it is the last position inside. That may still be in
        // the warning zone, for instance 15 m out with the defaults.
        prevTruckPosition = p;
    }
}

void RouteWay::Warn(bool value) {
    isWarning = value;
    if (IsCurrentLevelMode(LevelMode::Tutorial)) {
        value ? Ports::ShowTutorialWarning() : Ports::HideTutorialWarning();
        return;
    }
    // Called every frame, so the handle serves as a latch: one hint is shown when the warning
    // starts and removed when it ends.
    if (value && !routeHint) {
        routeHint = Ports::ShowStaticHint(Vek::Services::Localize("game_route_stick_hint"));
    } else if (!value && routeHint) {
        Ports::RemoveHint(routeHint);
        routeHint.reset();
    }
}

void RouteWay::OnDisable() {
    if (IsCurrentLevelMode(LevelMode::Tutorial)) {
        Ports::HideTutorialWarning();
    }
}

// Its gates

void RouteWayGate::Describe(Engine::Type<RouteWayGate>& type) {
    type.Field("routeWay", &RouteWayGate::routeWay);
}

void RouteWayGate::OnTriggerEnter(Collider& /*own*/, Collider& other) {
    const RigidBody* body = other.AttachedBody();
    const auto* truck = body ? body->Owner().GetInParents<Physics::Trucks::Truck>() : nullptr;
    if (!truck || truck != Physics::Trucks::FindActiveTruck() || !routeWay) {
        return;
    }
    // Which way it goes, forwards or in reverse; a truck that barely moves goes the way it faces.
    Vec3 heading = truck->Chassis().Velocity();
    if (glm::length(heading) < 0.5f) {
        heading = truck->Owner().Rotation() * Axis::forward;
    }
    // The sign of the projection on the gate's forward axis decides. With the axis at (0,0,1), a
    // truck reversing in at velocity (0,0,2) gives 2 and counts as going in, though it faces out.
    // Exactly sideways gives 0 and counts as out.
    const bool isGoingIn = glm::dot(heading, Owner().Rotation() * Axis::forward) > 0.0f;
    if (routeWay->IsEnabled() != isGoingIn) {
        routeWay->SetEnabled(isGoingIn);
    }
}

}  // namespace Korvane::Level::Locator
