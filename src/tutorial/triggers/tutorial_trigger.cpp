/*
 * Turns the active truck's entry into a volume into one step of the tutorial script.
 * OnTriggerEnter filters the colliders, remembers the truck so that its other colliders do
 * nothing, and lets RunAction start a sequence, advance the current one or hide a button,
 * depending on the stage. The second trigger type uses no sequences and only switches its own
 * object off.
 */
#include "tutorial/triggers/tutorial_trigger.h"

#include "interface/hud/game_hud.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/trailers_manager.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/guidance/hud_buttons.h"
#include "tutorial/script/sequence_manager.h"

namespace Korvane::Tutorial {

using namespace Engine;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckControl;

namespace {

/// The stage of the trailer lesson after which the hitching itself follows.
constexpr int trailerStageBeforeHitch = 3;

// Searches up the hierarchy, so a collider on a child object of the truck counts as the truck.
Truck* TruckOf(const Collider& collider) {
    return collider.Owner().GetInParents<Truck>();
}

void SetParkingBrake() {
    const auto& control = TruckControl::Instance();
    if (control && !control->IsHanbrakeEnabled()) {
        control->SetHandbrakeInternal(true);
    }
}

void SwitchOffAwdAndDiffLock() {
    const auto& control = TruckControl::Instance();
    const auto& hud = Gui::GameHud::Instance();
    if (!control || !control->HasTruck() || !hud) {
        return;
    }
    // The handlers take no wanted state, so each is called only while its drive is on.
    if (control->IsAllWheelDrive()) {
        hud->OnAllWheelsDriveChangedBtnHandler();
    }
    if (control->IsDiffLock()) {
        hud->OnDifflockStateChangedBtnHandler();
    }
}

}  // namespace

void TutorialTrigger::Describe(Type<TutorialTrigger>& type) {
    type.Field("stage", &TutorialTrigger::stage)
        .Field("isNeedToDestroyOnEnter", &TutorialTrigger::isNeedToDestroyOnEnter);
}

void TutorialTrigger::OnTriggerEnter(Collider&, Collider& other) {
    const auto& trailers = Physics::Trucks::TrailersManager::Instance();
    // This comes before the truck is remembered, so an entry ignored in attach mode does not use
    // up the trigger.
    if (stage == Stage::Trailer && trailers && trailers->IsAttachModeActive()) {
        return;
    }
    if (truckEntered) {
        return;
    }
    Truck* truck = TruckOf(other);
    // Without the null test, a collider that belongs to no truck would pass if there were no
    // active truck either.
    if (!truck || truck != Physics::Trucks::FindActiveTruck()) {
        return;
    }
    // Set before the action runs, so a further collider of the same truck stops at the check
    // above.
    truckEntered = truck;
    RunAction();
    if (isNeedToDestroyOnEnter) {
        // If something activates the object again, OnEnable forgets the truck and the volume can
        // fire once more.
        Owner().SetActive(false);
    }
}

void TutorialTrigger::OnTriggerExit(Collider&, Collider&) {
    truckEntered = {};
}

void TutorialTrigger::RunAction() {
    const auto& sequences = SequenceManager::Instance();
    if (!sequences) {
        return;
    }
    switch (stage) {
        case Stage::None:
            break;
        case Stage::AwdDifflock:
            // Both are switched off before the lesson starts, so that the player has something to
            // switch on.
            SwitchOffAwdAndDiffLock();
            sequences->StartSequence(SequenceDescriptor::AwdDifflock);
            break;
        case Stage::AnotherTruck:
            sequences->StartSequence(SequenceDescriptor::ChangeTruck);
            break;
        case Stage::SwitchTruck:
            SetParkingBrake();
            // Advances whichever sequence is current; the neighbouring stages start one by its
            // descriptor.
            sequences->Next();
            break;
        case Stage::WinchStart:
            SetParkingBrake();
            sequences->StartSequence(SequenceDescriptor::Winch);
            break;
        case Stage::WinchEnd:
            if (const auto& tutorial = TutorialManager::Instance(); tutorial && tutorial->HasGuidance()) {
                if (auto* winch = tutorial->HudButtons().WinchBtn()) {
                    winch->Owner().SetActive(false);
                }
            }
            break;
        case Stage::Trailer:
            if (Sequence* sequence = sequences->CurrentSequence();
                sequence && sequence->Descriptor() == SequenceDescriptor::TrailerHitching) {
                // Setting the index to 3 before Next makes the lesson go on from there, however
                // few of its stages the player has been through. The descriptor check keeps
                // another lesson's index from being overwritten.
                sequence->FinishStage();
                sequence->SetCurrentSequenceIndex(trailerStageBeforeHitch);
                sequences->Next();
            }
            break;
        case Stage::CruiseControl:
            sequences->StartSequence(SequenceDescriptor::CruiseControl);
            break;
        case Stage::TransmissionStart:
            sequences->StartSequence(SequenceDescriptor::Transmission);
            break;
        case Stage::TransmissionEnd:
            if (sequences->CurrentDescriptor() == SequenceDescriptor::Transmission) {
                sequences->Next();
            }
            break;
    }
}

void TutorialLockedTruckTrigger::Describe(Type<TutorialLockedTruckTrigger>&) {}

void TutorialLockedTruckTrigger::OnTriggerEnter(Collider&, Collider& other) {
    const Truck* truck = TruckOf(other);
    // The match is case-sensitive and may fall anywhere in the object's name: "my_zil_2" leaves
    // the volume active, "ural" switches it off. The truck need not be the active one.
    if (truck && truck->Owner().Name().find("zil") == std::string::npos) {
        Owner().SetActive(false);
    }
}

}  // namespace Korvane::Tutorial
