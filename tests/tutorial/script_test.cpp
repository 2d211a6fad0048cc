// The script engine on its own: the order in which stages run, skip and leave, the flags, and restores that replay a
// sequence cleanly.
#include "interface/menus/menu_manager.h"
#include "interface/menus/message_menu_handler.h"
#include "tutorial/script/predicates.h"
#include "tutorial/script/sequence_stage.h"
#include "tutorial/script_scene.h"

namespace Korvane::Tutorial {
namespace {

using Testing::ScriptScene;
using Testing::StageSpec;

class Script : public ScriptScene {};

const StageSpec statusBar{"A", "SequenceAnimationHintStage", R"("animationStage": "StatusBar", "delayEnabled": false)"};
const StageSpec cameraHint{"B", "SequenceAnimationHintStage", R"("animationStage": "Camera", "delayEnabled": false)"};
const StageSpec ignitionHint{"C", "SequenceAnimationHintStage", R"("animationStage": "Ignition")"};
const StageSpec waitForever{"D", "SequenceActionStage", ""};

TEST_F(Script, StagesRunInOrderSkipThoseThatMayNotStartAndRunIntoTheNextSequence) {
    Open({{"Welcome", {statusBar, cameraHint}}, {"Camera", {ignitionHint, waitForever}}});
    Manager().InitializeAnaliticsData();
    EXPECT_EQ(Stage<SequenceStage>("A").AnaliticsStep(), 1);
    EXPECT_EQ(Stage<SequenceStage>("D").AnaliticsStep(), 4);

    Manager().StartSequence(0);
    RunFrames(3);
    // A hint without a condition leaves once it has shown; the camera hint waits for its swipe.
    EXPECT_EQ(Notes().Take(), "A+ A! A- B+");
    EXPECT_EQ(Manager().CurrentDescriptor(), SequenceDescriptor::Welcome);

    SequenceManager::SetPredicateFlag(PredicateFlags::CameraSwiped, true);
    RunFrames(2);
    // The last stage of a sequence finishes twice; the ignition hint is skipped, since no engine runs to be shown off.
    EXPECT_EQ(Notes().Take(), "B! B- B- C! C- D+");
    EXPECT_EQ(Manager().CurrentDescriptor(), SequenceDescriptor::Camera);
    EXPECT_FALSE(Stage<SequenceStage>("C").Owner().IsActiveSelf());
    EXPECT_TRUE(Manager().IsSequencePlaying());

    RunSeconds(1.0);
    EXPECT_EQ(Notes().Take(), "");  // An undefined action never ends by itself.
}

TEST_F(Script, ARestoreReplaysItsSequenceWithoutWhatTheInterruptedStagesSubscribed) {
    const StageSpec steering{"E", "SequenceAnimationHintStage", R"("animationStage": "Steering")"};
    Open({{"Welcome", {statusBar}},
          {"Camera", {cameraHint, steering}, R"({"activeTruckName": "uaz469", "isExecuteOnRestore": true})"},
          {"BackToGarage", {waitForever}}});
    Manager().StartSequence(0);
    SequenceManager::SetPredicateFlag(PredicateFlags::CameraSwiped, true);
    RunFrames(4);
    EXPECT_EQ(Notes().Take(), "A+ A! A- A- B+ B! B- E+");
    EXPECT_EQ(Manager().LastCheckPoint(), SequenceDescriptor::Camera);

    // The steering stage is cut off while a tutorial message waits for its answer.
    SequenceManager::SetPredicateFlag(PredicateFlags::CameraSwiped, false);
    auto& box = *Gui::MenuManager::Instance()->GetMenuHandler<Gui::MessageMenuHandler>("TutorialMessageMenu");
    bool isOldAnswerRun = false;
    box.OnClickButton1.Add([&isOldAnswerRun] { isOldAnswerRun = true; });
    Manager().RestoreOnCheckpoint(SequenceDescriptor::Camera);

    // Reset twice, from the current sequence and as the target, each finishing only the first stage; then replayed.
    EXPECT_EQ(Notes().Take(), "B- B- B+");
    EXPECT_FALSE(Stage<SequenceStage>("E").Owner().IsActiveSelf());
    EXPECT_TRUE(box.OnClickButton1.IsEmpty());
    // What the interrupted stage had subscribed at run time is gone: its start alone no longer shows its hint.
    auto& stage = Stage<SequenceAnimationHintStage>("E");
    stage.OnStageStart.Raise();
    RunSeconds(0.7);
    EXPECT_FALSE(stage.IsShowed());
    EXPECT_EQ(Notes().Take(), "E+");
    EXPECT_FALSE(isOldAnswerRun);
}

TEST_F(Script, AHintShowsOnlyWhileItsStageRuns) {
    const StageSpec delayed{"A", "SequenceAnimationHintStage", R"("animationStage": "StatusBar")"};
    Open({{"Welcome", {delayed}}, {"Camera", {waitForever}}});

    // Reset while its show waits for the delay: the show never comes.
    Manager().StartSequence(0);
    RunSeconds(0.2);
    Manager().RestoreOnCheckpoint(SequenceDescriptor::Welcome);
    RunSeconds(1.0);
    EXPECT_FALSE(Stage<SequenceAnimationHintStage>("A").IsShowed());
    EXPECT_EQ(Notes().Take(), "A+ A- A-");

    // A full run, then a replay: the replay waits for its own show instead of leaving on the earlier one.
    Manager().StartSequence(0);
    RunSeconds(0.7);
    EXPECT_EQ(Notes().Take(), "A+ A! A- A- D+");
    Manager().RestoreOnCheckpoint(SequenceDescriptor::Welcome);
    Manager().StartSequence(0);
    RunFrames(5);
    EXPECT_EQ(Notes().Take(), "D- A- A+");
    RunSeconds(0.6);
    EXPECT_EQ(Notes().Take(), "A! A- A- D+");
}

TEST_F(Script, FinishingTheCurrentSequenceRunsTheNextWithoutMovingTheLastCheckpoint) {
    Open({{"Welcome", {waitForever}}, {"Camera", {statusBar}, R"({"activeTruckName": "uaz469"})"}});
    Manager().StartSequence(0);
    Manager().FinishCurrent(true);
    EXPECT_EQ(Notes().Take(), "D+ D- A+");
    EXPECT_EQ(Manager().CurrentDescriptor(), SequenceDescriptor::Camera);
    EXPECT_EQ(Manager().LastCheckPoint(), SequenceDescriptor::ControlBasics);

    // Past the last sequence there is nothing more to play.
    RunFrames(3);
    EXPECT_EQ(Notes().Take(), "A! A- A-");
    EXPECT_EQ(Manager().CurrentDescriptor(), SequenceDescriptor::Undefined);
    Manager().Next();
    EXPECT_EQ(Notes().Take(), "");
}

TEST_F(Script, FlagsAreBitsOfOneSetAndReadingAFunctionsUseClearsIt) {
    Open({{"Welcome", {waitForever}}});
    SequenceManager::SetPredicateFlag(PredicateFlags::CameraPinched | PredicateFlags::SteeringUsed, true);
    SequenceManager::SetPredicateFlag(PredicateFlags::CameraPinched, false);
    EXPECT_EQ(SequenceManager::Flags(), PredicateFlags::SteeringUsed);
    EXPECT_TRUE(Predicates::IsSteeringSliderTouched());
    EXPECT_FALSE(Predicates::IsCameraPinched());

    SequenceManager::SetPredicateFlag(PredicateFlags::AdditionalFunctionUsed, true);
    EXPECT_TRUE(Predicates::IsAdditionalFunctionUsed());
    EXPECT_FALSE(Predicates::IsAdditionalFunctionUsed());

    // Without sockets on offer the first winch step is not done, and stays undone.
    EXPECT_FALSE(Predicates::IsWinchStageCanExit());
    EXPECT_FALSE(SequenceManager::HasPredicateFlag(PredicateFlags::FirstWinchStepDone));
}

}  // namespace
}  // namespace Korvane::Tutorial
