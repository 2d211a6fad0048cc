// The goals for going places and finding things: watchpoints, which also lift the map's fog around them and find the
// locked trucks and log piles near them; a flower field driven through; birds scared up; a pumpkin squashed.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/physics/listeners.h"
#include "levels/bonus/bonus_objective.h"

namespace Korvane::Level::Locator::BonusObjective {

/// Metres around a watchpoint that it reveals, on the map and of the trucks and piles it finds.
inline constexpr float uncloakRadius = 220.0f;

/// What reaching any watchpoint does: the locked trucks within `uncloakRadius` (in 3D) are unlocked, the map's fog
/// lifts around it and a toast says so. `isExploringPiles` also finds the log piles in that radius.
void RevealAround(const Engine::Vec3& point, const std::shared_ptr<Engine::AudioClip>& clip, bool isExploringPiles);

/// One sub-objective of the level's `Watchpoints` goal, reached by anything entering its trigger.
class Watchpoint final : public Base, public Engine::TriggerListener {
public:
    static void Describe(Engine::Type<Watchpoint>& type);

    Locator::Type Type() const override { return Locator::Type::Watchpoint; }
    int SubObjectiveIndex() const { return subObjectiveIndex; }

    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;

private:
    SubGoal SubObjective() const { return FindSubGoal(GoalType::Watchpoints, subObjectiveIndex); }
    void Reach();
    void OnBonusObjectiveCompleted(Goal completed);

    int subObjectiveIndex = 0;
    std::shared_ptr<Engine::AudioClip> uncloackAudioClip;  ///< Played with the toast.
};

/// A watchpoint that serves no goal. Whether it was reached is kept in the progress store, and a run that starts
/// from the beginning brings it back.
class WatchpointWithoutObjective final : public Base, public Engine::TriggerListener {
public:
    static constexpr float startedPlayTime = 1.0f;

    static void Describe(Engine::Type<WatchpointWithoutObjective>& type);
    static std::string SaveKeyFor(std::string_view sceneName, int subObjectiveIndex);

    Locator::Type Type() const override { return Locator::Type::Watchpoint; }
    const std::string& SaveKey() const { return saveKey; }

    void OnWake() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;

private:
    void OnAfterLoad(Vek::Services::ISaveKeys& save);
    void OnBeforeSave(Vek::Services::ISaveKeys& save);

    int subObjectiveIndex = 0;  ///< Only tells the key apart.
    std::shared_ptr<Engine::AudioClip> uncloackAudioClip;
    std::string saveKey;
};

/// Won by the first truck through the field; it is gone after that first truck either way.
class Flowers final : public Base, public Engine::TriggerListener {
public:
    static void Describe(Engine::Type<Flowers>& type);

    Locator::Type Type() const override { return Locator::Type::BonusObjective; }

    void OnFirstFrame() override;
    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;

private:
    Goal flowersObjective;
};

/// Counts the birds that trucks scare up into the first sub-objective of the `Birds10` goal, which completes at its
/// limit.
class Birds final : public Base {
public:
    static void Describe(Engine::Type<Birds>& type);

    Locator::Type Type() const override { return Locator::Type::BonusObjective; }

    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSpawned(int count);
    void OnBonusObjectiveCompleted(Goal completed);

    SubGoal birdsObjective;
};

/// Won by squashing any pumpkin.
class Pumpkin final : public Base {
public:
    static void Describe(Engine::Type<Pumpkin>& type);

    Locator::Type Type() const override { return Locator::Type::BonusObjective; }

    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPumpkinBroken() { CompleteWithHint(pumpkinObjective); }

    Goal pumpkinObjective;
};

}  // namespace Korvane::Level::Locator::BonusObjective
