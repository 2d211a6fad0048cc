// The controller's failure and finish boxes, and the checkpoint operations on the level's points.
#include "interface/menus/menu_manager.h"
#include "levels/core/level_manager.h"
#include "trucks/control/trucks_manager.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/script/predicates.h"
#include "tutorial/script_scene.h"
#include "tutorial/triggers/checkpoint_handler.h"

namespace Korvane::Tutorial {
namespace {

using Testing::ScriptScene;

// Covers the tutorial's controller in a bare script scene and the checkpoint operations in the
// launched level. The first fixture opens a short script, spawns the controller over it and then
// drives failure and finish through their message boxes. The second part spawns a
// CheckPointHandler, calls its setters and reads the result from the level's objectives or from
// the script's predicates. Box tests run about a second after each action, since the boxes do not
// come and go at once.
class Controller : public ScriptScene {
protected:
    // The script has to be open before the controller is spawned, and a frame has to run before
    // its instance is used. Only Welcome and ControlBasics have a stage; ControlBasics is where
    // the script stands after a retry.
    TutorialManager& OpenWithController() {
        Open({{"Welcome", {{"A", "SequenceActionStage", ""}}},
              {"Camera", {}},
              {"BackToGarage", {}},
              {"ControlBasics", {{"D", "SequenceActionStage", ""}}}});
        Spawn(R"({"name": "Tutorial", "TutorialManager": {}})");
        RunFrames();
        // This scene has no HUD for the guidance to narrow.
        EXPECT_TRUE(TakeError("no HUD"));
        return *TutorialManager::Instance();
    }

    // Tells only that some message is up. The failure box, the finish box and a plain message
    // share this menu, so a test must know which one it has opened.
    static bool IsMessageShowing() { return Gui::MenuManager::Instance()->IsMenuShowing("MessageMenu"); }
};

TEST_F(Controller, TheFailureBoxStaysUntilItsRetryIsPressedAndTheRetryEndsTheFailure) {
    TutorialManager& tutorial = OpenWithController();
    int failures = 0;
    tutorial.OnTutorialFailed.Add([&failures] { ++failures; });
    tutorial.OnTutorialFail(0.0f);
    // Even with a delay of 0 the failure is pending until time runs, so this second call falls
    // into that gap. The listener counts 1, not 2.
    tutorial.OnTutorialFail(0.0f);  // Ignored while the first is pending.
    RunSeconds(1.0);
    EXPECT_EQ(failures, 1);
    ASSERT_TRUE(IsMessageShowing());

    // The back key must neither close the box nor end the failure behind it, hence the two checks.
    PressKey("escape");
    RunSeconds(1.0);
    EXPECT_TRUE(IsMessageShowing());
    EXPECT_TRUE(tutorial.IsFailed());

    Tap("OkButton");
    // The retry closes the box, ends the failure and brings the script to ControlBasics, all
    // within these three seconds.
    RunSeconds(3.0);
    EXPECT_FALSE(IsMessageShowing());
    EXPECT_FALSE(tutorial.IsFailed());
    EXPECT_EQ(Manager().CurrentDescriptor(), SequenceDescriptor::ControlBasics);
    // Only the tutorial's box asks for its buttons: another message closes on the back key as before.
    Gui::MenuManager::Instance()->ShowMessageOk("plain");
    RunSeconds(1.0);
    PressKey("escape");
    RunSeconds(1.0);
    EXPECT_FALSE(IsMessageShowing());
}

TEST_F(Controller, TheFinishBoxIgnoresTheBackKey) {
    TutorialManager& tutorial = OpenWithController();
    tutorial.FinishTutorial();
    RunSeconds(1.0);
    PressKey("escape");
    RunSeconds(1.0);
    EXPECT_TRUE(IsMessageShowing());
    // The key must not leave a box that is visible but dead: both answers still have to take a
    // tap.
    EXPECT_TRUE(CanTap("OkButton"));
    EXPECT_TRUE(CanTap("NoButton"));
}

// Adds nothing to the player; the tests launch the level and spawn their own handler, without a
// tutorial script.
class Checkpoints : public ::Testing::Player {};

TEST_F(Checkpoints, GaragePointsLockACompletedGarageAgain) {
    Launch("game_proving");
    Engine::Object& object = Spawn(R"({"CheckPointHandler": {}})");
    // The objective is held by value but acts as a handle: the handler's later change is read back
    // through this same variable.
    auto garage = Level::LevelManager::Instance()->Configuration().BonusObjectives().GetSubObjective(
        Level::LevelBonusObjectives::ObjectiveType::Garages, 1);
    // Six points complete the garage and three do not, so lowering the value has to take the
    // completion back.
    garage.SetValue(6);
    ASSERT_TRUE(garage.IsCompleted());
    object.Require<CheckPointHandler>().SetGaragePoints(3);
    EXPECT_EQ(garage.Value(), 3);
    EXPECT_FALSE(garage.IsCompleted());
}

TEST_F(Checkpoints, TheLogLessonsAddOnTakesThePlaceOfTheGarageOnesAndARefusedLoadLeavesNothingToWatch) {
    Launch("game_proving");
    auto& handler = Spawn(R"({"CheckPointHandler": {"logsAddon": "trucks/addons/catalogue/zil_carriage",
                                                    "garageAddon": "trucks/addons/catalogue/garage_cargo"}})")
                        .Require<CheckPointHandler>();
    Physics::Trucks::TrucksManager& trucks = *Physics::Trucks::TrucksManager::Instance();
    const auto zil =
        std::ranges::find_if(trucks.Trucks(), [](const auto& truck) { return truck->Owner().Name() == "zil130"; });
    ASSERT_NE(zil, trucks.Trucks().end());
    // The handler's calls below name no truck, so the one meant for the load is made the active
    // one first.
    trucks.SetActiveTruck(*zil);
    RunFrames();

    handler.SetGarageAddonStatus(true);
    EXPECT_FALSE(Predicates::IsGaragePointsUnloaded());
    // Nothing removes the garage add-on explicitly. Installing the logs one takes its place, and
    // that alone turns the "garage points unloaded" predicate true.
    handler.SetLogsAddonStatus(true);
    EXPECT_TRUE(Predicates::IsGaragePointsUnloaded());
    EXPECT_TRUE(Predicates::IsLogsAddonInstalled());

    // On its roof the truck is refused the load, which then has no logs to watch.
    Engine::Object& truck = (*zil)->Owner();
    // Half a turn about the z axis puts the truck upside down.
    truck.SetRotation(Engine::FromEuler(Engine::Vec3(0.0f, 0.0f, 180.0f)));
    handler.SetLoadLogsStatus(true);
    EXPECT_TRUE(TakeError("could not be loaded"));
    // A refused load must not read as a loaded one, although the handler was asked for it.
    EXPECT_FALSE(Predicates::IsLogsLoaded());

    // The identity rotation sets the truck upright again, so the same call now succeeds.
    truck.SetRotation(Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    handler.SetLoadLogsStatus(true);
    EXPECT_TRUE(Predicates::IsLogsLoaded());
    handler.SetLoadLogsStatus(false);
    EXPECT_TRUE(Predicates::IsLogsUnloaded());
}

}  // namespace
}  // namespace Korvane::Tutorial
