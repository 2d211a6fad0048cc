// Turns what befalls a truck into damage and engine stops: rolling over, deep water, hard hits, a stalling engine
// and an overstrained differential lock.
#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/text/text.h"
#include "trucks/vehicle/truck_collision.h"

namespace Korvane::Physics::Trucks {

class Truck;

/// A truck whose damage capacity is 0 takes no damage, and none of this runs for it.
class TruckDamage final : public Engine::Component {
public:
    static constexpr float rolloverYThreshold = 0.15f;

    static void Describe(Engine::Type<TruckDamage>& type);

    /// The middle of the damage box, in the world.
    Engine::Vec3 DamageCenter() const;
    /// The lowest corner of the damage box, lowered further the faster the truck goes: where it meets the water first.
    Engine::Vec3 DamageMinCorner() const;
    /// 0 inside the damage box; outside roughly how far from it, by a rule that the damage values were tuned to.
    float DistanceToBounds(const Engine::Vec3& worldPoint) const;
    /// The furthest parent of `child` that is still on its layer.
    static Engine::Object& GetRoot(Engine::Object& child);
    void ResetWinch() const;
    void ShowDamageVignette(int damage, int damageCapacity);

    /// How many hits wait for the next frame, for tests.
    size_t StoredCollisionCount() const { return storedCollisions.size(); }
    bool IsStallGaugeShown() const { return isStallGaugeShown; }
    float EngineStallingElapsedTime() const { return engineStallingElapsedTime; }

private:
    void OnFirstFrame() override;
    void OnStep() override;
    void OnFrame() override;
    void OnDestroy() override;

    void OnTruckCollisionEnter(const Engine::Collision& collision, Engine::RigidBody& body,
                               ContactPoints contactPoints);
    void OnWheelStoredCollision(const StoredCollision& storedCollision);

    void ProcessRollover();
    void ProcessWater();
    void ShowWaterWarning(float clearance);
    void ProcessCollisions();
    int PointsOf(const StoredCollision& hit, float speed) const;
    void ProcessEngine();
    void ProcessDiffLock();
    void ProcessHint();
    void ResetStallMeter();
    void StopEngine(const Engine::Vec3& noticeAt, bool isNoticeForActiveOnly);
    void ClearHits();

    Engine::Ref<Truck> truck;
    Engine::Bounds bounds;  ///< In this object's space.
    Engine::Ref<Engine::Ui::Text> waterWarningText;
    Engine::Ref<Engine::Ui::Graphic> waterWarningArrow;
    Engine::Layer terrainLayerMask;
    Engine::Layer truckLayerMask;
    Engine::Layer defaultLayerMask;
    float enginDamageStallThreshold = 1.0f;
    float enginDamageStallTorque = 0.0f;
    float engineStallingElapsedTime = 0.0f;  ///< Seconds, up to 1.4.
    float maxWaterDamage = 40.0f;
    float maxCollisionDamage = 800.0f;
    bool isHard = false;
    float waterLevelWarningDelay = 0.0f;
    float waterDeltaWarning = Engine::largestFloat;
    std::vector<StoredCollision> storedCollisions;
    std::vector<Engine::Ref<Engine::Object>> storedCollisionsTransforms;
    Engine::Vec3 truckVelocity;
    bool isStallGaugeShown = false;
    bool isActiveMessageShowed = false;
    Engine::Tween vignetteTweener;
};

}  // namespace Korvane::Physics::Trucks
