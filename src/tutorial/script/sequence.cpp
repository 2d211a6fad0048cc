/*
 * Steps through the stages of one lesson by index. Next finishes the current stage, moves the
 * index on and executes; when the index has passed the last stage, Execute turns into Finish,
 * which marks the locator and sets the index back to 0. A restore rewinds the stages, clears the
 * locator's mark and applies the checkpoint before anything plays again. SequenceManager supplies
 * the locator handlers and decides which sequence follows.
 */
#include "tutorial/script/sequence.h"

#include "tutorial/script/sequence_manager.h"
#include "tutorial/triggers/tutorial_locator_handler.h"

namespace Korvane::Tutorial {

using namespace Engine;

namespace {

// Null without a manager or without a handler for that sequence, so callers check the result.
TutorialLocatorHandler* LocatorHandlerOf(SequenceDescriptor descriptor) {
    const auto& manager = SequenceManager::Instance();
    return manager ? manager->LocatorHandler(descriptor) : nullptr;
}

}  // namespace

void Sequence::CheckPoint::Describe(Type<CheckPoint>& type) {
    type.Field("truckPosition", &CheckPoint::truckPosition)
        .Field("truckRotation", &CheckPoint::truckRotation)
        .Field("activeTruckName", &CheckPoint::activeTruckName)
        .Field("isUazPlaced", &CheckPoint::isUazPlaced)
        .Field("isZilPlaced", &CheckPoint::isZilPlaced)
        .Field("isKrazPlaced", &CheckPoint::isKrazPlaced)
        .Field("isExecuteOnRestore", &CheckPoint::isExecuteOnRestore)
        .Field("HintsEvent", &CheckPoint::HintsEvent)
        .Field("TrucksEvent", &CheckPoint::TrucksEvent)
        .Field("LocatorEvent", &CheckPoint::LocatorEvent)
        .Field("OnCheckpointRestore", &CheckPoint::OnCheckpointRestore)
        .Field("TriggersEvent", &CheckPoint::TriggersEvent);
}

void Sequence::Describe(Type<Sequence>& type) {
    type.Field("sequenceDescriptor", &Sequence::sequenceDescriptor)
        .Field("stages", &Sequence::stages)
        .Field("checkPoint", &Sequence::checkPoint)
        .Method("Execute", &Sequence::Execute)
        .Method("Next", &Sequence::Next)
        .Method("Finish", &Sequence::Finish)
        .Method("FinishStage", &Sequence::FinishStage)
        .Method("ResetToStart", &Sequence::ResetToStart)
        .Method("SetCurrentSequenceIndex", &Sequence::SetCurrentSequenceIndex);
}

void Sequence::OnWake() {
    // The checkpoint's descriptor is not among its described fields, so it is copied from the
    // sequence here.
    checkPoint.SetSequenceDescriptor(sequenceDescriptor);
}

// Null for an index out of range as well as for an empty entry in the list.
SequenceStage* Sequence::StageAt(int index) const {
    return index >= 0 && index < static_cast<int>(stages.size()) ? stages[static_cast<size_t>(index)].Get() : nullptr;
}

void Sequence::Execute() {
    if (SequenceStage* stage = StageAt(currentIndex)) {
        stage->Execute();
    } else {
        Finish();
    }
}

void Sequence::Next() {
    // Must come before the increment, because FinishStage acts on whichever stage the index points
    // at.
    FinishStage();
    ++currentIndex;
    Execute();
}

void Sequence::Finish() {
    if (TutorialLocatorHandler* handler = LocatorHandlerOf(sequenceDescriptor)) {
        handler->SetFinished(true);
    }
    // After `Next` has run out of stages this finishes the last one a second time, as the scene expects.
    if (!stages.empty() && stages.back()) {
        stages.back()->Finish();
    }
    // After this RemaindedStages counts from the first stage again, so a caller that needs the old
    // count must read it beforehand.
    currentIndex = 0;
}

void Sequence::FinishStage() {
    if (SequenceStage* stage = StageAt(currentIndex)) {
        stage->Finish();
    }
}

void Sequence::ResetToStart() {
    currentIndex = 0;
    FinishStage();
    // Every stage stops, and forgets what it subscribed at run time: an interrupted stage that kept its listeners
    // would subscribe again on the replay and answer twice.
    for (const Ref<SequenceStage>& stage : stages) {
        if (stage) {
            stage->Owner().SetActive(false);
            stage->OnStageStart.RemoveAll();
            stage->OnStageFinish.RemoveAll();
        }
    }
}

// Marks the sequence as restored before any stage runs; the mark stays until IsRestored reads it.
// Stages are stopped before the world is put back, so old listeners are gone by then.
void Sequence::RestoreOnCheckPoint() {
    isRestored = true;
    ResetToStart();
    if (TutorialLocatorHandler* handler = LocatorHandlerOf(sequenceDescriptor)) {
        handler->SetFinished(false);
    }
    checkPoint.Restore();
    // Without this setting the sequence stays at its first stage until something else executes it.
    if (checkPoint.IsExecuteOnRestore()) {
        Execute();
    }
}

bool Sequence::IsPlaying() const {
    return std::ranges::any_of(
        stages, [](const Ref<SequenceStage>& stage) { return stage && stage->Owner().IsActiveInTree(); });
}

bool Sequence::IsRestored() {
    return std::exchange(isRestored, false);
}

}  // namespace Korvane::Tutorial
