// The controller's watch over the driven truck, in a level with its HUD.
#include "engine/physics/joint.h"
#include "engine/scene/content.h"
#include "engine/ui/graphics/canvas_group.h"
#include "interface/menus/menu_manager.h"
#include "play/player/player.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/guidance/hud_buttons.h"

namespace Korvane::Tutorial {
namespace {

class Watch : public ::Testing::Player {
protected:
    // The warning's file is added before the controller is spawned, because the controller's
    // template field names it. Its alpha of 0 makes the warning start hidden, which the fade test
    // relies on.
    TutorialManager& StartController() {
        Engine::Content::AddFile("hud/test_route_warning.json",
                                 R"({"name": "RouteWarning", "CanvasGroup": {"alpha": 0}})");
        Launch("game_proving");
        RunSeconds(1.0);  // The trucks settle.
        Spawn(R"({"name": "Tutorial", "TutorialManager": {"stayOnRouteWarningTemplate": "@hud/test_route_warning"}})");
        RunFrames();
        return *TutorialManager::Instance();
    }
};

TEST_F(Watch, AWreckedTruckFailsTheTutorialAfterFiveSecondsOfGameTime) {
    TutorialManager& tutorial = StartController();
    Physics::Trucks::Truck& truck = *Physics::Trucks::FindActiveTruck();
    // The tutorial starts with a fully damaged truck, whose engine does not run yet.
    ASSERT_TRUE(truck.DamageData().IsFull());
    ASSERT_FALSE(truck.IsEngineEnabled(true));

    tutorial.StartProcessBroken();
    // The two checks bracket the limit: 4.8 seconds are still too few, and 4.8 + 0.4 = 5.2 are
    // enough.
    RunSeconds(4.8);
    EXPECT_FALSE(tutorial.IsFailed());
    RunSeconds(0.4);
    EXPECT_TRUE(tutorial.IsFailed());
    RunFrames(2);
    EXPECT_TRUE(Gui::MenuManager::Instance()->IsMenuShowing("MessageMenu"));
}

TEST_F(Watch, ARepairedTruckWithItsEngineOffIsNoWreck) {
    TutorialManager& tutorial = StartController();
    Physics::Trucks::Truck& truck = *Physics::Trucks::FindActiveTruck();
    // Damage is removed but the engine stays off, so a watch that looked at the engine alone would
    // fail here. Six seconds exceed the limit of five, and the broken time must not even begin to
    // count.
    truck.DamageData().SetEmpty();
    tutorial.StartProcessBroken();
    tutorial.StartProcessBroken();  // A second start keeps the one watch.
    RunSeconds(6.0);
    EXPECT_FALSE(tutorial.IsFailed());
    EXPECT_EQ(tutorial.BrokenTime(), 0.0f);

    // A stopped watch fails nothing.
    truck.DamageData().SetFull();
    // No frame runs between the new damage and the stop, so the watch never gets to see the wreck.
    tutorial.StopProcessBroken();
    RunSeconds(6.0);
    EXPECT_FALSE(tutorial.IsFailed());
}

TEST_F(Watch, PushingWithoutMovingOffersTheRestoreAfterTenSecondsUnlessTheScriptPinsTheTruck) {
    TutorialManager& tutorial = StartController();
    Physics::Trucks::Truck& truck = *Physics::Trucks::FindActiveTruck();
    truck.DamageData().SetEmpty();
    truck.EnableEngine(true, true);
    // The engine may need some frames to start, and pushing counts only once it runs. The
    // handbrake then keeps the truck in place under throttle.
    ASSERT_TRUE(RunUntil([&truck] { return truck.IsEngineEnabled(true); }));
    Physics::Trucks::TruckControl::Instance()->SetHandbrakeInternal(true);
    int stuck = 0;
    int moved = 0;
    tutorial.OnTruckStuck.Add([&stuck] { ++stuck; });
    tutorial.OnTruckMoved.Add([&moved] { ++moved; });
    tutorial.StartProcessBroken();

    auto& pin = truck.Chassis().Owner().Add<Engine::FixedJoint>();
    // Eleven seconds would be enough to count as stuck, were it not for the joint.
    Hold("AccelerateButton", 11.0);
    EXPECT_EQ(stuck, 0);
    EXPECT_GT(moved, 0);  // Held by the pin the truck counts as moving on.

    pin.Destroy();
    RunFrames();
    // Nothing from the eleven pinned seconds may carry over, or the event would come during this
    // hold. The next one continues the count: 9.5 + 1.0 = 10.5 seconds pass the limit, and the
    // event is raised once.
    Hold("AccelerateButton", 9.5);
    EXPECT_EQ(stuck, 0);
    Hold("AccelerateButton", 1.0);
    EXPECT_EQ(stuck, 1);
}

TEST_F(Watch, TheRouteWarningBesideThePedalsFadesInWhileTheCorridorAsksEveryFrame) {
    TutorialManager& tutorial = StartController();
    Engine::Object* warning = Engine::Scenes::FindObject("RouteWarning");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->Parent(), tutorial.HudButtons().AccelerateBtn()->Owner().Parent());
    const auto& group = warning->Require<Engine::Ui::CanvasGroup>();
    // The request is repeated before each frame, as the corridor does it. Thirty frames must be
    // enough for the whole fade in either direction.
    for (int frame = 0; frame < 30; ++frame) {
        tutorial.ShowWarningMessage();
        RunFrames();
    }
    // The comparison is exact, so the fade has to stop at its end value and not merely come near
    // it.
    EXPECT_EQ(group.Alpha(), 1.0f);
    for (int frame = 0; frame < 30; ++frame) {
        tutorial.HideWarningMessage();
        RunFrames();
    }
    EXPECT_EQ(group.Alpha(), 0.0f);
}

}  // namespace
}  // namespace Korvane::Tutorial
