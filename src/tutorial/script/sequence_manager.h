// Plays the tutorial's script: seventeen sequences of stages, one after another, with jumps into a sequence when the
// truck reaches a place and restores to the last checkpoint passed.
#pragma once

#include <map>

#include "engine/physics/joint.h"
#include "framework/singletons/singletons.h"
#include "trucks/vehicle/truck.h"
#include "tutorial/script/sequence.h"
#include "tutorial/script/tutorial_enums.h"

namespace Korvane::Tutorial {

class TutorialLocatorHandler;

class SequenceManager final : public Vek::Singletons::SceneSingletonBehaviour<SequenceManager> {
public:
    static void Describe(Engine::Type<SequenceManager>& type);

    // The flags are one value for the whole run, shared by everything that raises or reads them.
    static PredicateFlags Flags();
    static bool HasPredicateFlag(PredicateFlags flag);
    static void SetPredicateFlag(PredicateFlags flag, bool isTrue);
    static void ClearPredicateFlags();

    void OnFirstFrame() override;

    // Queries
    SequenceDescriptor CurrentDescriptor() const;
    /// Null when the current position lies outside the script.
    Sequence* CurrentSequence() const;
    int CurrentSequenceIndex() const { return currentSequenceIndex; }
    SequenceDescriptor LastCheckPoint() const { return lastCheckPoint; }
    bool IsSequencePlaying() const;
    const std::vector<Engine::Ref<Sequence>>& Sequences() const { return sequences; }
    const std::map<SequenceDescriptor, Engine::Ref<TutorialLocatorHandler>>& LocatorHandlers() const {
        return locatorHandlers;
    }
    /// Null when none is registered under it.
    TutorialLocatorHandler* LocatorHandler(SequenceDescriptor descriptor) const;
    float TutorialMessageDelay() const { return tutorialMessageDelay; }
    void SetTutorialMessageDelay(float seconds) { tutorialMessageDelay = seconds; }

    // Flow
    void Execute();
    void StartSequence(int sequenceIndex);
    void StartSequence(SequenceDescriptor sequenceDescriptor);
    void Next();
    void FinishCurrent(bool isGoToNext);

    // Restores
    void RestoreOnLastCheckPoint();
    void RestoreOnCheckpoint(SequenceDescriptor targetSequence);
    // Shortcuts for scene bindings.
    void ControlBasics();
    void AwdDifflock();
    void ChangeTruck();
    void Winch();
    void GarageUsability();
    void LogsLoading();
    void LogsUnloading();
    void TrailerHitching();

    // Truck pinning
    void FixActiveTruck();
    void FixActiveTruckImmediate();
    void UnfixActiveTruck();
    /// The joint that holds the truck to the world, or null.
    static Engine::FixedJoint* TruckPin(const Physics::Trucks::Truck& truck);

    // Locator handlers
    void ResetAllLocators();
    void ResetLocatorState(SequenceDescriptor descriptor);
    /// The argument is not used: scene events hand one on.
    void SetLocatorTriggerStatusOn(int unused);
    void SetLocatorTriggerStatusOff(int unused);
    void SetLumberMillLogsUnloadTrigger();
    void SetLumberMillFinishTrigger();

    /// Numbers the stages in play order from 1, for the analytics.
    void InitializeAnaliticsData();

private:
    void OnInit() override;
    void OnRelease() override {}

    void BuildLocatorHandlers();
    Sequence* SequenceAt(int index) const;
    void SetLocatorFinished(bool isFinished, std::string_view operation);
    void RepointLumberMill(SequenceDescriptor descriptor);

    std::vector<Engine::Ref<Sequence>> sequences;  ///< In play order: a sequence's place is its descriptor minus 1.
    float tutorialMessageDelay = 0.5f;             ///< Seconds of real time before a message or a delayed hint shows.
    int currentSequenceIndex = 0;
    SequenceDescriptor lastCheckPoint = SequenceDescriptor::ControlBasics;
    std::map<SequenceDescriptor, Engine::Ref<TutorialLocatorHandler>> locatorHandlers;
    Engine::Tween pinLater;
};

}  // namespace Korvane::Tutorial
