// The steps of a tutorial sequence. Each stage is a component on an object of its own that stays inactive until the
// stage starts and goes inactive again when it finishes. A stage leaves through its exit event, which the scene binds
// to whatever moves the script on, as a rule `SequenceManager.Next`.
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/prelude.h"
#include "engine/tween/tween.h"
#include "tutorial/script/formatted_localization.h"
#include "tutorial/script/tutorial_enums.h"

namespace Korvane::Tutorial {

/// A condition of the script, read when it is called. Empty means "no condition".
using Predicate = std::function<bool()>;

class SequenceStage : public Engine::Component {
public:
    static void Describe(Engine::Type<SequenceStage>& type);

    /// Starts the stage, or skips it when its start condition does not hold: then its exit event is raised at once
    /// and the stage neither activates nor counts as a step.
    void Execute();
    void StartStage();
    /// Ends the stage whatever it is doing: its object goes inactive, which ends its routines, and the listeners that
    /// code added to its start and finish events are dropped.
    void Finish();
    void SendAnalitics() const;
    void SetAnaliticsStepIndex(int index) { analiticsStep = index; }
    int AnaliticsStep() const { return analiticsStep; }
    const Predicate& IsCanStartPredicate() const { return isCanStartPredicate; }

    Engine::EventList<> OnStageStart;
    Engine::EventList<> OnStageFinish;
    Engine::EventList<> ExitEvent;

protected:
    virtual void ResolvePredicates() = 0;
    virtual void Subscribe() = 0;
    virtual Engine::Routine ExitCoro() = 0;

    Predicate isCanStartPredicate;

private:
    int analiticsStep = 1;
};

/// Waits for something that the player does in the game, by a condition read once a frame.
class SequenceActionStage final : public SequenceStage {
public:
    enum class ActionStage : std::int32_t {
        Undefined = 0,
        BackToGarage = 1,
        SwitchTruckFromMenu = 2,
        UnloadGaragePoints = 3,
        AddonInstall = 4,
        LoadLogs = 5,
        UnloadLogs = 6,
        SwitchTruckFromMap = 7,
        TrailerHitch = 8,
        WinchCreate = 9,
        TransmissionMenuOpen = 10,
        TransmissionFirstGear = 11,
        TransmissionAuto = 12,
        RemoveWinch = 13,
        TransmissionThirdGear = 14,
        TransmissionHighGear = 15,
    };

    static void Describe(Engine::Type<SequenceActionStage>& type);

    ActionStage Action() const { return actionStage; }

private:
    void ResolvePredicates() override;
    void Subscribe() override {}
    Engine::Routine ExitCoro() override;

    ActionStage actionStage = ActionStage::Undefined;
    Predicate isNeedExitPredicate;
};

/// Shows an animated hint over the controls that a lesson is about, and leaves once the hint has been seen, the
/// lesson's condition holds and the hint has faded out.
class SequenceAnimationHintStage final : public SequenceStage {
public:
    static void Describe(Engine::Type<SequenceAnimationHintStage>& type);

    HintStage AnimationStage() const { return animationStage; }
    bool IsShowed() const { return isShowed; }

    void Show();
    void Hide();

    void OnDisable() override;

private:
    void ResolvePredicates() override;
    void Subscribe() override;
    Engine::Routine ExitCoro() override;
    void ShowNow();
    void OnHidden();

    HintStage animationStage = HintStage::None;
    float timer = 0.0f;  ///< Seconds of game time before the stage may leave.
    bool delayEnabled = true;
    Predicate isNeedExitPredicate;
    bool isShowed = false;
    Engine::Tween delayedShow;
};

/// Opens the tutorial's message box and leaves when the player presses its button.
class SequencePopUpStage final : public SequenceStage {
public:
    struct PopUpMessage {
        static void Describe(Engine::Type<PopUpMessage>& type);

        /// The texts of the entries in order, joined by one blank.
        std::string Message() const;
        /// Empty without a caption id.
        std::string Caption() const;

        std::string captionId;
        std::vector<FormattedLocalization> formattedLocalization;
    };

    static void Describe(Engine::Type<SequencePopUpStage>& type);

    const PopUpMessage& Message() const { return popUpMessage; }

    void ShowTutorialMessage();
    Engine::Routine WaitForPauseMenuClosedAndInvoke(Engine::Handler<> action);

private:
    void ResolvePredicates() override {}
    void Subscribe() override;
    Engine::Routine ExitCoro() override;
    void OnMessageAnswered();

    PopUpMessage popUpMessage;
    float delay = 0.0f;  ///< Seconds of real time before the box opens; 0 or less means the manager's message delay.
};

/// Marks a place in the script for people who read the scene; it does nothing.
class SequenceHintStage final : public Engine::Component {
public:
    static void Describe(Engine::Type<SequenceHintStage>& type);
};

}  // namespace Korvane::Tutorial
