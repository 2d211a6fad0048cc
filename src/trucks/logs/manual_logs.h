// A bundle of logs lying loose in the world as a body of its own. The player lays bundles across a pair of load areas
// with the crane; once enough of the right kind lie there, a button over the bundle loads them onto the add-on. The
// bundle tells the player what is still missing.
#pragma once

#include "engine/physics/listeners.h"
#include "trucks/logs/load_check_point.h"

namespace Korvane::Physics::Trucks {

class Truck;

class ManualLogs : public Engine::Component, public Engine::CollisionListener {
public:
    struct LoadCheckPointPair {
        static void Describe(Engine::Type<LoadCheckPointPair>& type) {
            type.Field("point1", &LoadCheckPointPair::point1).Field("point2", &LoadCheckPointPair::point2);
        }

        bool IsAllPointsInLoadArea() const {
            return point1 && point2 && point1->IsInsideLoadArea() && point2->IsInsideLoadArea();
        }

        Engine::Ref<LoadCheckPoint> point1;
        Engine::Ref<LoadCheckPoint> point2;
    };

    /// What the load button tells the player about the bundle.
    enum class Status { AREA_TYPE_INCOMPATIBLE, NOT_IN_AREA, LOGS_REMAINED, TRAILER_REQUIRED, READY_TO_LOAD };

    struct LoadStatusInfo {
        Status status = Status::NOT_IN_AREA;
        bool useActiveTruck = false;  ///< It was judged against the driven truck and its trailer.
    };

    /// How far the bundle may lie from the driven truck, or from the crane whose control is open, for its button, in m.
    static constexpr float buttonReach = 15.0f;
    /// A truck or an area counts as upright while its up direction points more upwards than this.
    static constexpr float uprightUp = 0.15f;
    static constexpr float checkInterval = 0.2f;  ///< Seconds of game time between looks for the button.

    static void Describe(Engine::Type<ManualLogs>& type);

    /// The bundles of one kind that a pair of areas takes for a load: 4 short, 3 medium or 2 long.
    static int RequiredAmountForLoadLogs(LogsType logsType);

    /// The first result of `selector` over `loadAreas` that is not `defaultValue`; `defaultValue` when there is none.
    template <class T, class Selector>
    static T AnyLoadAreaOrDefault(Selector selector, std::span<LoadArea* const> loadAreas, T defaultValue) {
        for (LoadArea* area : loadAreas) {
            if (T value = selector(*area); value != defaultValue) {
                return value;
            }
        }
        return defaultValue;
    }

    Trucks::LogsType GetLogsType() const { return logsType; }
    LoadCheckPoint* Point1() const { return loadCheckPointPair.point1.Get(); }
    LoadCheckPoint* Point2() const { return loadCheckPointPair.point2.Get(); }
    bool IsHeap() const { return isHeap; }
    void SetIsHeap(bool value) { isHeap = value; }
    /// It has touched the ground once.
    bool IsScattered() const { return isScattered; }
    void SetIsScattered(bool value) { isScattered = value; }
    Engine::RigidBody* Body() const { return body.Get(); }
    Engine::Object* ManualLogsButton() const { return manualLogsButton.Get(); }

    bool IsAllPointsInLoadArea() const { return loadCheckPointPair.IsAllPointsInLoadArea(); }
    /// Both ends lie in two different areas of the bundle's kind.
    bool IsCorrectPositionForLoad() const;
    /// In a correct position, and both areas hold enough bundles.
    bool IsPrepareToLoadLogs() const;
    int RequiredAmountForLoadLogs() const { return RequiredAmountForLoadLogs(logsType); }
    /// The bundles still missing from the fuller of the two areas; an end outside every area counts as a full one.
    int RemainedPositionedManualLogs() const;

    LoadStatusInfo GetLoadStatusInfo() const;
    /// The trailer template that must be hitched before this bundle can be loaded, or null.
    LogsCarrier* FindRequiredTrailer(const Truck* truck) const;
    /// The area of the bundle's kind nearest to its first end: among those of the add-on that it lies on unless
    /// `isInCurrentTruck`, else among the driven truck's.
    LoadArea* FindNearestLoadArea(bool isInCurrentTruck) const;

    void DestroyManualLogsButton();
    void InstantiateButton();
    bool IsActiveTruckHasCrane() const;
    /// The trailer or the truck that the collider belongs to, or null.
    static Engine::Object* GetLoadableObject(const Engine::Collider& collider);

    void OnCraneActivate(Engine::Object& crane);
    void OnCraneDeactivate(Engine::Object& crane);

protected:
    void OnWake() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    /// The level's keeper of loose bundles saves and spawns it.
    virtual bool IsKeptByLevel() const { return true; }

private:
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

    /// The verdict on the bundle's two ends, for an area of its kind.
    Status AreaVerdict() const;
    bool QualifiesForButton(const LoadCheckPoint* point, const Truck* activeTruck) const;
    void UpdateButton();
    Engine::Routine CheckPointsInsideLoadAreaRoutine();
    bool IsOnActiveTruck(const Engine::Object& crane) const;

    Engine::Ref<Engine::Object> manualLogsButtonTemplate;
    LoadCheckPointPair loadCheckPointPair;
    Trucks::LogsType logsType = Trucks::LogsType::SHORT;
    bool isHeap = false;
    Engine::Ref<Engine::RigidBody> body;
    Engine::Layer groundLayerMask;  ///< The ground's layer: a layer, not a mask.
    Engine::RoutineHandle pointInsideRoutine;
    Engine::Ref<Engine::Object> manualLogsButton;
    bool isScattered = false;
};

/// All load areas of the add-ons placed on the truck, in placed order.
std::vector<LoadArea*> TruckLoadAreas(const Truck& truck);

}  // namespace Korvane::Physics::Trucks
