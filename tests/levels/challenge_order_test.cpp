// The step order of a challenge: its advance, its judgement of the main objective, and what it stores and restores.
#include "challenge_fixture.h"
#include "framework/services/save/json_save_keys.h"
#include "levels/challenges/step_goals.h"
#include "levels/ports.h"

namespace Korvane::Level {
namespace {

using Locator::DestinationOrder;
using Locator::EventLocator;
using Locator::Parking;

/// Three places A, B and C, the first step wanting A and B, then one step for each of the others.
constexpr std::string_view threeSteps = R"({"children": [
    {"name": "A", "position": [-80, 0, -90], "Parking": {}},
    {"name": "B", "position": [-70, 0, -80], "Parking": {}},
    {"name": "C", "position": [-60, 0, -70], "Parking": {}},
    {"name": "Order", "DestinationOrder": {"order": [
      {"descriptionId": "chlg_road_step_chapel", "locators": ["../A:Parking", "../B:Parking"]},
      {"descriptionId": "chlg_road_step_crossroads", "descriptionArgs": ["chlg_road_crossroads"],
       "locators": ["../B:Parking"]},
      {"descriptionId": "chlg_road_step_camp", "locators": ["../C:Parking"], "hideDestinationMarker": true}]}}]})";

// Runs a three-step order over three parking places and checks how it advances, decides the main
// objective and survives a save and a load. Goals report to their step, a step with its goals met
// moves the order on, and the end of the last step completes the main objective, while a failed
// goal fails it at once. The helper spawns the steps and records the order's events, and the tests
// then complete or fail the places directly, without driving. Start must come first, and frames
// must run after spawning before the first step is entered. The later tests work on the stored
// text itself, so they fix the format of the save.
class StepOrder : public ChallengeFixture {
protected:
    Engine::Object& SpawnThreeSteps() {
        Engine::Object& root = Spawn(std::string(threeSteps));
        order = &Part<DestinationOrder>(root, "Order");
        for (std::string_view name : {"A", "B", "C"}) {
            places.push_back(&Part<Parking>(root, name));
        }
        // The handlers are added before any frame runs, so the events raised on entering the first
        // step are recorded too.
        order->OnPositionHasChanged().Add(order, [this](Locator::IDestination&) { events.emplace_back("position"); });
        order->OnObjectiveDescriptionHasChanged().Add(
            order, [this](Locator::IDestination&) { events.emplace_back("description"); });
        return root;
    }

    // Points into the steps spawned last, as places does, and both are of no use once that root is
    // destroyed.
    DestinationOrder* order = nullptr;
    // Indices 0, 1 and 2 are A, B and C. Spawning appends, so a test that spawns again must clear
    // the list first.
    std::vector<Parking*> places;
    std::vector<std::string> events;
};

TEST_F(StepOrder, AdvancesWhenEveryGoalOfTheStepIsMetMovingItsPointMeanwhileAndShowsTheStepsText) {
    Start();
    SpawnThreeSteps();
    RunFrames();
    ASSERT_EQ(order->CurrentStepIndex(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"position", "description"}));
    // Only the goals of the current step are active, and C belongs to the third.
    EXPECT_TRUE(places[0]->IsActive() && places[1]->IsActive() && !places[2]->IsActive());
    EXPECT_EQ(order->Description(), "Drive to the chapel by the lake");
    EXPECT_NEAR(order->Position().x, -80.0f, 0.01f);

    // Either goal may come first; the step's point moves to the one left, and the map is not told.
    places[1]->DoComplete();
    EXPECT_EQ(order->CurrentStepIndex(), 0);
    EXPECT_NEAR(order->Position().x, -80.0f, 0.01f) << "A is still in process";
    places[0]->DoComplete();
    EXPECT_EQ(order->CurrentStepIndex(), 1);
    // Two events came with the first step and two with the second. Completing B alone added none.
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(order->Description(), "Take the scout up to <uppercase>the crossroads</uppercase>");
    EXPECT_FALSE(places[0]->IsActive());
    // B is in both steps, so the first must be left before the second is entered. The other way
    // round, leaving would switch off the goal just activated.
    EXPECT_TRUE(places[1]->IsActive()) << "a goal listed in two steps follows the step that entered it last";
    EXPECT_FALSE(order->HideDestinationMarker());

    // B was met already, so the step waits for nothing that can still happen: a step completes only on a report.
    places[1]->DoComplete();
    EXPECT_EQ(order->CurrentStepIndex(), 1);
}

TEST_F(StepOrder, TheLastStepCompletesTheMainObjectiveBeforeTheOrderMovesPastIt) {
    Start();
    SpawnThreeSteps();
    RunFrames();
    // No step has this index, so it would show that the handler never ran.
    int indexAtCompletion = -2;
    Mains().OnAllObjectivesCompleted.Add(order, [&] { indexAtCompletion = order->CurrentStepIndex(); });
    // A reports before B here, the reverse of the test above, and the step ends just the same.
    places[0]->DoComplete();
    places[1]->DoComplete();  // Completes nothing: B is completed already.
    ASSERT_EQ(order->CurrentStepIndex(), 1);
    // Raising the event directly goes around the goal's own guard, which drops a second
    // completion. The step listens to the event and not to the goal's state, so it counts this as
    // B's report and moves on.
    places[1]->OnCompleted.Raise();  // As its step hears it once more; the goal itself cannot complete twice.
    ASSERT_EQ(order->CurrentStepIndex(), 2);
    EXPECT_TRUE(order->HideDestinationMarker());
    places[2]->DoComplete();
    EXPECT_EQ(indexAtCompletion, 2) << "a save made by the level's end stores the last step";
    // There are three steps, so index 3 is one past the last.
    EXPECT_EQ(order->CurrentStepIndex(), 3);
    EXPECT_FALSE(order->Owner().IsActiveSelf());
    EXPECT_FALSE(places[2]->IsActive());
    EXPECT_TRUE(order->HideDestinationMarker()) << "past the end there is no destination";
    RunSeconds(0.5);
    EXPECT_TRUE(Ports::IsMenuShowing("ChallengeCompleteMenu"));
}

TEST_F(StepOrder, AFailedGoalFailsTheMainObjectiveAtOnceAndTheStepStays) {
    Start();
    SpawnThreeSteps();
    RunFrames();
    bool failed = false;
    // The flag is set by the event because it must be seen during DoFail, with no frame run in
    // between.
    Mains().OnObjectiveFailed.Add(order, [&](MainObjective) { failed = true; });
    places[0]->DoFail();
    EXPECT_TRUE(failed);
    EXPECT_FALSE(order->Owner().IsActiveSelf());
    EXPECT_EQ(order->CurrentStepIndex(), 0);
    EXPECT_TRUE(places[0]->IsActive() && places[1]->IsActive()) << "the current step is not left";
    places[1]->DoFail();  // Still active, so it may fail too, but nothing more follows.
    EXPECT_TRUE(places[1]->IsFailed());
}

TEST_F(StepOrder, AGoalThatIsNotActiveOrAlreadyDecidedIgnoresItsReport) {
    Start();
    SpawnThreeSteps();
    RunFrames();
    bool raised = false;
    places[2]->OnCompleted.Add(order, [&] { raised = true; });
    // C belongs to the third step and is inactive now, so both reports are dropped and it stays
    // undecided.
    places[2]->DoComplete();
    places[2]->DoFail();
    EXPECT_FALSE(raised);
    EXPECT_TRUE(places[2]->IsInProcess());
    // The first decision stands: a completion after a failure changes nothing.
    places[0]->DoFail();
    places[0]->DoComplete();
    EXPECT_TRUE(places[0]->IsFailed());
    EXPECT_FALSE(places[0]->IsCompleted());
}

TEST_F(StepOrder, ARestoredRunEntersItsStoredStepThroughTheOneBefore) {
    struct Case {
        std::optional<int> storedIndex;  ///< None: nothing stored.
        bool isStarted;                  ///< The level's play time is past its start.
        int entered;
    };
    Start();
    LevelConfiguration::State& status = LevelManager::Instance()->Configuration().Status();
    // Start has already let the level run, so this time counts as started. Setting it to zero
    // below makes the same stored data look like a run that has not begun.
    const float played = status.Time();
    for (const Case& c :
         {Case{2, true, 2}, Case{0, true, 0}, Case{-1, true, 0}, Case{std::nullopt, true, 0}, Case{2, false, 0}}) {
        // Removes what the previous case stored, otherwise the case with nothing stored would read
        // old records.
        for (std::string_view postfix : {"_destination", "_destination_0", "_event_locator_00"}) {
            Store().DeleteKey(Key(postfix));
        }
        if (c.storedIndex) {
            // Besides the index, the first step and its goal A get records of their own as
            // completed, whatever index is stored.
            Store().SetString(Key("_destination"), fmt::format(R"({{"currentStepIndex":{}}})", *c.storedIndex));
            Store().SetString(Key("_destination_0"), R"({"isCompleted":true,"isFailed":false})");
            Store().SetString(Key("_event_locator_00"), R"({"overlaysActiveStatus":[],"isCompleted":true})");
        }
        status.SetTime(c.isStarted ? played : 0.0f);
        events.clear();
        // The pointers from the previous case lead to destroyed places, and the new ones would be
        // appended after them.
        places.clear();
        Engine::Object& root = SpawnThreeSteps();
        RunFrames();
        const std::string name = fmt::format("stored {}, started {}", c.storedIndex.value_or(-9), c.isStarted);
        EXPECT_EQ(order->CurrentStepIndex(), c.entered) << name;
        EXPECT_EQ(places[2]->IsActive(), c.entered == 2) << name;
        if (c.entered == 2) {
            // Restoring index 2 goes through step 1, whose goal is B. B must be inactive again
            // afterwards, or two steps would have active goals at once.
            EXPECT_FALSE(places[1]->IsActive()) << name << ": the step before is left";
        }
        // The records are read independently of the index. With 0 or -1 stored the order stands on
        // the first step, which still comes back as completed. Before the level's start none of it
        // is applied.
        EXPECT_EQ(order->Steps()[0].IsCompleted(), c.storedIndex.has_value() && c.isStarted) << name;
        EXPECT_EQ(places[0]->IsCompleted(), c.storedIndex.has_value() && c.isStarted) << name;
        // Passing through the step before must not be announced, so even a restore to index 2
        // gives one pair of events.
        EXPECT_EQ(events, (std::vector<std::string>{"position", "description"})) << name << ": told once";
        root.Destroy();
        RunFrames();
    }
}

TEST_F(StepOrder, EveryStepAndGoalIsStoredUnderItsIndicesWrittenOneAfterTheOther) {
    struct Case {
        int step;
        int locator;
        std::string_view postfix;
    };
    Start();
    // The numbers are joined with no separator or padding: step 0 with locator 3 ends in 03, and
    // step 12 with locator 0 in 120. Stored runs are found by these names, so a change to the
    // scheme would leave them unread.
    for (const Case& c : {Case{0, 3, "_event_locator_03"}, Case{12, 0, "_event_locator_120"},
                          Case{1, 12, "_event_locator_112"}, Case{11, 2, "_event_locator_112"}}) {
        EXPECT_EQ(EventLocator::SaveKey(c.step, c.locator), "ChallengeState_chlg_road" + std::string(c.postfix));
    }

    Engine::Object& root = SpawnThreeSteps();
    RunFrames();
    places[0]->DoComplete();
    Vek::Services::ServicesManager::Instance()->CloudSave().Save();
    // The text is compared exactly, so the order of the fields and their spelling are part of what
    // is checked.
    EXPECT_EQ(Store().GetString(Key("_destination_0")), R"({"isCompleted":false,"isFailed":false})")
        << "the step waits for B";
    // A is completed but still active, because its step has not been left.
    EXPECT_EQ(Store().GetString(Key("_event_locator_00")),
              R"({"overlaysActiveStatus":[],"isCompleted":true,"isFailed":false,"isActive":true})");
    EXPECT_EQ(Store().GetString(Key("_event_locator_20")),
              R"({"overlaysActiveStatus":[],"isCompleted":false,"isFailed":false,"isActive":false})");
    EXPECT_TRUE(Store().HasKey(Key("_destination")));
    (void)root;
}

TEST_F(StepOrder, AGoalsOverlaysAreStoredAsShownAndRestoredAsFarAsTheyGo) {
    Start();
    Engine::Object& root = Spawn(R"({"children": [
        {"name": "Goal", "Parking": {"overlays": ["One", "Two"]},
         "children": [{"name": "One"}, {"name": "Two", "active": false}]}]})");
    auto& goal = Part<Parking>(root, "Goal");
    // A store of its own keeps these records apart from the running challenge's. The goal has no
    // order, so the test calls the save and load hooks itself with step 4 and locator 1.
    Vek::Services::JsonSaveKeys keys;
    goal.OnBeforeSave(keys, 4, 1);
    EXPECT_EQ(keys.GetString(Key("_event_locator_41")),
              R"({"overlaysActiveStatus":[false,false],"isCompleted":false,"isFailed":false,"isActive":false})")
        << "a parking place starts with its overlays hidden";

    // Three statuses are stored for two overlays. The first two are applied in list order and the
    // third, which has no overlay, is ignored.
    keys.SetString(
        Key("_event_locator_41"),
        R"({"overlaysActiveStatus":[true,false,true],"isCompleted":false,"isFailed":false,"isActive":true})");
    goal.OnAfterLoad(keys, 4, 1);
    EXPECT_TRUE(goal.IsActive());
    EXPECT_TRUE(root.Find("Goal/One")->IsActiveSelf());
    EXPECT_FALSE(root.Find("Goal/Two")->IsActiveSelf());
}

}  // namespace
}  // namespace Korvane::Level
