// The challenge stars that bring their own machinery: a countdown shown on the HUD whose time left survives a reload,
// a switch that turns the clock to midnight for a drive out of its zone in the dark, and a bonus for overshooting the
// last main objective.
#pragma once

#include "engine/physics/listeners.h"
#include "framework/services/save/save_keys.h"
#include "levels/bonus/bonus_objective.h"
#include "levels/ports.h"

namespace Korvane::Level::Locator::BonusObjective {

/// The run must be won before its countdown runs out. It counts unscaled time, paused only while the game menu or the
/// challenge's welcome shows; its time left is stored in the progress store under the scene name + "_timer".
class Timer final : public Base {
public:
    /// Seconds; the goal's description says six minutes.
    static constexpr float timerLimit = 360.0f;
    static constexpr std::string_view saveKeySuffix = "_timer";
    /// A level played for no more than this many seconds at load starts its countdown afresh.
    static constexpr float startedPlayTime = 1.0f;

    static void Describe(Engine::Type<Timer>& type);

    Locator::Type Type() const override { return Locator::Type::BonusObjective; }
    float SecondsLeft() const { return startTimer; }

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnAfterLoad(Vek::Services::ISaveKeys& save);
    void OnBeforeSave(Vek::Services::ISaveKeys& save);
    void OnMainObjectiveCompleted();
    void SwitchOff();

    Goal timerObjective;
    float startTimer = timerLimit;  ///< Seconds left.
    std::string saveKey;
};

/// Offers the player a switch to midnight; leaving its zone at night wins the star, leaving it by day loses it.
/// Placed in challenges only.
class NightSwitch final : public Base, public Engine::TriggerListener {
public:
    static constexpr std::string_view hintTextId = "chlg_bonus_night_switch";

    static void Describe(Engine::Type<NightSwitch>& type);

    Locator::Type Type() const override { return Locator::Type::BonusObjective; }

    void OnFirstFrame() override;
    void OnTriggerExit(Engine::Collider& own, Engine::Collider& other) override;
    /// The player used the HUD's switch.
    void OnSwitched();

private:
    Goal nightSwitchObjective;
    Ports::HintHandle hint;  ///< The prompt, while it shows.
};

/// Won at the end when the sub-objective that completed the last main objective overshot to `minValue` or more.
class ExtraPoints final : public Base {
public:
    static void Describe(Engine::Type<ExtraPoints>& type);

    Locator::Type Type() const override { return Locator::Type::BonusObjective; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMainObjectiveCompleted(MainObjective completed);

    int minValue = 7;
};

}  // namespace Korvane::Level::Locator::BonusObjective
