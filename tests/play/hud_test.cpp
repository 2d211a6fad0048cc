// Driving the proving ground's trucks through the HUD, with fingers and with keys, as a player would.
#include "engine/audio/audio_source.h"
#include "engine/render/graphics.h"
#include "engine/render/scene/camera.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/statistics.h"
#include "engine/ui/text/text.h"
#include "interface/hud/game_hud.h"
#include "interface/hud/hints.h"
#include "play/player/player.h"
#include "terrain/environment/particles_emitter_manager.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {
namespace {

using namespace Physics::Trucks;
using Lamps = ModelAttachments::Set;
using Types = SFX::ParticlesEmitterManager::ParticlesTypes;

// Each test written with TEST_P on this fixture runs once per frame rate in the FrameRates list at
// the end, the parameter being frames per second. The helpers look the active truck up afresh on
// each call, so they follow SetActiveTruck inside the loops over the trucks.
class Hud : public Testing::Player, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        Player::SetUp();
        // value_param() is null for a TEST_F test, where GetParam() would abort, so such a test
        // keeps the frame time it already has. With a parameter of 20, frameSeconds becomes 0.05;
        // the 1.0 keeps the division out of integers.
        if (const auto* info = testing::UnitTest::GetInstance()->current_test_info(); info && info->value_param()) {
            frameSeconds = 1.0 / GetParam();
        }
    }

    // Needs a launched level with an active truck, as the pointer is dereferenced without a check.
    // The other truck helpers go through here and share that precondition.
    static Truck& Active() { return *TrucksManager::Instance()->ActiveTruck(); }
    static const Engine::AudioSource& EngineSound(std::string_view layer) {
        return Active().Owner().Find(fmt::format("Sounds/{}", layer))->Require<Engine::AudioSource>();
    }
    static int Flying(Types type) { return SFX::ParticlesEmitterManager::Instance()->Emitter(type)->ParticleCount(); }
    static TruckControl& Control() { return *TruckControl::Instance(); }
    static float Speed() { return glm::length(Active().Chassis().Velocity()); }
    /// Positive forwards.
    static float ForwardSpeed() { return glm::dot(Active().Chassis().Velocity(), Active().Owner().Forward()); }

    // Expects a level just launched or a truck just made active, with its engine off and its park
    // brake on: the brake button is tapped without first asking for the brake's state. The engine
    // comes first, since the test of driving by touch shows that the accelerator cannot be tapped
    // before it runs.
    void StartByTouch() {
        Tap("IgnitionBtn");
        WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
        Tap("ParkingBreakBtn");
        WaitUntil(
            "the park brake is off", [] { return !Control().IsHanbrakeEnabled(); }, 1.0);
    }
};

TEST_P(Hud, ByTouchEachTruckStartsDrivesSteersBrakesAndReverses) {
    Launch("game_proving");
    // The list is held in a local so that its last entry can be recognised in the loop, where the
    // screenshots are taken.
    std::vector<Engine::Ref<Truck>> trucks = TrucksManager::Instance()->Trucks();
    ASSERT_EQ(trucks.size(), 4u);
    for (const Engine::Ref<Truck>& truck : trucks) {
        SCOPED_TRACE(truck->Owner().Name());
        TrucksManager::Instance()->SetActiveTruck(truck);
        RunSeconds(0.3);
        EXPECT_FALSE(CanTap("AccelerateButton")) << "the pedals wait for the engine";
        StartByTouch();
        EXPECT_FALSE(CanTap("IgnitionBtn"));

        EXPECT_GT(EngineSound("EngineIdle").Volume(), 0.5f) << "it idles";
        // This finger stays down through the gear change and the steering below, so the stick is
        // worked by a second touch while the truck pulls.
        Hold("AccelerateButton");
        WaitUntil(
            "it drives off", [] { return ForwardSpeed() > 2.5f; }, 12.0);
        EXPECT_GT(Flying(Types::ExhaustSmall), 0) << "the exhaust smokes";
        EXPECT_TRUE(EngineSound("EngineHigh").IsPlaying());
        EXPECT_GT(EngineSound("EngineHigh").Volume(), EngineSound("EngineIdle").Volume()) << "the engine pulls";
        // The lamps are checked dark under power first, so that finding them lit later can be put
        // down to the brake.
        EXPECT_FALSE(Active().IsModelAttachmentEnabled(Lamps::StopSignals));
        WaitUntil(
            "it shifts up", [] { return Active().GetGear() >= 2; }, 12.0);
        Hold("SteeringStick/Steering");
        // The second argument is an offset from where the finger is, not a position on the screen.
        // Steering to the right is positive in fSteer and to the left negative.
        Slide("SteeringStick/Steering", {400.0f, 0.0f});
        WaitUntil(
            "the wheels turn right", [] { return Active().Input().fSteer > 0.9f; }, 3.0);
        Release("SteeringStick/Steering");
        // Nothing steers back here: letting go of the stick must be enough to bring fSteer near
        // zero.
        WaitUntil(
            "they come back", [] { return std::abs(Active().Input().fSteer) < 0.1f; }, 3.0);
        // Of the twelve passes through this loop, four trucks at three frame rates, one takes the
        // pictures: the last truck at 30 frames a second.
        if (truck == trucks.back() && GetParam() == 30) {
            ScreenshotAtEveryShape("hud-road");
        }
        Release("AccelerateButton");

        // One unbroken press does two things: it brakes while the truck rolls forwards, then backs
        // it once it has stopped. That is why the stop lamps are checked early, with the reversing
        // lamps still dark, and the reversing lamps after the wait.
        Hold("BrakeBtn");
        RunSeconds(0.2);
        EXPECT_TRUE(Active().IsModelAttachmentEnabled(Lamps::StopSignals)) << "the brake lamps light";
        EXPECT_FALSE(Active().IsModelAttachmentEnabled(Lamps::ReverseSignals));
        // The signed speed matters here. Speed() is a length, and could not tell rolling forwards
        // from backing.
        WaitUntil(
            "it stops and then backs", [] { return Active().IsReverseGear() && ForwardSpeed() < -0.5f; }, 20.0);
        EXPECT_TRUE(Active().IsModelAttachmentEnabled(Lamps::ReverseSignals)) << "the reversing lamps light";
        Release("BrakeBtn");
        // The brake was let off at the start of this pass, so this tap puts it on again, and the
        // truck has to stand before the next one is made active.
        Tap("ParkingBreakBtn");
        WaitUntil(
            "it stands", [] { return Speed() < 0.3f; }, 10.0);
    }
}

TEST_P(Hud, ByKeysEachTruckStartsCruisesSteersAndStops) {
    Launch("game_proving");
    for (const Engine::Ref<Truck>& truck : TrucksManager::Instance()->Trucks()) {
        SCOPED_TRACE(truck->Owner().Name());
        TrucksManager::Instance()->SetActiveTruck(truck);
        RunSeconds(0.3);
        PressKey("e");
        WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
        PressKey("space");
        WaitUntil(
            "the park brake is off", [] { return !Control().IsHanbrakeEnabled(); }, 1.0);

        // A quick double press of W is cruise control: the truck keeps going after the key is let go.
        HoldKey("w", 0.1);
        // This press has to follow the first at once; a wait between the two would make them
        // separate presses and leave the cruise off.
        HoldKey("w", 0.1);
        EXPECT_TRUE(Control().IsAutoAccelerate());
        WaitUntil(
            "it drives by itself", [] { return ForwardSpeed() > 3.0f; }, 12.0);
        // No key is down at this point, so the acceleration comes from the cruise alone.
        EXPECT_TRUE(Control().IsAccelerating());
        HoldKey("d", 1.0);
        EXPECT_GT(Active().Input().fSteer, 0.3f);
        // A short touch of the brake key must end the cruise. The checks come before the longer
        // press that stops the truck, so it is the touch that they measure.
        HoldKey("s", 0.2);
        EXPECT_FALSE(Control().IsAutoAccelerate());
        EXPECT_FALSE(Control().IsAccelerating());
        HoldKey("s");
        WaitUntil(
            "it stops", [] { return ForwardSpeed() < 0.5f; }, 12.0);
        // Let go as soon as the speed is low, since a brake held past the standstill backs the
        // truck, as the test by touch shows.
        ReleaseKey("s");
        PressKey("space");
    }
}

TEST_P(Hud, TheGearPanelChoosesEachGearByTouchAndByHoldingShift) {
    Launch("game_proving");
    StartByTouch();
    // The high gear is numbered one above the count of gears: with a count of 5 it would be 6.
    const int high = Control().GearsCount() + 1;
    Tap("TransmissionBtn");
    // Each row holds a button, then the gear, the acceleration limit and the text expected after
    // tapping it. The two low rows share gear 1 and the mark L and differ in the limit, 0.1
    // against 0.7, so the gear number alone does not tell them apart.
    const struct {
        const char* button;
        int gear;
        float limit;
        const char* shown;
    } gears[] = {{"TransmissionMinusBtn - 1", 1, 0.1f, "L"},
                 {"TransmissionMinusBtn - 3", 1, 0.7f, "L"},
                 {"TransmissionReverseBtn - 2", -1, 0.8f, "R"},
                 {"TransmissionPlusBtn", high, 1.0f, ""}};
    // The panel is opened once, before the loop, and has to stay open from one manual choice to
    // the next. The high gear must remain the last row: the check for H after the loop and the
    // arrow keys further on both start from it.
    for (const auto& [button, gear, limit, shown] : gears) {
        Tap(button);
        EXPECT_EQ(Control().Gear(), gear) << button;
        EXPECT_FLOAT_EQ(Control().AccelerationLimit(), limit) << button;
        EXPECT_FALSE(Control().IsRobotGearbox()) << button;
        RunSeconds(0.3);
        // An empty text in the table means that there is nothing to look for, and the row passes
        // without a search.
        EXPECT_TRUE(std::string_view(shown).empty() || SeesText(shown)) << button;
    }
    // Only the high gear names itself on the gearbox button; the low ones wear their mark over an empty text.
    auto* face = Engine::Scenes::FindObject("TransmissionBtn/Gear");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->Require<Engine::Ui::Text>().GetText(), "H") << "the face is not left blank";
    Tap("TransmissionAutoBtn");
    EXPECT_TRUE(Control().IsRobotGearbox());
    EXPECT_FALSE(CanTap("TransmissionAutoBtn")) << "choosing automatic closes the panel";

    // With the keys: Shift opens the panel on the last gear chosen without changing gear, and the arrows then choose.
    HoldKey("left shift");
    RunSeconds(0.2);
    EXPECT_TRUE(CanTap("TransmissionAutoBtn"));
    EXPECT_TRUE(Control().IsRobotGearbox());
    // The panel opened on the high gear, the last one chosen by hand. One step down gives gear 1
    // with the limit 0.7, the same as the third low button, and the next step gives reverse, -1.
    PressKey("down");
    RunSeconds(0.1);
    EXPECT_EQ(Control().Gear(), 1);
    EXPECT_FLOAT_EQ(Control().AccelerationLimit(), 0.7f);
    PressKey("down");
    RunSeconds(0.1);
    EXPECT_EQ(Control().Gear(), -1);
    ReleaseKey("left shift");
    RunSeconds(0.1);
    EXPECT_TRUE(CanTap("TransmissionBtn")) << "the panel stays open on a manual gear";
    // The accelerator key drives in whichever gear is chosen, so in reverse it must give a
    // negative forward speed.
    HoldKey("w");
    WaitUntil(
        "it backs in reverse", [] { return ForwardSpeed() < -0.5f; }, 12.0);
    ReleaseKey("w");
}

TEST_P(Hud, TheHornSoundsAndTheSteeringButtonsSteerByTouchAndByKeys) {
    Launch("game_proving");
    StartByTouch();
    Tap("HornBtn");
    EXPECT_TRUE(Active().Owner().FindDescendant("Honk")->Require<Engine::AudioSource>().IsPlaying())
        << "the truck sounds it";

    // Passing false swaps the sliding stick for the left and right buttons, so the stick must no
    // longer take a tap.
    Find<GameHud>().SetSteeringSliderControlMethod(false);
    EXPECT_FALSE(CanTap("SteeringStick/Steering"));
    Hold("RightBtn");
    WaitUntil(
        "it steers right", [] { return Active().Input().fSteer > 0.9f; }, 3.0);
    Screenshot("hud-steering-buttons");
    // The finger is not lifted: it moves by the difference between the two buttons' positions.
    // With the right one at x 300 and the left one at 100, that is -200. The release below
    // therefore still names RightBtn, where the touch began.
    Slide("RightBtn", PositionOf("LeftBtn") - PositionOf("RightBtn"));
    WaitUntil(
        "sliding onto the left button steers left", [] { return Active().Input().fSteer < -0.9f; }, 3.0);
    Release("RightBtn");
    // The buttons' own direction must be exactly zero at once, whereas the truck's fSteer takes
    // time to follow.
    EXPECT_EQ(Find<SteeringButtons>().SteeringDirection(), 0.0f);
    HoldKey("a", 1.0);
    EXPECT_LT(Active().Input().fSteer, -0.5f);
}

// A suite of its own for tests that do not depend on the frame rate. They are written with TEST_F
// and the FrameRates list names Hud, so each runs once, and none of them may call GetParam().
class HudLayout : public Hud {};

TEST_F(HudLayout, NothingOverlapsAndEveryControlShowsItsKeyOnEveryShapeOfScreen) {
    Launch("game_proving");
    StartByTouch();
    HoldKey("w", 2.0);
    Tap("FuelBtn");
    Tap("TransmissionBtn");
    HintsManager::Instance().ShowStandartHint("Drive down to the ford, and cross the river where it is shallow");
    HintsManager::Instance().ShowStandartHint("Follow the asphalt road out of the yard");
    // What a level's bonus goals add: the timer and the night switch.
    Find<GameHud>().SetActiveTimer(true);
    Find<GameHud>().UpdateTimer(75.0f);
    // The callback is left empty because the switch has only to be on the screen, not to work.
    Find<GameHud>().ShowNightSwitcher([](IToggledButton&) {});
    RunSeconds(1.0);
    // The list reaches into the gear panel, so the panel opened above must stay open through all
    // the screen shapes. The ignition button is left out, as it goes once the engine runs.
    const std::vector<std::string> controls = {"HintNextBtn",
                                               "HintExpandBtn",
                                               "PauseBtn",
                                               "MapBtn",
                                               "FunctionsBtn",
                                               "FuelBtn",
                                               "SteeringStick/Steering",
                                               "ParkingBreakBtn",
                                               "AllWheelsBtn",
                                               "DiffLockBtn",
                                               "TransmissionBtn",
                                               "AccelerateButton",
                                               "BrakeBtn",
                                               "HornBtn",
                                               "WinchBtn",
                                               "TransmissionPlusBtn",
                                               "TransmissionAutoBtn",
                                               "TransmissionMinusBtn - 2",
                                               "TransmissionReverseBtn - 3",
                                               "NightBtn"};
    const std::pair<const char*, Engine::Int2> screens[] = {
        {"4x3", {1024, 768}}, {"16x9", {1280, 720}}, {"20x9", {1600, 720}}};
    for (const auto& [shape, size] : screens) {
        ResizeScreen(size);
        // Raised afresh for each shape, so that the controls are tried while the notifications are
        // up.
        GameNotificationsManager::ShowInfoNotification("Objective complete: the yard");
        GameNotificationsManager::ShowWarningNotification("Out of fuel", Active().Owner().Position(),
                                                          Engine::Camera::Main());
        RunSeconds(0.4);
        for (const std::string& control : controls) {
            EXPECT_TRUE(CanTap(control)) << control << " at " << shape;
        }
        for (const char* control : {"PauseBtn", "MapBtn", "FunctionsBtn", "ParkingBreakBtn", "AccelerateButton",
                                    "BrakeBtn", "HornBtn", "WinchBtn", "DiffLockBtn", "AllWheelsBtn"}) {
            // The icon is looked up as a child of its control. A missing icon and a hidden one
            // both fail the check below, which tests the pointer before using it.
            const Engine::Object* icon = Engine::Scenes::FindObject(std::string(control) + "/HotkeyIcon");
            EXPECT_TRUE(icon && icon->IsActiveInTree()) << control << " shows no key";
        }
        Screenshot(std::string("hud-panels-") + shape);
        RunSeconds(1.0);  // The warning's time, before the next shape's.
    }
}

/// The ignition button goes once the engine runs; the rest of the lower row must not jump aside, and the gear panel
/// must still open over its button.
TEST_F(HudLayout, TheLowerRowStaysPutWhenTheEngineStarts) {
    Launch("game_proving");
    RunSeconds(0.3);
    const char* row[] = {"ParkingBreakBtn", "AllWheelsBtn", "DiffLockBtn", "TransmissionBtn"};
    std::vector<Engine::Vec2> before;
    // The positions are taken while the ignition button is still there, as they are what the row
    // is compared with after it has gone.
    for (const char* control : row) {
        before.push_back(PositionOf(control));
    }
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
    // Several frames are checked one by one, so that a jump which the layout corrects a frame
    // later is still caught.
    for (int frame = 0; frame < 3; ++frame) {
        RunFrames();
        for (size_t at = 0; at < before.size(); ++at) {
            EXPECT_THAT(PositionOf(row[at]), IsNear(before[at], 0.5f)) << row[at] << " in frame " << frame;
        }
    }
    Tap("TransmissionBtn");
    RunSeconds(0.3);
    // The middle of the panel is taken as halfway between the first and third low buttons: at x
    // 400 and 480 it is 440, and the gearbox button must lie within 8 of that.
    const float panel = (PositionOf("TransmissionMinusBtn - 1").x + PositionOf("TransmissionMinusBtn - 3").x) / 2.0f;
    EXPECT_NEAR(panel, PositionOf("TransmissionBtn").x, 8.0f);
}

/// A pad's stick would otherwise select a HUD control, or a message button, and its submit would click it beside the
/// control's own hotkey.
TEST_F(HudLayout, NoControlOfTheHudOrOfTheMessageBoxTakesThePadsNavigation) {
    // Set before the launch, so that the pad is already there when the level and its HUD come up.
    padName = "Gamepad: Test";
    Launch("game_proving");
    std::vector<std::string> navigable;
    int controls = 0;
    for (const char* root : {"Hud", "MessageMenu"}) {
        // Inactive objects are included here and in the visit, so a control that is hidden at the
        // moment is held to the same rule.
        const Engine::Object* object = Engine::Scenes::FindObject(root, Engine::Search::WithInactive);
        ASSERT_TRUE(object) << root;
        object->Visit(Engine::Search::WithInactive, [&](const Engine::Object& control) {
            for (const auto* selectable : control.GetAll<Engine::Ui::Selectable>()) {
                ++controls;
                if (selectable->navigation.mode != Engine::Ui::Navigation::Mode::None) {
                    navigable.push_back(control.Name());
                }
            }
        });
    }
    // Guards the check below, which would also pass if the visit had found no controls at all.
    EXPECT_GT(controls, 30);
    EXPECT_THAT(navigable, testing::IsEmpty());
}

TEST_F(HudLayout, AStillHudIsNeitherLaidOutNorRebuiltFromFrameToFrame) {
    Launch("game_proving");
    ResizeScreen({640, 360});  // Drawing is needed to count the canvases' meshes, and small is quick.
    Engine::Graphics::SetDrawing(true);
    RunSeconds(2.0);  // The truck settles on its wheels and the HUD's first refreshes pass.
    const Engine::Ui::Statistics parked = Engine::PerRun<Engine::Ui::Statistics>();
    // With no mesh built, the comparisons below would hold for a HUD that is not drawn, and prove
    // nothing.
    ASSERT_GT(parked.meshBuilds, 0) << "the HUD is drawn";
    RunSeconds(1.0);  // Four refreshes of the HUD's texts and control states.
    // The counters are compared whole with the earlier copy, so a single layout, rebuild or paint
    // counted in that second fails the test.
    EXPECT_EQ(Engine::PerRun<Engine::Ui::Statistics>(), parked);

    // The ignition ring fills while the engine cranks; once it runs, idling changes nothing on the screen.
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
    RunSeconds(1.0);
    const Engine::Ui::Statistics idling = Engine::PerRun<Engine::Ui::Statistics>();
    // Starting the engine must move the counters, which shows that they do notice a change. The
    // new copy is then the baseline for the idling engine.
    EXPECT_GT(idling.paints, parked.paints);
    RunSeconds(1.0);
    EXPECT_EQ(Engine::PerRun<Engine::Ui::Statistics>(), idling);
}

// The generator names each run after its rate, so 30 gives the suffix 30fps.
INSTANTIATE_TEST_SUITE_P(FrameRates, Hud, testing::Values(20, 30, 60),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
}  // namespace Korvane::Gui
