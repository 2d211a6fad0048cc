/*
 * Plays the tutorial's sequences in list order and remembers the last checkpoint reached.
 * StartSequence sets the current index and executes; Next advances one stage and goes on to the
 * following sequence when the stages run out; a restore stops the current sequence and jumps to
 * the target. The list must follow the enum, since descriptor value n is looked up at index n - 1.
 * Predicate flags sit in per-run storage behind static methods, so setting or reading one needs no
 * instance. Locator handlers are collected on the first frame and found by descriptor.
 */
#include "tutorial/script/sequence_manager.h"

#include "engine/physics/joint.h"
#include "levels/core/level_manager.h"
#include "trucks/control/trucks_manager.h"
#include "tutorial/script/stage_hints.h"
#include "tutorial/script/tutorial_message.h"
#include "tutorial/triggers/tutorial_locator_handler.h"

namespace Korvane::Tutorial {

using namespace Engine;

namespace {

struct FlagSet {
    PredicateFlags flags = PredicateFlags::None;
};

// Value 1 gives index 0. A value of 0 gives -1, which SequenceAt answers with null.
constexpr int ToIndex(SequenceDescriptor descriptor) {
    return static_cast<int>(descriptor) - 1;
}

}  // namespace

// The flags

PredicateFlags SequenceManager::Flags() {
    return PerRun<FlagSet>().flags;
}

bool SequenceManager::HasPredicateFlag(PredicateFlags flag) {
    // True when any bit is shared, so a combination of flags matches if just one of them is set.
    return (Flags() & flag) != PredicateFlags::None;
}

void SequenceManager::SetPredicateFlag(PredicateFlags flag, bool isTrue) {
    PredicateFlags& flags = PerRun<FlagSet>().flags;
    // Touches only the bits of `flag`: from 0101, setting 0010 gives 0111, and clearing 0100 gives
    // 0001.
    flags = isTrue ? flags | flag : flags & ~flag;
}

void SequenceManager::ClearPredicateFlags() {
    PerRun<FlagSet>().flags = PredicateFlags::None;
}

// Set-up

void SequenceManager::Describe(Type<SequenceManager>& type) {
    using Self = SequenceManager;
    // The names are what scene content binds to. StartSequence is overloaded, so each cast picks
    // one version, and the one taking an index gets a name of its own.
    type.Field("sequences", &Self::sequences)
        .Field("TutorialMessageDelay", &Self::tutorialMessageDelay)
        .Method("Execute", &Self::Execute)
        .Method("StartSequence", static_cast<void (Self::*)(SequenceDescriptor)>(&Self::StartSequence))
        .Method("StartSequenceIndex", static_cast<void (Self::*)(int)>(&Self::StartSequence))
        .Method("Next", &Self::Next)
        .Method("FinishCurrent", &Self::FinishCurrent)
        .Method("RestoreOnLastCheckPoint", &Self::RestoreOnLastCheckPoint)
        .Method("RestoreOnCheckpoint", &Self::RestoreOnCheckpoint)
        .Method("ControlBasics", &Self::ControlBasics)
        .Method("AwdDifflock", &Self::AwdDifflock)
        .Method("ChangeTruck", &Self::ChangeTruck)
        .Method("Winch", &Self::Winch)
        .Method("GarageUsability", &Self::GarageUsability)
        .Method("LogsLoading", &Self::LogsLoading)
        .Method("LogsUnloading", &Self::LogsUnloading)
        .Method("TrailerHitching", &Self::TrailerHitching)
        .Method("FixActiveTruck", &Self::FixActiveTruck)
        .Method("FixActiveTruckImmediate", &Self::FixActiveTruckImmediate)
        .Method("UnfixActiveTruck", &Self::UnfixActiveTruck)
        .Method("ResetAllLocators", &Self::ResetAllLocators)
        .Method("ResetLocatorState", &Self::ResetLocatorState)
        .Method("SetLocatorTriggerStatusOn", &Self::SetLocatorTriggerStatusOn)
        .Method("SetLocatorTriggerStatusOff", &Self::SetLocatorTriggerStatusOff)
        .Method("SetLumberMillLogsUnloadTrigger", &Self::SetLumberMillLogsUnloadTrigger)
        .Method("SetLumberMillFinishTrigger", &Self::SetLumberMillFinishTrigger);
}

void SequenceManager::OnInit() {
    ClearPredicateFlags();
}

void SequenceManager::OnFirstFrame() {
    BuildLocatorHandlers();
    // Cleared again after OnInit, so a flag raised between the two does not count towards the
    // first stages.
    ClearPredicateFlags();
}

void SequenceManager::BuildLocatorHandlers() {
    // Emptied first, so a rebuild keeps no handlers of an earlier level, even when there is no
    // level now.
    locatorHandlers.clear();
    const auto& level = Level::LevelManager::Instance();
    if (!level) {
        return;
    }
    for (TutorialLocatorHandler* handler : level->Owner().GetAllInChildren<TutorialLocatorHandler>()) {
        if (!handler->IsEnabled()) {
            continue;
        }
        // `emplace` leaves an existing entry alone, so the first handler found for a sequence
        // stays in use and a second is only reported.
        if (!locatorHandlers.emplace(handler->Descriptor(), handler).second) {
            Log::Error("{}: a second tutorial locator handler for sequence {}", handler->Owner().Path(),
                       static_cast<int>(handler->Descriptor()));
        }
    }
}

// Numbers the stages in one run across all sequences: with 3 stages in the first and 2 in the
// second, they get 1 to 3 and 4 to 5. Empty entries use up no number. Starting at 1 keeps clear of
// 0, -1 and -2, which the progress event uses for other things.
void SequenceManager::InitializeAnaliticsData() {
    int step = 1;
    for (const Ref<Sequence>& sequence : sequences) {
        if (!sequence) {
            continue;
        }
        for (const Ref<SequenceStage>& stage : sequence->Stages()) {
            if (stage) {
                stage->SetAnaliticsStepIndex(step++);
            }
        }
    }
}

// Queries

Sequence* SequenceManager::SequenceAt(int index) const {
    return index >= 0 && index < static_cast<int>(sequences.size()) ? sequences[static_cast<size_t>(index)].Get()
                                                                    : nullptr;
}

// Null once the index has passed the last sequence; the methods that use it treat this as nothing
// to do.
Sequence* SequenceManager::CurrentSequence() const {
    return SequenceAt(currentSequenceIndex);
}

SequenceDescriptor SequenceManager::CurrentDescriptor() const {
    const Sequence* sequence = CurrentSequence();
    return sequence ? sequence->Descriptor() : SequenceDescriptor::Undefined;
}

bool SequenceManager::IsSequencePlaying() const {
    const Sequence* sequence = CurrentSequence();
    return sequence && sequence->IsPlaying();
}

TutorialLocatorHandler* SequenceManager::LocatorHandler(SequenceDescriptor descriptor) const {
    const auto found = locatorHandlers.find(descriptor);
    return found != locatorHandlers.end() ? found->second.Get() : nullptr;
}

// Flow

void SequenceManager::Execute() {
    Sequence* sequence = CurrentSequence();
    if (!sequence) {
        // Past the last sequence the script has nothing more to play; the controller's finish ends the tutorial.
        return;
    }
    if (sequence->IsCheckpoint()) {
        // The reverse of ToIndex: the checkpoint is noted by list position, not by the sequence's
        // own descriptor. It is set before the stages run, so a restore asked for by the first
        // stage already comes back here.
        lastCheckPoint = static_cast<SequenceDescriptor>(currentSequenceIndex + 1);
    }
    sequence->Execute();
}

void SequenceManager::StartSequence(int sequenceIndex) {
    currentSequenceIndex = sequenceIndex;
    Execute();
}

void SequenceManager::StartSequence(SequenceDescriptor sequenceDescriptor) {
    StartSequence(ToIndex(sequenceDescriptor));
}

void SequenceManager::Next() {
    Sequence* sequence = CurrentSequence();
    if (!sequence) {
        return;
    }
    // Read before the step, because finishing the sequence sets its index back to 0. With 3 stages
    // at index 2 this is 0, and the manager moves on; read afterwards it would be 2, and the
    // script would stop there.
    const int remaining = sequence->RemaindedStages();
    sequence->Next();
    if (remaining <= 0) {
        ++currentSequenceIndex;
        Execute();
    }
}

// Ends the sequence whatever stage it is at. The following one is executed directly rather than
// through Execute, so lastCheckPoint keeps its value.
void SequenceManager::FinishCurrent(bool isGoToNext) {
    if (Sequence* sequence = CurrentSequence()) {
        sequence->Finish();
    }
    if (isGoToNext) {
        ++currentSequenceIndex;
        if (Sequence* next = CurrentSequence()) {
            next->Execute();
        }
    }
}

// Restores

void SequenceManager::RestoreOnLastCheckPoint() {
    RestoreOnCheckpoint(lastCheckPoint);
}

void SequenceManager::RestoreOnCheckpoint(SequenceDescriptor targetSequence) {
    // Looked up before anything changes, so a bad descriptor leaves the running lesson and the
    // last checkpoint untouched.
    Sequence* target = SequenceAt(ToIndex(targetSequence));
    if (!target) {
        Log::Error("SequenceManager: there is no sequence {} to restore", static_cast<int>(targetSequence));
        return;
    }
    lastCheckPoint = targetSequence;
    // The hint and message on screen belong to the interrupted stage, so they go before the stages
    // are reset.
    StageHints::HideCurrentImmediate();
    DismissTutorialMessage();
    // Has to run while the index still points at the interrupted sequence; after the next
    // assignment its stages could no longer be reached as the current ones.
    if (Sequence* current = CurrentSequence()) {
        current->ResetToStart();
    }
    // Set before the restore, which may execute a stage at once: Next and the locator methods go
    // by this index.
    currentSequenceIndex = ToIndex(targetSequence);
    target->RestoreOnCheckPoint();
}

void SequenceManager::ControlBasics() {
    RestoreOnCheckpoint(SequenceDescriptor::ControlBasics);
}
void SequenceManager::AwdDifflock() {
    RestoreOnCheckpoint(SequenceDescriptor::AwdDifflock);
}
void SequenceManager::ChangeTruck() {
    RestoreOnCheckpoint(SequenceDescriptor::ChangeTruck);
}
void SequenceManager::Winch() {
    RestoreOnCheckpoint(SequenceDescriptor::Winch);
}
void SequenceManager::GarageUsability() {
    RestoreOnCheckpoint(SequenceDescriptor::GarageUsability);
}
void SequenceManager::LogsLoading() {
    RestoreOnCheckpoint(SequenceDescriptor::LogsLoading);
}
void SequenceManager::LogsUnloading() {
    RestoreOnCheckpoint(SequenceDescriptor::LogsUnloading);
}
void SequenceManager::TrailerHitching() {
    RestoreOnCheckpoint(SequenceDescriptor::TrailerHitching);
}

// Truck pinning

FixedJoint* SequenceManager::TruckPin(const Physics::Trucks::Truck& truck) {
    FixedJoint* joint = truck.Chassis().Owner().Get<FixedJoint>();
    return joint && !joint->IsDoomed() && !joint->ConnectedBody() ? joint : nullptr;
}

void SequenceManager::FixActiveTruck() {
    // Drops a pin still waiting, so repeated calls restart the delay instead of queuing several.
    pinLater.Kill();
    pinLater =
        Tweens::DelayedCall(*this, tutorialMessageDelay, Handler<>(this, &SequenceManager::FixActiveTruckImmediate));
}

void SequenceManager::FixActiveTruckImmediate() {
    // The truck is looked up when the delay ends, so a player who switched meanwhile gets the new
    // truck pinned. The check for an existing pin keeps a second call from adding another joint.
    Physics::Trucks::Truck* truck = Physics::Trucks::FindActiveTruck();
    if (truck && !TruckPin(*truck)) {
        truck->Chassis().Owner().Add<FixedJoint>();
    }
}

void SequenceManager::UnfixActiveTruck() {
    Physics::Trucks::Truck* truck = Physics::Trucks::FindActiveTruck();
    // Without a truck or a pin there is nothing to undo, so calling this twice does no more than
    // once.
    if (FixedJoint* pin = truck ? TruckPin(*truck) : nullptr) {
        pin->Destroy();
    }
}

// Locator handlers

void SequenceManager::ResetAllLocators() {
    for (const auto& [descriptor, handler] : locatorHandlers) {
        if (handler) {
            handler->ResetLocator();
        }
    }
}

void SequenceManager::ResetLocatorState(SequenceDescriptor descriptor) {
    if (TutorialLocatorHandler* handler = LocatorHandler(descriptor)) {
        handler->ResetLocator();
    }
}

// Acts on the sequence at the current index. `operation` only names the calling method in the
// error log.
void SequenceManager::SetLocatorFinished(bool isFinished, std::string_view operation) {
    const auto descriptor = static_cast<SequenceDescriptor>(currentSequenceIndex + 1);
    if (TutorialLocatorHandler* handler = LocatorHandler(descriptor)) {
        handler->SetFinished(isFinished);
    } else {
        Log::Error("SequenceManager.{}: no locator handler for sequence {}", operation, static_cast<int>(descriptor));
    }
}

// The argument is ignored: the current sequence decides which locator is meant. The same holds for
// the Off version.
void SequenceManager::SetLocatorTriggerStatusOn(int) {
    SetLocatorFinished(true, "SetLocatorTriggerStatusOn");
}

void SequenceManager::SetLocatorTriggerStatusOff(int) {
    SetLocatorFinished(false, "SetLocatorTriggerStatusOff");
}

void SequenceManager::RepointLumberMill(SequenceDescriptor descriptor) {
    // Looked up under LogsUnloading whatever the new descriptor is. The map keeps the key it was
    // built with, so the handler is still found here after it has been switched to Finish, and can
    // be switched back.
    TutorialLocatorHandler* handler = LocatorHandler(SequenceDescriptor::LogsUnloading);
    if (!handler) {
        Log::Error("SequenceManager: the lumber mill has no locator handler");
        return;
    }
    // Clears what the handler noted for its previous role before it takes the new one.
    handler->ResetFlags();
    handler->SetDescriptor(descriptor);
}

void SequenceManager::SetLumberMillLogsUnloadTrigger() {
    RepointLumberMill(SequenceDescriptor::LogsUnloading);
}

void SequenceManager::SetLumberMillFinishTrigger() {
    RepointLumberMill(SequenceDescriptor::Finish);
}

}  // namespace Korvane::Tutorial
