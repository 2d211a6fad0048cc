// One lesson of the tutorial: an ordered list of stages, and optionally a checkpoint that a failed or stuck player is
// brought back to.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/prelude.h"
#include "tutorial/script/sequence_stage.h"
#include "tutorial/script/tutorial_enums.h"

namespace Korvane::Tutorial {

class Sequence final : public Engine::Component {
public:
    /// Where a restore puts the world, and what it tells the scene while it does. A sequence without a truck name is
    /// no checkpoint.
    struct CheckPoint {
        static void Describe(Engine::Type<CheckPoint>& type);

        bool IsValid() const { return !activeTruckName.empty(); }
        bool IsExecuteOnRestore() const { return isExecuteOnRestore; }
        void SetSequenceDescriptor(SequenceDescriptor descriptor) { sequenceDescriptor = descriptor; }
        SequenceDescriptor Descriptor() const { return sequenceDescriptor; }
        /// Puts the trucks, the trailer and the HUD back as this checkpoint has them.
        void Restore() const;

        Engine::Vec3 truckPosition{0.0f};  ///< World, m.
        Engine::Vec3 truckRotation{0.0f};  ///< Euler degrees.
        std::string activeTruckName;
        bool isUazPlaced = false;
        bool isZilPlaced = false;
        bool isKrazPlaced = false;
        bool isExecuteOnRestore = false;
        Engine::EventList<> HintsEvent;
        Engine::EventList<> TrucksEvent;
        Engine::EventList<> LocatorEvent;
        Engine::EventList<> OnCheckpointRestore;
        Engine::EventList<> TriggersEvent;
        SequenceDescriptor sequenceDescriptor = SequenceDescriptor::Undefined;
    };

    static void Describe(Engine::Type<Sequence>& type);

    void OnWake() override;

    /// Runs the stage at the current index, or finishes the sequence when none is left.
    void Execute();
    /// Finishes the current stage and runs the next.
    void Next();
    /// Marks the sequence's locator as done, finishes its last stage and goes back to the first.
    void Finish();
    /// Finishes the current stage only.
    void FinishStage();
    /// Back to the first stage with every stage stopped, so that the sequence can be replayed cleanly.
    void ResetToStart();
    void RestoreOnCheckPoint();
    void SetCurrentSequenceIndex(int index) { currentIndex = index; }

    SequenceDescriptor Descriptor() const { return sequenceDescriptor; }
    const std::vector<Engine::Ref<SequenceStage>>& Stages() const { return stages; }
    int CurrentIndex() const { return currentIndex; }
    bool IsCheckpoint() const { return checkPoint.IsValid(); }
    const CheckPoint& GetCheckPoint() const { return checkPoint; }
    /// Any of its stages is active.
    bool IsPlaying() const;
    int RemaindedStages() const { return static_cast<int>(stages.size()) - 1 - currentIndex; }
    /// Reading clears it.
    bool IsRestored();
    void SetRestored(bool value) { isRestored = value; }

private:
    SequenceStage* StageAt(int index) const;

    SequenceDescriptor sequenceDescriptor = SequenceDescriptor::Undefined;
    std::vector<Engine::Ref<SequenceStage>> stages;
    CheckPoint checkPoint;
    int currentIndex = 0;
    bool isRestored = false;
};

}  // namespace Korvane::Tutorial
