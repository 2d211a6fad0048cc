/*
 * Starts one lesson sequence when a truck's chassis enters a locator, and keeps it from starting
 * twice. An entry passes the flag checks, stops the truck and clears the locator buttons, then
 * hands the descriptor to the SequenceManager. Nothing here sets isFinished to true: that comes in
 * through SetFinished, and it decides whether an exit counts.
 */
#include "tutorial/triggers/tutorial_locator_handler.h"

#include "trucks/control/truck_control.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/guidance/hud_buttons.h"
#include "tutorial/script/sequence_manager.h"

namespace Korvane::Tutorial {

using namespace Engine;

namespace {

/// The truck whose chassis carries `collider`; null for a wheel, a part or anything else.
bool IsTruckChassis(const Collider& collider) {
    const RigidBody* body = collider.AttachedBody();
    return body && body->Owner().Get<Physics::Trucks::Truck>();
}

}  // namespace

void TutorialLocatorHandler::Describe(Type<TutorialLocatorHandler>& type) {
    type.Field("sequenceDescriptor", &TutorialLocatorHandler::sequenceDescriptor)
        .Field("locatorInteraction", &TutorialLocatorHandler::locatorInteraction)
        .Method("ResetLocator", &TutorialLocatorHandler::ResetLocator)
        .Method("ResetFlags", &TutorialLocatorHandler::ResetFlags);
}

void TutorialLocatorHandler::OnTriggerEnter(Collider&, Collider& other) {
    // isFinished outlasts the truck's departure, so driving in again does not replay the lesson
    // until ResetFlags has run.
    if (isFinished || isEntered || !IsTruckChassis(other)) {
        return;
    }
    const auto& sequences = SequenceManager::Instance();
    if (!sequences) {
        return;
    }
    // A restore that replays this sequence by itself puts the truck inside; starting it again would run it twice.
    if (sequences->CurrentDescriptor() == sequenceDescriptor && sequences->IsSequencePlaying()) {
        // Only the flag is set here: the running sequence keeps the input, brake and buttons as
        // they are.
        isEntered = true;
        return;
    }
    if (const auto& control = Physics::Trucks::TruckControl::Instance()) {
        control->ResetInput();
        if (!control->IsHanbrakeEnabled()) {
            control->SetHandbrakeInternal(true);
        }
    }
    if (const auto& tutorial = TutorialManager::Instance(); tutorial && tutorial->HasGuidance()) {
        tutorial->HudButtons().SetPresetState(HUDButtons::Preset::Locator, false);
    }
    sequences->StartSequence(sequenceDescriptor);
    isEntered = true;
}

void TutorialLocatorHandler::OnTriggerExit(Collider&, Collider& other) {
    // While the sequence still runs, an exit leaves isEntered set, so rolling out and back in
    // cannot start it again.
    if (isFinished && IsTruckChassis(other)) {
        isEntered = false;
    }
}

void TutorialLocatorHandler::ResetLocator() {
    // The flags go first, so an entry that follows the forced leave finds the handler idle.
    ResetFlags();
    if (locatorInteraction) {
        locatorInteraction->ForceLeave();
    }
}

void TutorialLocatorHandler::ResetFlags() {
    isEntered = false;
    isFinished = false;
}

}  // namespace Korvane::Tutorial
