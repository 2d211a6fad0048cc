// The stars for a way of driving through the whole run: never releasing the accelerator, never taking damage, keeping
// off a bridge, keeping to the lane, never locking the differential, never reversing, never winching, breaking no
// fence, finishing before six in the morning. Each fails its goal the moment the rule is broken, with a hint, and
// otherwise completes it when the last main objective is completed.
#pragma once

#include "engine/physics/listeners.h"
#include "levels/bonus/bonus_objective.h"
#include "trucks/control/truck_control.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Level::Locator::BonusObjective {

using Physics::Trucks::Truck;
using Physics::Trucks::TruckControl;

/// Lifting off the accelerator breaks it. It listens to the controller of the active truck.
class Acceleration final : public EndOfLevelGoal {
public:
    static void Describe(Engine::Type<Acceleration>& type);

    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    GoalType GoalKind() const override { return GoalType::Acceleration; }
    void OnAccelerating(bool value);
    void OnActiveTruckChanged();
    void Listen();

    Engine::Ref<TruckControl> tc;  ///< Empty until its first frame.
};

/// Any damage to a truck that was there at the first frame breaks it; trucks spawned later are not watched.
class DontDamage final : public EndOfLevelGoal {
public:
    static void Describe(Engine::Type<DontDamage>& type);

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    GoalType GoalKind() const override { return GoalType::NoDamage; }
    void OnCompletedAtEnd() override { StopWatching(); }
    void OnDamageChanged(int delta);
    void StopWatching();

    std::vector<Engine::Ref<Truck>> watched;
};

/// A truck entering its trigger breaks it, once: the trigger then switches itself off.
class DontDriveBridge final : public EndOfLevelGoal, public Engine::TriggerListener {
public:
    static void Describe(Engine::Type<DontDriveBridge>& type);

    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;

private:
    GoalType GoalKind() const override { return GoalType::Bridge; }
};

/// Driving a lane section against its direction breaks it. The sections relay their trigger stays to `OnStay`, each
/// giving its own collider, whose forward axis is the lane's direction.
class Lane final : public EndOfLevelGoal {
public:
    static void Describe(Engine::Type<Lane>& type);

    /// It stays where the level puts it, off the ground if need be.
    void OnWake() override {}
    void OnStay(Engine::Collider& section, Engine::Collider& other);

private:
    GoalType GoalKind() const override { return GoalType::Lane; }
};

/// Watches the active truck a few times a second; the first breach ends the watch, whether or not it failed the goal.
class PeriodicTruckRule : public EndOfLevelGoal {
public:
    /// Seconds of game time between checks.
    static constexpr float checkInterval = 0.25f;

    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual bool IsBroken(const Truck& truck) const = 0;

    Engine::Ref<Truck> truck;

private:
    Engine::Routine Watch();
    void OnActiveTruckChanged();
};

class NoDifflock final : public PeriodicTruckRule {
public:
    static void Describe(Engine::Type<NoDifflock>& type);

private:
    GoalType GoalKind() const override { return GoalType::NoDifflock; }
    bool IsBroken(const Truck& watched) const override { return watched.Input().isDiffLock; }
};

class NoRear final : public PeriodicTruckRule {
public:
    static void Describe(Engine::Type<NoRear>& type);

private:
    GoalType GoalKind() const override { return GoalType::NoRear; }
    bool IsBroken(const Truck& watched) const override { return watched.IsReverseGear(); }
};

/// A winch starting to pull breaks it.
class NoWinch final : public EndOfLevelGoal {
public:
    static void Describe(Engine::Type<NoWinch>& type);

    void OnEnable() override;
    void OnDisable() override;

private:
    GoalType GoalKind() const override { return GoalType::NoWinch; }
    void OnWinchPulling(bool value);
};

/// Any fence part breaking breaks it.
class Fences final : public EndOfLevelGoal {
public:
    static void Describe(Engine::Type<Fences>& type);

    void OnEnable() override;
    void OnDisable() override;

private:
    GoalType GoalKind() const override { return GoalType::Fences; }
    void OnFenceBroken() { Break(); }
};

/// The clock reaching 06:00 breaks it; a run that starts later fails it at once. It is also broken in the evening,
/// which is how the night goal has always been judged.
class FinishAtNight final : public EndOfLevelGoal {
public:
    static constexpr float dawnHour = 6.0f;

    static void Describe(Engine::Type<FinishAtNight>& type);

    void OnFrame() override;

private:
    GoalType GoalKind() const override { return GoalType::Night; }
};

}  // namespace Korvane::Level::Locator::BonusObjective
