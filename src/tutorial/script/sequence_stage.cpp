/*
 * Runs one step of the script from its start condition to its exit event. Execute fetches the
 * conditions and adds the stage's own listeners, then either starts the stage or raises ExitEvent
 * at once. A started stage activates its object, raises OnStageStart, where hints and message
 * boxes hook in, and runs its ExitCoro. Raising ExitEvent does not end the stage: Finish does that
 * separately, and it raises no ExitEvent, so a stage can be ended from outside without moving the
 * script on.
 */
#include "tutorial/script/sequence_stage.h"

#include "framework/services/services_manager.h"
#include "interface/hud/notifications.h"
#include "interface/menus/menu_manager.h"
#include "trucks/control/truck_control.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/script/predicates.h"
#include "tutorial/script/sequence_manager.h"
#include "tutorial/script/stage_hints.h"

namespace Korvane::Tutorial {

using namespace Engine;

namespace {

// Falls back to 0.5 seconds, the manager's own initial value, when the scene has no manager.
float MessageDelay() {
    const auto& manager = SequenceManager::Instance();
    return manager ? manager->TutorialMessageDelay() : 0.5f;
}

}  // namespace

// The stage itself

void SequenceStage::Describe(Type<SequenceStage>& type) {
    type.Field("OnStageStart", &SequenceStage::OnStageStart)
        .Field("OnStageFinish", &SequenceStage::OnStageFinish)
        .Field("ExitEvent", &SequenceStage::ExitEvent)
        .Method("Execute", &SequenceStage::Execute)
        .Method("StartStage", &SequenceStage::StartStage)
        .Method("Finish", &SequenceStage::Finish);
}

void SequenceStage::Execute() {
    ResolvePredicates();
    // Must come before StartStage, which raises OnStageStart: a listener added later would miss
    // it, and the hint or the message box would not show.
    Subscribe();
    // An empty condition counts as met, so a pop-up stage, which resolves none, starts on each
    // Execute.
    if (!isCanStartPredicate || isCanStartPredicate()) {
        StartStage();
    } else {
        // The listeners run before Execute returns, so whatever they start next begins inside this
        // call.
        ExitEvent.Raise();
    }
}

void SequenceStage::StartStage() {
    SendAnalitics();
    // The object has to be active before the exit routine is started, since an inactive one runs
    // no routines.
    Owner().SetActive(true);
    OnStageStart.Raise();
    // A listener of the start may have finished the stage already; then this does nothing.
    StartRoutine(ExitCoro());
}

void SequenceStage::Finish() {
    // Raised before the lists are emptied, because a hint is hidden by a listener of this event.
    // The emptying matters for a replay: Execute subscribes again, and a leftover listener would
    // show the hint twice.
    OnStageFinish.Raise();
    Owner().SetActive(false);
    OnStageStart.RemoveAll();
    OnStageFinish.RemoveAll();
}

void SequenceStage::SendAnalitics() const {
    if (const auto& tutorial = TutorialManager::Instance()) {
        tutorial->SendAnaliticsStep(analiticsStep);
    }
}

// Waiting for an action

void SequenceActionStage::Describe(Type<SequenceActionStage>& type) {
    type.Base<SequenceStage>().Field("actionStage", &SequenceActionStage::actionStage);
}

void SequenceActionStage::ResolvePredicates() {
    auto [canStart, needExit] = Predicates::ResolveActionStagePredicate(actionStage);
    isCanStartPredicate = std::move(canStart);
    isNeedExitPredicate = std::move(needExit);
}

Routine SequenceActionStage::ExitCoro() {
    // An empty exit condition reads as false here, so such a stage stays until something else
    // finishes it. The hint stage takes an empty one as met.
    co_await Until([this] { return isNeedExitPredicate && isNeedExitPredicate(); });
    ExitEvent.Raise();
}

// An animated hint

void SequenceAnimationHintStage::Describe(Type<SequenceAnimationHintStage>& type) {
    type.Base<SequenceStage>()
        .Field("animationStage", &SequenceAnimationHintStage::animationStage)
        .Field("timer", &SequenceAnimationHintStage::timer)
        .Field("delayEnabled", &SequenceAnimationHintStage::delayEnabled)
        .Method("Show", &SequenceAnimationHintStage::Show)
        .Method("Hide", &SequenceAnimationHintStage::Hide);
}

void SequenceAnimationHintStage::ResolvePredicates() {
    auto [canStart, needExit] = Predicates::ResolveAnimationHintPredicates(animationStage);
    isCanStartPredicate = std::move(canStart);
    isNeedExitPredicate = std::move(needExit);
}

void SequenceAnimationHintStage::Subscribe() {
    OnStageStart.Add(this, &SequenceAnimationHintStage::Show);
    OnStageFinish.Add(this, &SequenceAnimationHintStage::Hide);
}

void SequenceAnimationHintStage::Show() {
    // A replayed stage must see its own hint before it may leave, not the one of its earlier run.
    isShowed = false;
    delayedShow.Kill();
    if (delayEnabled) {
        delayedShow = Tweens::DelayedCall(*this, MessageDelay(), Handler<>(this, &SequenceAnimationHintStage::ShowNow));
    } else {
        ShowNow();
    }
}

void SequenceAnimationHintStage::ShowNow() {
    StageHints::Show(animationStage);
    isShowed = true;
}

void SequenceAnimationHintStage::Hide() {
    // A show still waiting for its delay would dim the screen after the stage has gone.
    delayedShow.Kill();
    // Passes no handler, so hiding the hint on Finish does not raise ExitEvent.
    StageHints::Hide(animationStage);
}

// Covers the object going inactive without Finish, when Hide does not run.
void SequenceAnimationHintStage::OnDisable() {
    delayedShow.Kill();
}

Routine SequenceAnimationHintStage::ExitCoro() {
    // The waits run one after another. With a timer of 0 and a delay of 0.5, the first ends at
    // once and the second holds the stage until the hint is up; with a timer of 5, the hint has
    // normally long been shown when the exit condition is first read.
    co_await GameSeconds(timer);
    co_await Until([this] { return isShowed; });
    if (isNeedExitPredicate) {
        co_await Until([this] { return isNeedExitPredicate(); });
    }
    StageHints::Hide(animationStage, Handler<>(this, &SequenceAnimationHintStage::OnHidden));
}

void SequenceAnimationHintStage::OnHidden() {
    // The hint fades for a while; a stage that was finished or reset meanwhile must not move the script on.
    if (IsActiveAndEnabled()) {
        ExitEvent.Raise();
    }
}

// A message box

void SequencePopUpStage::PopUpMessage::Describe(Type<PopUpMessage>& type) {
    type.Field("captionId", &PopUpMessage::captionId)
        .Field("formattedLocalization", &PopUpMessage::formattedLocalization);
}

std::string SequencePopUpStage::PopUpMessage::Message() const {
    std::string text;
    for (const FormattedLocalization& entry : formattedLocalization) {
        // Compares addresses, not texts, so two equal entries still get a blank between them.
        // Entries "A" and "B" give "A B"; an empty list gives an empty text and never reaches
        // front().
        if (&entry != &formattedLocalization.front()) {
            text += ' ';
        }
        text += entry.LocalizedString();
    }
    return text;
}

std::string SequencePopUpStage::PopUpMessage::Caption() const {
    return captionId.empty() ? std::string() : Vek::Services::Localize(captionId);
}

void SequencePopUpStage::Describe(Type<SequencePopUpStage>& type) {
    type.Base<SequenceStage>()
        .Field("popUpMessage", &SequencePopUpStage::popUpMessage)
        .Field("delay", &SequencePopUpStage::delay)
        .Method("ShowTutorialMessage", &SequencePopUpStage::ShowTutorialMessage);
}

void SequencePopUpStage::Subscribe() {
    OnStageStart.Add(this, &SequencePopUpStage::ShowTutorialMessage);
}

Routine SequencePopUpStage::ExitCoro() {
    // Nothing to wait for: this stage leaves through OnMessageAnswered, and the single wait only
    // makes the body a coroutine, as the base class requires.
    co_await NextFrame();
}

void SequencePopUpStage::ShowTutorialMessage() {
    // A delay of 2 waits 2 seconds; 0 or a negative one takes the manager's delay, 0.5 unless it
    // was changed.
    const float seconds = delay > 0.0f ? delay : MessageDelay();
    Tweens::DelayedCall(*this, seconds, Handler<>(this, [this] {
        if (const auto& notifications = Gui::GameNotificationsManager::Instance()) {
            notifications->Clear();
        }
        // Does nothing once the stage has finished.
        StartRoutine(WaitForPauseMenuClosedAndInvoke(Handler<>(this, [this] {
            if (const auto& control = Physics::Trucks::TruckControl::Instance()) {
                // Done just before the box opens and not at the stage's start, so that input given
                // during the delay is dropped too.
                control->ResetInput();
            }
            if (const auto& menus = Gui::MenuManager::Instance()) {
                menus->ShowTutorialMessage(popUpMessage.Message(),
                                           Handler<>(this, &SequencePopUpStage::OnMessageAnswered),
                                           popUpMessage.Caption());
            }
        })));
    }));
}

// Takes the handler by value, as the routine outlives the call that passed it. Without a menu
// manager the wait ends at once, and the action checks for the manager itself.
Routine SequencePopUpStage::WaitForPauseMenuClosedAndInvoke(Handler<> action) {
    co_await While([] {
        const auto& menus = Gui::MenuManager::Instance();
        return menus && menus->IsMenuShowing("GameMenu");
    });
    action();
}

void SequencePopUpStage::OnMessageAnswered() {
    ExitEvent.Raise();
}

void SequenceHintStage::Describe(Type<SequenceHintStage>&) {}

}  // namespace Korvane::Tutorial
