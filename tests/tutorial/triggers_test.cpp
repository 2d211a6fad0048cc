// The places that start or advance lessons, entered by the level's own trucks.
#include "engine/physics/collider.h"
#include "levels/core/level_manager.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "tutorial/script_scene.h"
#include "tutorial/triggers/tutorial_locator_handler.h"
#include "tutorial/triggers/tutorial_trigger.h"

namespace Korvane::Tutorial {
namespace {

using Testing::ScriptScene;
using Testing::StageSpec;

// The tests call the trigger callbacks directly instead of driving a truck into place, and pass
// one collider of the active truck's chassis for both arguments.
class Triggers : public ScriptScene {
protected:
    static Engine::Collider& ChassisOf(const Physics::Trucks::Truck& truck) {
        return *truck.Chassis().Owner().GetInChildren<Engine::Collider>();
    }

    static Physics::Trucks::Truck& ActiveTruck() { return *Physics::Trucks::FindActiveTruck(); }
};

// The stage has no action and so never ends by itself. Only the trigger, the locator or an
// explicit call can move the script on.
StageSpec Waiting(std::string name) {
    return {std::move(name), "SequenceActionStage", ""};
}

TEST_F(Triggers, TheTrailerTriggerJumpsToTheHitchingStageOnlyDuringItsLesson) {
    // Twelve sequences, from Welcome to ChangeTruckFromMap, come before the pushed one, so
    // TrailerHitching stands at index 12, its thirteenth place.
    auto sequences = EmptyUpTo(13);
    // A sequence without stages is over at once, so W is what holds the script outside the
    // hitching lesson.
    sequences[0].stages = {Waiting("W")};
    sequences.push_back(
        {"TrailerHitching", {Waiting("T0"), Waiting("T1"), Waiting("T2"), Waiting("T3"), Waiting("T4")}});
    OpenIn("game_proving", sequences);
    Engine::Object& object = Spawn(R"({"TutorialTrigger": {"stage": "Trailer"}})");
    auto& trigger = object.Require<TutorialTrigger>();
    Engine::Collider& chassis = ChassisOf(ActiveTruck());

    // Outside the lesson it is used up and changes nothing.
    Manager().StartSequence(0);
    Notes().Take();
    trigger.OnTriggerEnter(chassis, chassis);
    EXPECT_EQ(Notes().Take(), "");
    EXPECT_FALSE(object.IsActiveSelf());

    // The first entry switched the object off, so it is switched on again for the second.
    object.SetActive(true);
    Manager().StartSequence(SequenceDescriptor::TrailerHitching);
    // W leaves no "W-", because starting another sequence does not raise the finish event of the
    // stage it interrupts.
    EXPECT_EQ(Notes().Take(), "T0+");
    trigger.OnTriggerEnter(chassis, chassis);
    // The jump from T0 to T4 passes T1 and T2 silently, yet finishes T3, which never started.
    EXPECT_EQ(Notes().Take(), "T0- T3- T4+");
}

TEST_F(Triggers, ALocatorStartsItsLessonOnceAndNotWhileItPlaysAlready) {
    TutorialLocatorHandler* handler = nullptr;
    // The locator is spawned before the script and under the level's object, and the manager must
    // then know it by its descriptor.
    OpenIn("game_proving", {{"Welcome", {Waiting("W")}}, {"Camera", {Waiting("C")}}}, [&] {
        Engine::Object& level = Level::LevelManager::Instance()->Owner();
        handler = &Spawn(R"({"TutorialLocatorHandler": {"sequenceDescriptor": "Camera"}})", {.parent = &level})
                       .Require<TutorialLocatorHandler>();
    });
    ASSERT_EQ(Manager().LocatorHandler(SequenceDescriptor::Camera), handler);
    Engine::Collider& chassis = ChassisOf(ActiveTruck());
    Manager().StartSequence(0);
    Notes().Take();

    handler->OnTriggerEnter(chassis, chassis);
    EXPECT_EQ(Notes().Take(), "C+");
    EXPECT_TRUE(handler->IsEntered());
    EXPECT_TRUE(Physics::Trucks::TruckControl::Instance()->IsHanbrakeEnabled());
    handler->OnTriggerEnter(chassis, chassis);
    EXPECT_EQ(Notes().Take(), "");

    // A restore that replays the lesson by itself clears the handler, and then finds the truck inside it.
    handler->ResetFlags();
    handler->OnTriggerEnter(chassis, chassis);
    EXPECT_EQ(Notes().Take(), "");
    EXPECT_TRUE(handler->IsEntered());

    // The lesson's end finishes the handler; the truck that leaves may come back without starting it again.
    Manager().Next();
    EXPECT_EQ(Notes().Take(), "C- C-");
    EXPECT_TRUE(handler->IsFinished());
    handler->OnTriggerExit(chassis, chassis);
    EXPECT_FALSE(handler->IsEntered());
    // The lesson no longer plays and the truck is outside, so here it is the finished state that
    // prevents a restart.
    handler->OnTriggerEnter(chassis, chassis);
    EXPECT_EQ(Notes().Take(), "");
}

}  // namespace
}  // namespace Korvane::Tutorial
