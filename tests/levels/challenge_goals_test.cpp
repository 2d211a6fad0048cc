// The goals of a challenge's steps and the markers of its bundles: what meets each goal and what does not.
#include "challenge_fixture.h"
#include "levels/challenges/delivery_goals.h"
#include "levels/challenges/step_goals.h"
#include "terrain/world/terrain_world.h"
#include "trucks/logs/load_area.h"
#include "trucks/trailers/trailers_manager.h"

namespace Korvane::Level {
namespace {

using namespace Locator;
using Physics::Trucks::ChallengeManualLogs;
using Physics::Trucks::TrailersManager;
using Physics::Trucks::TruckTrailer;

// Spawns single goals into a running challenge, plays out the events they wait for and checks
// which ones complete them. Most tests have no step order, so they activate the goal by hand,
// because a goal that is not active ignores what it hears. Goals tied to a place are then moved
// over a truck, while those for logs and trailers are driven by raising an event or calling the
// truck directly. Start has to run first, since the helpers use the level's trucks and managers.
// The pick-up test adds a real order to show how a goal behaves before and after its step is
// entered.
class StepGoals : public ChallengeFixture {
protected:
    /// A goal with a trigger of 6 x 6 m, far from the trucks and active, as its step would make it.
    EventLocator& ActiveGoal(std::string_view component) {
        // The component is raw JSON text for one member, name and body, pasted beside the
        // collider. The doubled braces are fmt's escape for single ones. The Overlay child is
        // there for components that list it under their overlays.
        Engine::Object& object =
            Spawn(fmt::format(R"({{"BoxCollider": {{"size": [6, 5, 6], "center": [0, 2, 0], "isTrigger": true}},
                                   {}, "children": [{{"name": "Overlay"}}]}})",
                              component),
                  {.position = Engine::Vec3(60, 0, -120)});
        auto* goal = object.Get<EventLocator>();
        // No step order owns this goal, so nothing else would activate it.
        goal->Activate();
        RunFrames();
        return *goal;
    }
    /// Moves the goal's trigger over the truck, as though the truck had driven in.
    void Arrive(EventLocator& goal, const Truck& truck) {
        // Moving the goal instead of the truck avoids driving. The short run afterwards gives the
        // physics time to notice the overlap, so a check made straight after the move would come
        // too early.
        goal.Owner().SetPosition(truck.Owner().Position());
        RunSeconds(0.2);
    }
    // The index fills the template's idx parameter, and it is the number by which a PickupLog
    // names the bundle in its logIndex list.
    ChallengeManualLogs& Bundle(int index, const Engine::Vec3& at) {
        return *Spawn(fmt::format(R"({{"extends": "trucks/logs/challenge_bundle", "with": {{"idx": {}}}}})", index),
                      {.position = at})
                    .Get<ChallengeManualLogs>();
    }
};

TEST_F(StepGoals, AnArrivalMeetsTheGoalsWhoseTruckModelAndAddOnsMatch) {
    struct Case {
        std::string_view component;
        bool bySpare;  ///< The truck that arrives is the one not being driven.
        bool isMet;
    };
    Start();
    // The scout is a uaz469 and is being driven, the spare is a kraz255 and is not. So a kraz255
    // goal reached by the spare names the right model and still stays open, except in the group
    // that sets checkNotActiveTruck. The roof_rack cases name the right model but an add-on the
    // scout does not carry.
    for (const Case& c :
         {Case{R"("DestinationTruck": {"truckId": "uaz469", "overlays": ["Overlay"]})", false, true},
          Case{R"("DestinationTruck": {"truckId": "kraz255", "overlays": ["Overlay"]})", false, false},
          Case{R"("DestinationTruck": {"truckId": "uaz469", "addonsIds": ["roof_rack"], "overlays": ["Overlay"]})",
               false, false},
          Case{R"("DestinationTruck": {"truckId": "kraz255", "overlays": ["Overlay"]})", true, false},
          Case{R"("Parking": {"overlays": ["Overlay"]})", false, true},
          Case{R"("Parking": {"overlays": ["Overlay"]})", true, false},
          Case{R"("Checkpoint": {"overlays": ["Overlay"]})", false, true},
          Case{R"("DestinationTrucksGroup": {"items": [{"truckId": "uaz469"}], "overlays": ["Overlay"]})", false, true},
          Case{R"("DestinationTrucksGroup": {"items": [{"truckId": "kraz255"}], "overlays": ["Overlay"]})", true,
               false},
          Case{R"("DestinationTrucksGroup": {"checkNotActiveTruck": true, "items": [{"truckId": "kraz255"}],
                   "overlays": ["Overlay"]})",
               true, true},
          // Only the first item naming the model is tried.
          Case{R"("DestinationTrucksGroup": {"items": [{"truckId": "uaz469", "addonsIds": ["roof_rack"]},
                   {"truckId": "uaz469"}], "overlays": ["Overlay"]})",
               false, false}}) {
        EventLocator& goal = ActiveGoal(c.component);
        Arrive(goal, c.bySpare ? Spare() : Scout());
        EXPECT_EQ(goal.IsCompleted(), c.isMet) << c.component << (c.bySpare ? ", by the spare" : "");
        // This goal still lies over the truck, so it is removed, and frames are run, before the
        // next case brings its own.
        goal.Owner().Destroy();
        RunFrames();
    }
}

TEST_F(StepGoals, AGoalMetWhileItsStepIsNotCurrentCompletesNothingButHidesItsOverlays) {
    Start();
    EventLocator& goal = ActiveGoal(R"("DestinationTruck": {"truckId": "uaz469", "overlays": ["Overlay"]})");
    goal.Deactivate();
    // Shown by hand so that the last check proves the arrival hid it. Had the overlay been hidden
    // already, that check would hold without any arrival.
    goal.Owner().Find("Overlay")->SetActive(true);
    Arrive(goal, Scout());
    EXPECT_FALSE(goal.IsCompleted());
    EXPECT_FALSE(goal.Owner().Find("Overlay")->IsActiveSelf());
}

TEST_F(StepGoals, APickUpCountsEachBundleOnceAndCompletesWhenItsStepComesEvenIfTheBundlesReportedBefore) {
    Start();
    ChallengeManualLogs& first = Bundle(1, {-100, 2, -95});
    ChallengeManualLogs& second = Bundle(2, {-96, 2, -95});
    // The bundles are in the world before the goal that names them by index is spawned.
    RunFrames();
    // A first step that waits for a parking place, then the pick-up.
    Engine::Object& root = Spawn(R"({"children": [
        {"name": "Wait", "Parking": {}},
        {"name": "Pick", "PickupLog": {"logIndex": [1, 2], "overlays": ["Overlay"]}, "children": [{"name": "Overlay"}]},
        {"name": "Order", "DestinationOrder": {"order": [{"locators": ["../Wait:Parking"]},
                                                         {"locators": ["../Pick:PickupLog"]}]}}]})");
    RunFrames();
    auto& pick = Part<PickupLog>(root, "Pick");
    auto& order = Part<DestinationOrder>(root, "Order");
    ASSERT_EQ(pick.AwaitedCount(), 2u);
    // Three reports from one bundle take the count from 2 to 1. Counting reports instead of
    // bundles would use up both places in the list and let the goal complete without the second
    // bundle.
    for (int report = 0; report < 3; ++report) {
        first.OnCorrectPositionChangedEvent().Raise(first);  // Into load position, out, and in again.
    }
    EXPECT_EQ(pick.AwaitedCount(), 1u);
    // Now both bundles have reported, yet the goal has to hold its completion back until the order
    // reaches its step.
    second.OnCorrectPositionChangedEvent().Raise(second);
    EXPECT_FALSE(pick.IsCompleted()) << "its step is not current yet";
    EXPECT_FALSE(pick.IsActiveOverlay());

    Part<Parking>(root, "Wait").DoComplete();
    // The order stands on the pick-up step right after the parking place completes. The goal
    // therefore does not complete inside its own activation but within the frames run next, which
    // leaves the order time to finish entering the step.
    ASSERT_EQ(order.CurrentStepIndex(), 1);
    RunFrames(2);
    EXPECT_TRUE(pick.IsCompleted()) << "no bundle can report again, so entering the step is what completes it";
    EXPECT_EQ(order.CurrentStepIndex(), 2);
    // Passing the last step wins the challenge, and a win resets the objectives for the next run.
    // Either state may be found here, depending on how far the win has got.
    EXPECT_TRUE(Mains().IsAllCompleted() || LevelManager::Instance()->Configuration().IsSavesReset());
}

TEST_F(StepGoals, LoadingLogsIsWatchedOnTheLoadAreasOfTheTruckDrivenWhenTheGoalBegan) {
    Start();
    Engine::Object& root = Spawn(R"({"PackLogs": {}})");
    auto& goal = *root.Get<PackLogs>();
    goal.Deactivate();  // A restore can leave a step that was never entered: nothing to undo.
    // The area hangs under the scout and exists before the goal is activated, because the goal
    // picks up the load areas of the driven truck at that moment.
    Engine::Object& area = Spawn(R"({"LoadArea": {}, "BoxCollider": {"size": [2, 1, 2], "isTrigger": true}})",
                                 {.parent = &Scout().Owner()});
    auto& loads = *area.Get<Physics::Trucks::LoadArea>();
    goal.Activate();
    loads.InstaniateLogsEvent().Raise();
    EXPECT_TRUE(goal.IsCompleted());
    goal.Deactivate();
    loads.InstaniateLogsEvent().Raise();  // Heard by nobody now.
}

TEST_F(StepGoals, HookingAndUnhookingCountOnlyTheNamedTrailerAndTheUnhookingOnlyInsideThePlace) {
    Start();
    TruckTrailer& heavy = *TrailersManager::Instance()->Instantiate("trailer_heavy", {-90, 2, -100}, {});
    TruckTrailer& cart = *TrailersManager::Instance()->Instantiate("trailer_cart", {-80, 2, -100}, {});
    // Both goals stand at the same remote spot. The attach goal is never moved from there and
    // still completes, so for hooking up the place does not matter, while the detach goal needs
    // the truck inside its trigger.
    EventLocator& attach = ActiveGoal(R"("TrailerAttach": {"trailerNameId": "trailer_heavy"})");
    EventLocator& detach = ActiveGoal(R"("TrailerDetach": {"trailerNameId": "trailer_heavy"})");
    // The driven truck changes away and back while the goals are active. The checks below pass
    // only if the goals still hear the scout after such a change.
    Physics::Trucks::TrucksManager::Instance()->SetActiveTruck(&Spare());
    Physics::Trucks::TrucksManager::Instance()->SetActiveTruck(&Scout());
    RunFrames();

    Scout().DoAttachTrailer(cart);
    EXPECT_FALSE(attach.IsCompleted());
    Scout().DoAttachTrailer(heavy);
    EXPECT_TRUE(attach.IsCompleted());

    Scout().DoDetachTrailer(heavy);
    EXPECT_FALSE(detach.IsCompleted()) << "outside the place";
    Arrive(detach, Scout());
    Scout().DoDetachTrailer(cart);
    EXPECT_FALSE(detach.IsCompleted()) << "another trailer";
    // The heavy trailer was already let go outside the place, and that did not count later, when
    // the goal arrived. This second call is the report that the goal hears inside its trigger.
    Scout().DoDetachTrailer(heavy);
    EXPECT_TRUE(detach.IsCompleted());
}

TEST_F(StepGoals, TheWagonIsSpawnedOnceAtOneOfItsPlacesAndAResumedRunFindsItThere) {
    Start();
    const auto wagons = [] {
        return std::ranges::count_if(TrailersManager::Instance()->Trailers(),
                                     [](const auto& trailer) { return trailer->Addon().Name() == "trailer_vagon"; });
    };
    // The spawner may choose any of the three places, so the test reads the chosen one from the
    // spawner's own position and does not expect a particular one.
    constexpr std::string_view spawner = R"({"TrailerVagonSpawner": {"spawnTransforms": [
        {"position": {"x": -60, "y": -80}, "direction": {"x": 1, "y": 0}},
        {"position": {"x": -40, "y": -60}, "direction": {"x": 1, "y": 0}},
        {"position": {"x": -20, "y": -90}, "direction": {"x": 0, "y": 1}}]}})";
    Engine::Object& first = Spawn(std::string(spawner));
    RunFrames();
    ASSERT_EQ(wagons(), 1);
    // Taking the front trailer relies on the challenge having no other trailers, so that the first
    // in the list is the wagon just counted.
    const TruckTrailer& wagon = *TrailersManager::Instance()->Trailers().front();
    const Engine::Vec3 at = first.Position();
    const float ground = GameTerrain::TerrainWorld::Instance()->GetHeightInterpolated({at.x, at.z});
    // The spawner moves itself to the chosen place, 0.2 m above the interpolated ground.
    EXPECT_NEAR(at.y, ground + 0.2f, 0.01f);
    // Only the distance on the ground plane is compared, so the wagon's height does not matter
    // here.
    EXPECT_LT(
        glm::distance(Engine::Vec2(at.x, at.z), Engine::Vec2(wagon.Owner().Position().x, wagon.Owner().Position().z)),
        0.5f);

    // As after a restore: the wagon is among the trailers, and the spawner only finds its place.
    Engine::Object& second = Spawn(std::string(spawner), {.position = Engine::Vec3(100, 0, 100)});
    RunFrames();
    EXPECT_EQ(wagons(), 1);
    EXPECT_LT(glm::distance(second.Position(), at), 0.01f);
}

TEST_F(StepGoals, TheBundlesMarkersComeWithTheirCheckpointAlsoWhenItIsRestoredAsPassed) {
    Start();
    Bundle(1, {-100, 2, -95});
    Bundle(2, {-96, 2, -95});
    RunFrames();
    constexpr std::string_view provider = R"({"children": [{"name": "Gate", "Checkpoint": {}},
        {"name": "Markers", "LogsMapProvider": {"mapLocatorMarkerTemplate": "@map/logs_marker",
                                                "enableAfterCompleteCheckpoint": "../Gate:Checkpoint"}}]})";
    Engine::Object& live = Spawn(std::string(provider));
    RunFrames(2);
    auto& markers = Part<LogsMapProvider>(live, "Markers");
    EXPECT_EQ(markers.MarkersCount(), 0u) << "nothing before the checkpoint";
    // Without a step order the checkpoint is inactive, and DoComplete on an inactive goal does
    // nothing.
    Part<Checkpoint>(live, "Gate").Activate();
    Part<Checkpoint>(live, "Gate").DoComplete();
    // No frame runs in between, so the markers are made while the completion is being raised.
    EXPECT_EQ(markers.MarkersCount(), 2u);

    // A run resumed past the checkpoint: its completion is read back, never raised.
    Engine::Object& resumed = Spawn(std::string(provider));
    // Indices 8 and 8 give the key ending in _event_locator_88, and OnAfterLoad must be given the
    // same pair to find it. The load comes before the first frames, so the provider meets a
    // checkpoint that is already passed and has to ask for its state instead of waiting for the
    // event.
    Store().SetString(EventLocator::SaveKey(8, 8), R"({"isCompleted":true})");
    Part<Checkpoint>(resumed, "Gate").OnAfterLoad(Store(), 8, 8);
    RunFrames(2);
    EXPECT_EQ(Part<LogsMapProvider>(resumed, "Markers").MarkersCount(), 2u);
}

}  // namespace
}  // namespace Korvane::Level
