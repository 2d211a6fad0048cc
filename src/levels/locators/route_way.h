// A corridor that the level lays along a route: its ribbon is drawn on the ground, and a truck that strays from it is
// warned and, further out, put back where it last was inside.
#pragma once

#include "engine/physics/listeners.h"
#include "levels/ports.h"
#include "trucks/overlays/locator_overlays.h"

namespace Korvane::Level::Locator {

/// Watches the active truck every frame against the polyline of the `LinesLocatorOverlay` on its object.
class RouteWay final : public Engine::Component {
public:
    static void Describe(Engine::Type<RouteWay>& type);

    struct NearestPoint {
        Vec2 nearestPoint{0.0f};  ///< World XZ.
        Vec2 direction{0.0f};     ///< Of the route there; zero past its last point.
    };
    /// The point of the route nearest to `truckXZ`, between the two nearest of its points, which need not be
    /// neighbours.
    NearestPoint GetNearestRoutePoint(Vec2 truckXZ) const;
    /// Towards the next point, or for the last one from the point before it.
    Vec2 GetRouteDirectionAtPoint(int pointIndex) const;

    bool IsWarning() const { return isWarning; }
    Vec3 PrevTruckPosition() const { return prevTruckPosition; }

    void OnWake() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnEnable() override { prevTruck = {}; }
    void OnDisable() override;

private:
    void Warn(bool value);

    float routeLimit = 16.0f;           ///< Metres from the route beyond which the truck is put back.
    float routeWarningDistance = 6.0f;  ///< Metres from the route beyond which the player is warned.
    float angleThreshold = 120.0f;      ///< Degrees between the heading and the route beyond which too.
    Engine::Ref<LinesLocatorOverlay> overlay;
    Vec3 prevTruckPosition{0.0f};
    /// Whose position `prevTruckPosition` is: another truck made active starts from where it stands.
    Engine::Ref<Engine::Object> prevTruck;
    Ports::HintHandle routeHint;
    bool isWarning = false;
};

/// A trigger at an end of a corridor, its forward axis pointing into it: the driven truck that passes it switches the
/// corridor's watch on when it moves in and off when it moves out, so that the rest of the level stays free to roam.
class RouteWayGate final : public Engine::Component, public Engine::TriggerListener {
public:
    static void Describe(Engine::Type<RouteWayGate>& type);

    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;

private:
    Engine::Ref<RouteWay> routeWay;
};

}  // namespace Korvane::Level::Locator
