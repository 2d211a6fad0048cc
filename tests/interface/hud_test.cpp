// The HUD's rules, and its widgets on their own.
#include "engine/audio/audio_source.h"
#include "engine/render/animation/animator.h"
#include "engine/render/scene/camera.h"
#include "engine/ui/layout/rectangle.h"
#include "interface/gui_test.h"
#include "interface/hud/game_hud.h"
#include "interface/hud/hints.h"
#include "interface/hud/notifications.h"
#include "terrain/environment/music_manager.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/vehicle/truck_damage.h"

namespace {

using namespace Engine;
using namespace Korvane::Gui;
using Korvane::Physics::Trucks::Truck;
using Korvane::Physics::Trucks::TruckControl;
using Korvane::Physics::Trucks::TrucksManager;

// Runs the HUD inside the real proving ground, with its trucks, camera and menus. The tests call
// the button handlers directly where the rule matters, and tap where the button itself is tested.
class HudRules : public Testing::GuiTest {
protected:
    void SetUp() override {
        // The base fixture has to be ready before the game is launched.
        GuiTest::SetUp();
        Launch("game_proving");
        // Both pointers are borrowed from the loaded scene. They can be taken only after the
        // launch, and they are good only while that scene lives.
        hud = GameHud::Instance().Get();
        tc = TruckControl::Instance().Get();
    }

    void StartEngine() {
        hud->OnIgnitionBtnHandler();
        WaitUntil("the engine runs", [this] { return tc->IsEngineStarted(); });
    }

    /// Two presses of the pedal, `apart` seconds from one press to the next.
    void DoublePress(double apart) {
        // Press and release fall together, so the whole of `apart` lies between the two presses.
        hud->OnAccelerationBtnDownHandler();
        hud->OnAccelerationBtnUpHandler();
        RunSeconds(apart);
        hud->OnAccelerationBtnDownHandler();
        hud->OnAccelerationBtnUpHandler();
    }

    GameHud* hud = nullptr;
    TruckControl* tc = nullptr;
};

TEST_F(HudRules, CruiseNeedsTwoQuickPressesWithTheEngineRunningAndEndsWithTheBrakeOrTheEngine) {
    DoublePress(0.2);
    EXPECT_FALSE(tc->IsAutoAccelerate()) << "not with the engine off";
    StartEngine();
    // The limit lies between 0.2 seconds, which works below, and these 0.35.
    DoublePress(0.35);
    EXPECT_FALSE(tc->IsAutoAccelerate()) << "too slow";
    EXPECT_FALSE(tc->IsAccelerating());
    DoublePress(0.2);
    EXPECT_TRUE(tc->IsAutoAccelerate());
    EXPECT_TRUE(tc->IsAccelerating()) << "cruise holds the pedal after the release";

    hud->OnBrakeBtnDownHandler();
    EXPECT_FALSE(tc->IsAutoAccelerate());
    // The brake must also let go of the pedal that cruise was holding.
    EXPECT_FALSE(tc->IsAccelerating());
    hud->OnBrakeBtnUpHandler();

    // Engaging the park brake ends cruise; the refresh ends it once the engine stops.
    DoublePress(0.1);
    hud->OnParkBrakesBtnHandler();  // Off.
    EXPECT_TRUE(tc->IsAutoAccelerate());
    hud->OnParkBrakesBtnHandler();  // On.
    EXPECT_FALSE(tc->IsAutoAccelerate());
    hud->OnParkBrakesBtnHandler();
    DoublePress(0.1);
    // The truck's engine is stopped directly, past the HUD's ignition button, so the HUD has to
    // notice it in its own refresh.
    TrucksManager::Instance()->ActiveTruck()->EnableEngine(false, true);
    RunSeconds(0.3);
    EXPECT_FALSE(tc->IsAutoAccelerate());
    EXPECT_FALSE(Named("AccelerateButton").IsActiveSelf()) << "the pedals wait for the engine";
}

TEST_F(HudRules, TheParkBrakePulsesWhileThePlayerAsksTheHeldTruckToMove) {
    StartEngine();
    auto& pulse = On<Animator>("ParkingBreakBtn");
    // The truck starts with its park brake on; without that the pedal alone would not set off the
    // pulse.
    ASSERT_TRUE(tc->IsHanbrakeEnabled());
    RunSeconds(0.3);
    EXPECT_FALSE(pulse.GetBool("Highlighted"));
    hud->OnAccelerationBtnDownHandler();
    RunSeconds(0.3);
    EXPECT_TRUE(pulse.GetBool("Highlighted"));
    // The flag only asks for the pulse. The state's name shows that the animator has really moved
    // to it.
    EXPECT_EQ(pulse.StateName(), "Pulse");
    // The pedal is still down here, so it is the released brake that ends the pulse.
    hud->OnParkBrakesBtnHandler();
    RunSeconds(0.3);
    EXPECT_FALSE(pulse.GetBool("Highlighted"));
}

TEST_F(HudRules, TheIgnitionRingFillsWhileTheEngineCranksAndEmptiesWhenItRuns) {
    auto& ring = On<ProgressBar>("IgnitionBtn/Progress");
    Tap("IgnitionBtn");
    WaitUntil(
        "it cranks", [&] { return ring.Percent() > 0.2f; }, 3.0);
    // A ring already full would say that the engine runs while it is still cranking.
    EXPECT_LT(ring.Percent(), 1.0f);
    WaitUntil("the engine runs", [this] { return tc->IsEngineStarted(); });
    RunFrames(2);
    EXPECT_EQ(ring.Percent(), 0.0f);
    // Once the engine runs, the ignition button gives its place to the pedals.
    EXPECT_FALSE(CanTap("IgnitionBtn"));
    EXPECT_TRUE(CanTap("AccelerateButton"));
}

TEST_F(HudRules, TheCompassArrowPointsWhereTheTruckHeadsWithNorthUp) {
    RunFrames(2);
    const Vec3 heading = TrucksManager::Instance()->ActiveTruck()->Owner().Forward();
    // World x and z become screen x and y, so north is up and a truck that faces +x expects an
    // arrow along (1, 0). Normalizing makes up for the length lost when the truck stands on a
    // slope.
    const Vec2 expected = Normalized(Vec2(heading.x, heading.z));
    const Vec3 arrow = Named("MapBtn/Needle/Arrow").Up();
    EXPECT_NEAR(arrow.x, expected.x, 0.02f);
    EXPECT_NEAR(arrow.y, expected.y, 0.02f);
}

TEST_F(HudRules, AStressedDifferentialStaysAsItIsAndTheIndicatorTurnsRed) {
    StartEngine();
    // The truck's own damage model would let the stress ease away at once on an easy level.
    TrucksManager::Instance()->ActiveTruck()->Owner().Require<Korvane::Physics::Trucks::TruckDamage>().SetEnabled(
        false);
    auto& damage = tc->Damage();
    // A stress above zero is what makes the handler below refuse the change.
    damage.SetDiffStressDelay(1.0f);
    // The checks compare with this and not with a fixed value, so they hold whichever way the
    // differential starts.
    const bool wasLocked = tc->IsDiffLock();
    hud->OnDifflockStateChangedBtnHandler();
    EXPECT_EQ(tc->IsDiffLock(), wasLocked);
    RunSeconds(0.3);
    // Both reach the full stress colour; the glow is half seen.
    const Color stress = On<Ui::Image>("DiffLockBtn/Stress").GetColor();
    const Color icon = On<Ui::Image>("DiffLockBtn/Glyph").GetColor();
    EXPECT_NEAR(stress.r, icon.r, 0.01f);
    EXPECT_NEAR(stress.g, icon.g, 0.01f);
    EXPECT_NEAR(stress.b, icon.b, 0.01f);
    // Tells that the shared colour is red, since two equal icons could also be equal in white.
    EXPECT_GT(stress.r, 2.0f * stress.g);
    EXPECT_NEAR(On<Ui::Image>("DiffLockBtn/Glow").GetColor().a, 0.5f, 0.01f);
    damage.SetDiffStressDelay(0.0f);
    // The same call that was refused above goes through once the stress is zero.
    hud->OnDifflockStateChangedBtnHandler();
    EXPECT_NE(tc->IsDiffLock(), wasLocked);
    EXPECT_EQ(On<ToggleGroupButton>("DiffLockBtn").Toggled(), tc->IsDiffLock());
}

TEST_F(HudRules, AnyMenuTurnsTheWinchButtonOffAndANewTruckStartsOnTheAutomaticGearbox) {
    StartEngine();
    auto& winch = On<ToggleGroupButton>("WinchBtn");
    bool wasToldOff = false;
    winch.OnToggled().Add([&](IToggledButton& button) { wasToldOff = !button.Toggled(); });
    // Set without notice, so that the listener hears only of the switching off.
    winch.SetToggledWithoutNotify(true);
    Menus().ShowMessageOk("ui_ok");
    EXPECT_FALSE(winch.Toggled());
    EXPECT_TRUE(wasToldOff) << "its listeners run";
    RunSeconds(0.6);
    PressKey("return");
    RunSeconds(0.6);

    // The next three calls leave a manual gearbox and the gear and fuel panels behind, all of
    // which the change of truck must undo.
    hud->OnTransmissionBtnHandler();
    hud->OnTransmissionReverseBtnHandler(0);
    hud->OnFuelDamageBtnClickHandler();
    EXPECT_FALSE(tc->IsRobotGearbox());
    Truck* other = nullptr;
    for (const Ref<Truck>& truck : TrucksManager::Instance()->Trucks()) {
        if (truck != TrucksManager::Instance()->ActiveTruck()) {
            other = truck.Get();
        }
    }
    ASSERT_NE(other, nullptr);
    // Put on the other truck before it is active. The stick must take this value over and not keep
    // its own.
    other->Input().fSteer = -0.6f;
    TrucksManager::Instance()->SetActiveTruck(other);
    RunFrames(2);
    EXPECT_TRUE(tc->IsRobotGearbox());
    EXPECT_FALSE(Named("GearPanel").IsActiveSelf());
    EXPECT_FALSE(Named("FuelPanel").IsActiveSelf());
    EXPECT_FLOAT_EQ(On<Steering>("SteeringStick/Steering").AxisValue(), -0.6f);
}

TEST_F(HudRules, AMarkFollowsItsAnchorAndHidesBehindTheCamera) {
    Camera& camera = *Camera::Main();
    Object& anchor = Object::Create("Anchor");
    // Ten units straight ahead of the camera, so the anchor is surely in view.
    anchor.SetPosition(camera.Owner().Position() + camera.Owner().Forward() * 10.0f);
    EngineStallingMessage* dial = hud->ShowEngineStallingMessage(anchor, &camera);
    ASSERT_NE(dial, nullptr);
    RunFrames(2);
    // The dial hangs 2.4 units above its anchor, so that raised point is the one to project.
    const Vec3 screen = camera.WorldToScreenPoint(anchor.Position() + Vec3(0.0f, 2.4f, 0.0f));
    EXPECT_NEAR(dial->Owner().Position().x, screen.x, 1.0f);
    EXPECT_NEAR(dial->Owner().Position().y, screen.y, 1.0f);
    EXPECT_FALSE(dial->IsCulled());
    // A point behind a camera can still project to a place on the screen, so moving the mark is
    // not enough: it has to be culled, along with the images below it.
    anchor.SetPosition(camera.Owner().Position() - camera.Owner().Forward() * 10.0f);
    RunFrames(1);
    EXPECT_TRUE(dial->IsCulled());
    EXPECT_TRUE(On<Ui::Image>("StallDial/Scale").IsCulled());
    anchor.SetPosition(camera.Owner().Position() + camera.Owner().Forward() * 10.0f);
    RunFrames(1);
    EXPECT_FALSE(dial->IsCulled());

    // Hidden while fading in, it fades out from where it got to and goes.
    dial->Show();
    RunSeconds(0.1);
    // The fade in is cut short here, and its value is kept to compare with the fade out.
    const float halfway = On<Ui::CanvasGroup>("StallDial").Alpha();
    EXPECT_GT(halfway, 0.0f);
    dial->Hide();
    RunFrames(1);
    // A fade out that began at full strength would flash the dial up before it goes.
    EXPECT_LE(On<Ui::CanvasGroup>("StallDial").Alpha(), halfway);
    RunSeconds(0.4);
    // Inactive objects are searched too, so the dial must be destroyed and not just switched off.
    EXPECT_EQ(Scenes::FindObject("StallDial", Search::WithInactive), nullptr);
}

TEST_F(HudRules, AFloatingLineRisesFromItsPointAndGoesAfterTwoSeconds) {
    RunSeconds(1.0);  // The level's file sets the camera's zoom at the start, and the camera eases to it.
    const Vec3 point = TrucksManager::Instance()->ActiveTruck()->Owner().Position();
    hud->ShowGameMessage("Refuelled", point, Camera::Main(), true, true);
    RunFrames(1);
    Object& line = Named("GameMessage");
    // Measured one frame after the line appeared, so the rise is compared with its own start and
    // not with the truck's point.
    const float start = line.Position().y;
    EXPECT_FALSE(Named("GameMessage/Icon").IsActiveSelf());
    RunSeconds(1.0);
    EXPECT_NEAR(line.Position().y - start, 10.0f, 3.0f) << "ten units a second";
    // With the second before it this makes 2.2 seconds, just past the line's life of two.
    RunSeconds(1.2);
    EXPECT_EQ(Scenes::FindObject("GameMessage", Search::WithInactive), nullptr);
}

TEST_F(HudRules, AMessageOverATruckShowsWhileItIsDrivenAndGoesWhenItsConditionEnds) {
    Truck* other = nullptr;
    for (const Ref<Truck>& truck : TrucksManager::Instance()->Trucks()) {
        if (truck != TrucksManager::Instance()->ActiveTruck()) {
            other = truck.Get();
        }
    }
    ASSERT_NE(other, nullptr);
    bool keep = true;
    int ended = 0;
    // The first function is asked whether the message may stay, the second is told of its end.
    // Both use locals of this test by reference.
    ASSERT_TRUE(hud->ShowActiveMessage(
        "Out of fuel", *other, [&] { return keep; }, [&] { ++ended; }));
    RunFrames(1);
    // The message exists already but stays inactive while another truck is driven.
    EXPECT_FALSE(Named("ActiveMessage").IsActiveSelf());
    TrucksManager::Instance()->SetActiveTruck(other);
    RunFrames(1);
    EXPECT_TRUE(Named("ActiveMessage").IsActiveSelf());
    EXPECT_TRUE(SeesText("Out of fuel"));
    keep = false;
    RunFrames(2);
    // Two frames have passed since the condition failed, and the end is still told only once.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Scenes::FindObject("ActiveMessage", Search::WithInactive), nullptr);
}

// The widgets

class HudWidgets : public Testing::GuiTest {};

TEST_F(HudWidgets, TheEndOfTheStickTrackIsFullLockAtAnyScaleOfTheCanvas) {
    // One shape in three sizes, so only the scale of the canvas differs.
    const Int2 screens[] = {{1280, 720}, {640, 360}, {2560, 1440}};
    for (const Int2& size : screens) {
        // The size has to be set before the scene is launched.
        screenSize = size;
        Open(R"({"name": "Stick", "Rect": {"anchor": "Bottom", "at": [0, 200], "size": [560, 150]}, "Image": {},
                 "Steering": {"background": "Track", "handle": "Handle"}, "children": [
                   {"name": "Track", "Rect": {"size": [560, 92]}, "Image": {"blocksRaycasts": false}},
                   {"name": "Handle", "Rect": {"size": 150}, "Image": {"blocksRaycasts": false}}]})");
        const auto corners = On<Ui::Rectangle>("Stick/Track").WorldCorners();
        const float middle = (corners[0].x + corners[2].x) * 0.5f;
        // The handle is 150 wide on a track of 560, so its centre stops 75 short of the edge. The
        // distance is taken as a share of the measured width, which makes it right at any scale.
        const float end = corners[2].x - (corners[2].x - corners[0].x) * (75.0f / 560.0f);
        Steering& stick = On<Steering>("Stick");
        Hold("Stick");
        Slide("Stick", {end - PositionOf("Stick").x, 0.0f});
        RunFrames(1);
        EXPECT_NEAR(stick.AxisValue(), 1.0f, 0.02f) << size.x;
        // A slide starts where the last one ended: back from the end to the middle, then half as
        // far again to the left, which gives -0.5.
        Slide("Stick", {middle - end - (end - middle) * 0.5f, 0.0f});
        RunFrames(1);
        EXPECT_NEAR(stick.AxisValue(), -0.5f, 0.02f) << size.x;
        // A whole screen's width to the left goes far past the track, and the value stops at
        // exactly -1.
        Slide("Stick", {-float(size.x), 0.0f});
        RunFrames(1);
        EXPECT_FLOAT_EQ(stick.AxisValue(), -1.0f) << size.x;
        Release("Stick");
        EXPECT_FLOAT_EQ(stick.AxisValue(), 0.0f);
        // Ends the game so that the next size starts from a fresh launch.
        Quit();
    }
}

TEST_F(HudWidgets, TheTimerShowsMinutesAndSecondsAndTheCompassTheHeading) {
    // Hours are dropped: 3725 seconds are 62 minutes and 5 seconds, and the minutes show as 02.
    // Fractions are cut, not rounded, so 59.9 stays at 59.
    const std::pair<float, std::pair<std::string, std::string>> times[] = {
        {75.0f, {"01", "15"}}, {0.0f, {"00", "00"}}, {3725.0f, {"02", "05"}}, {59.9f, {"00", "59"}}};
    for (const auto& [seconds, shown] : times) {
        EXPECT_EQ(MinutesAndSeconds(seconds), shown) << seconds;
    }
    // The dial is the yaw plus 90 degrees, brought back into the half circle to either side: 180 +
    // 90 = 270 shows as -90.
    const std::pair<float, float> headings[] = {{0.0f, 90.0f}, {90.0f, 180.0f}, {-90.0f, 0.0f}, {180.0f, -90.0f}};
    for (const auto& [yaw, dial] : headings) {
        const Vec3 right = FromEuler({0.0f, yaw, 0.0f}) * Axis::right;
        EXPECT_NEAR(std::abs(CompassAngle(right)), std::abs(dial), 0.01f) << yaw;
        // At a half turn, 180 and -180 are the same direction and rounding may give either, so the
        // sign is checked only elsewhere.
        if (std::abs(dial) != 180.0f) {
            EXPECT_NEAR(CompassAngle(right), dial, 0.01f) << yaw;
        }
    }
}

}  // namespace

namespace hints {

using Testing::GuiTest;

class Hints : public HudRules {
protected:
    static HintsManager& Manager() { return HintsManager::Instance(); }
    // Inactive objects are searched too, so the viewer is found even while its object is switched
    // off.
    static HintViewer& Viewer() { return *Scenes::FindComponent<HintViewer>(Search::WithInactive); }
    // With no current hint this is an empty text, so the tests can compare it without a null
    // check.
    static std::string Shown() {
        const Hint* hint = Viewer().CurrentHint();
        return hint ? hint->Data().text : "";
    }
    static HintsManager::HintRef Temporary(const std::string& text) {
        return Manager().ShowHint({text, HintData::HintType::Temporary, HintData::HintIconMode::Complete});
    }
};

TEST_F(Hints, TemporaryHintsTakeTurnsOfFiveSecondsAndThenGo) {
    Temporary("first");
    Temporary("second");
    RunSeconds(0.1);
    EXPECT_EQ(Shown(), "first");
    EXPECT_TRUE(SeesText("first"));
    EXPECT_TRUE(Named("HintPanel/Body").IsActiveSelf()) << "a temporary hint unfolds the panel";
    // At 5.3 seconds in all, the first hint has had its five and the second has begun its own. Its
    // time does not run while it waits.
    RunSeconds(5.2);
    EXPECT_EQ(Shown(), "second");
    RunSeconds(5.0);
    EXPECT_TRUE(Viewer().Hints().empty());
    EXPECT_EQ(On<Ui::CanvasGroup>("HintPanel").Alpha(), 0.0f);
}

TEST_F(Hints, PagingWrapsAndRemovingAnyHintKeepsOneShownWhileThereAreHints) {
    // The handles are kept because hints are taken back by handle and not by text.
    const auto a = Manager().ShowStandartHint("Drive to the ford");
    const auto b = Manager().ShowStandartHint("Cross the river");
    const auto c = Manager().ShowStandartHint("Climb the hill");
    // A new standard hint becomes the current one at once.
    EXPECT_EQ(Shown(), "Climb the hill");
    Tap("HintNextBtn");  // Towards older hints.
    Tap("HintNextBtn");
    EXPECT_EQ(Shown(), "Drive to the ford");
    Tap("HintNextBtn");
    EXPECT_EQ(Shown(), "Climb the hill") << "from the oldest to the newest";
    // The other way round it wraps as well, from the newest to the oldest.
    Tap("HintPrevBtn");
    EXPECT_EQ(Shown(), "Drive to the ford");

    // The current hint is the first: taking back the ones after it must not leave the index before it.
    Manager().RemoveHint(b);
    EXPECT_EQ(Shown(), "Drive to the ford");
    Manager().RemoveHint(c);
    EXPECT_EQ(Viewer().CurrentIndex(), 0);
    EXPECT_EQ(Shown(), "Drive to the ford");
    EXPECT_TRUE(SeesText("Drive to the ford"));
    Manager().RemoveHint(c);  // Twice: nothing happens.
    Manager().RemoveHint(a);
    // An index of -1 stands for no hint at all.
    EXPECT_EQ(Viewer().CurrentIndex(), -1);
}

TEST_F(Hints, AQueuedTemporaryHintShowsAndExpiresEvenIfAStandardOneCameMeanwhile) {
    Manager().ShowStandartHint("Drive to the ford");
    Temporary("Bonus one");
    Temporary("Bonus two");
    RunSeconds(2.0);
    EXPECT_EQ(Shown(), "Bonus one");
    Manager().ShowStandartHint("Cross the river");
    EXPECT_EQ(Shown(), "Cross the river");
    // Bonus one began at the start, so its five seconds are over at 5.5 even though another hint
    // covered it from 2.0 on.
    RunSeconds(3.5);
    EXPECT_EQ(Shown(), "Bonus two") << "its turn makes it current";
    RunSeconds(5.2);
    // The two standard hints stay, since only temporary ones run out.
    EXPECT_EQ(Viewer().Hints().size(), 2u) << "and it goes when its time is up";
    EXPECT_FALSE(Shown().empty());
}

TEST_F(Hints, FoldingIsRememberedAndThePageButtonsServeOnlyStandardHints) {
    Manager().ShowStandartHint("Drive to the ford");
    EXPECT_FALSE(CanTap("HintNextBtn")) << "one hint has no pages";
    Manager().ShowStandartHint("Cross the river");
    EXPECT_TRUE(CanTap("HintNextBtn"));
    Tap("HintExpandBtn");
    // The button changes the remembered setting along with the panel.
    EXPECT_FALSE(Manager().Expanded());
    EXPECT_FALSE(Named("HintPanel/Body").IsActiveSelf());
    Temporary("Bonus");
    RunSeconds(0.1);
    // A temporary hint opens the panel without touching that setting, which is why it can fold
    // again afterwards.
    EXPECT_TRUE(Named("HintPanel/Body").IsActiveSelf());
    EXPECT_FALSE(CanTap("HintNextBtn"));
    RunSeconds(5.2);
    EXPECT_FALSE(Named("HintPanel/Body").IsActiveSelf()) << "folded again after it";
    // Puts back the setting that the fold button changed.
    Manager().SetExpanded(true);
}

}  // namespace hints

namespace toasts {

/// A scene of toasts alone, which stand still under the message box.
class Toasts : public Testing::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Names the message box as a menu that hides the layer, which the tests below rely on.
        Open(R"({"extends": "hud/toasts", "GameNotificationsManager": {"hideMenuList": ["MessageMenu"]}})");
    }

    static GameNotificationsManager& Layer() { return *GameNotificationsManager::Instance(); }
    // Lists only the toasts now playing; those still in the queue are left out.
    static std::vector<std::string> PlayingTexts() {
        std::vector<std::string> texts;
        for (const auto& toast : Layer().Playing()) {
            texts.push_back(toast->Data()->Text);
        }
        return texts;
    }
    static float LayerAlpha() { return Layer().Owner().Require<Ui::CanvasGroup>().Alpha(); }
};

TEST_F(Toasts, WaitingToastsPlayInTurnAndAWarningPlaysAtOnceOverThem) {
    EXPECT_EQ(LayerAlpha(), 0.0f) << "no toast, no layer";
    GameNotificationsManager::ShowInfoNotification("Logs loaded");
    GameNotificationsManager::ShowInfoNotification("Objective complete");
    EXPECT_THAT(PlayingTexts(), testing::ElementsAre("Logs loaded"));
    EXPECT_EQ(LayerAlpha(), 1.0f);
    RunSeconds(2.0);
    // Comes at 2.0 seconds, while the first toast still plays, and does not wait for it.
    GameNotificationsManager::ShowWarningNotification("Out of fuel", {}, nullptr);
    GameNotificationsManager::ShowInfoNotification("Garage unlocked");
    EXPECT_THAT(PlayingTexts(), testing::ElementsAre("Logs loaded", "Out of fuel"));
    // At 3.1 seconds the first toast has had its three, but the warning still plays and holds the
    // queue back.
    RunSeconds(1.1);
    EXPECT_THAT(PlayingTexts(), testing::ElementsAre("Out of fuel")) << "the queue waits for every toast playing";
    // At 3.4 the warning is over too, and the oldest in the queue starts.
    RunSeconds(0.3);
    EXPECT_THAT(PlayingTexts(), testing::ElementsAre("Objective complete"));
    RunSeconds(3.1);
    EXPECT_THAT(PlayingTexts(), testing::ElementsAre("Garage unlocked"));
    RunSeconds(3.1);
    EXPECT_TRUE(PlayingTexts().empty());
    EXPECT_EQ(LayerAlpha(), 0.0f);
    EXPECT_EQ(Scenes::FindObject("InfoToast", Search::WithInactive), nullptr);
}

TEST_F(Toasts, AnAchievementsToastSoundsTheJingleAsItStarts) {
    const Object& music = Spawn(R"({"extends": "environment/music"})");
    RunFrames();
    // Silences the music first, so that a jingle heard later can only come from the toast.
    Korvane::Audio::MusicManager::Instance()->StopAll();
    const auto& jingle = music.Find("Achievement")->Require<AudioSource>();
    ASSERT_FALSE(jingle.IsPlaying());
    Layer().AddNotification(LoadTemplate("hud/toast_achievement").Get<AchievementGameNotification>(),
                            std::make_shared<AchievementGameNotification::AchievementGameNotificationData>());
    // No frame runs between adding the toast and this check, so the sound has to start within the
    // call.
    EXPECT_TRUE(jingle.IsPlaying());
}

TEST_F(Toasts, AListedMenuHoldsThemUnseenAndClearingDropsThemAll) {
    GameNotificationsManager::ShowInfoNotification("Logs loaded");
    // Short enough to catch the toast while it is still fading in, at a value that can be told
    // from the full one.
    RunSeconds(0.25);
    const float shown = On<Ui::CanvasGroup>("InfoToast").Alpha();
    Menus().ShowMessageOk("ui_ok");
    // Two seconds would finish the fade if the toast's time ran on under the menu.
    RunSeconds(2.0);
    EXPECT_EQ(LayerAlpha(), 0.0f);
    EXPECT_NEAR(On<Ui::CanvasGroup>("InfoToast").Alpha(), shown, 0.05f) << "it stands still";
    Menus().Close("MessageMenu");
    RunSeconds(0.1);
    EXPECT_EQ(LayerAlpha(), 1.0f);
    EXPECT_GT(On<Ui::CanvasGroup>("InfoToast").Alpha(), shown);

    GameNotificationsManager::ShowInfoNotification("Objective complete");
    int completions = 0;
    // With one toast playing and one waiting, both lists are watched for a completion.
    for (const auto* list : {&Layer().Playing(), &Layer().Queued()}) {
        for (const auto& toast : *list) {
            toast->OnCompleted.Add([&](GameNotification&) { ++completions; });
        }
    }
    Layer().Clear();
    // Longer than the three seconds of a toast, so a completion that came late would still be
    // counted.
    RunSeconds(4.0);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(Layer().Playing().empty());
    EXPECT_TRUE(Layer().Queued().empty());
    EXPECT_EQ(Scenes::FindObject("InfoToast", Search::WithInactive), nullptr);
}

TEST_F(HudRules, AWarningOverATruckFollowsItsPointAndRises) {
    const Vec3 truck = TrucksManager::Instance()->ActiveTruck()->Owner().Position();
    GameNotificationsManager::ShowWarningNotification("Out of fuel", truck, Camera::Main());
    RunSeconds(0.5);
    auto& toast = On<WarningGameNotification>("WarningToast");
    // Ten units a second for half a second make 5.
    EXPECT_NEAR(toast.YShift(), 5.0f, 0.6f);
    const Vec3 screen = Camera::Main()->WorldToScreenPoint(truck);
    EXPECT_NEAR(toast.Owner().Position().x, screen.x, 1.0f);
    // Sideways the toast keeps to the truck's point on the screen; upwards the rise is added.
    EXPECT_GT(toast.Owner().Position().y, screen.y);
    EXPECT_TRUE(GameNotificationsManager::Instance()->Owner().Get<AudioSource>()->IsPlaying())
        << "a warning sounds its own clip";
}

}  // namespace toasts

namespace modes {

TEST_F(HudRules, SelectionModeHidesTheDrivingControlsAndHoldsTheTruckUntilTheFunctionsButton) {
    StartEngine();
    hud->SetSelectionModeActive(true, false);
    EXPECT_FALSE(Named("Bottom").IsActiveSelf());
    EXPECT_FALSE(Named("Right").IsActiveSelf());
    EXPECT_TRUE(tc->IsBlockUserInput());
    EXPECT_TRUE(tc->IsHanbrakeEnabled()) << "held input reads as the park brake";
    EXPECT_TRUE(Named("FunctionsBtn/Close").IsActiveSelf());
    // In selection mode the functions button does the closing, and it gives the driving controls
    // and the input back.
    Tap("FunctionsBtn");
    EXPECT_FALSE(hud->IsSelectionModeActive());
    EXPECT_TRUE(Named("Bottom").IsActiveSelf());
    EXPECT_FALSE(tc->IsBlockUserInput());
}

TEST_F(HudRules, TheStationButtonShowsOnlyWithAStationAndTheMapButtonsFollowTheStations) {
    EXPECT_FALSE(CanTap("LocatorsMenusBtn"));
    hud->SetAvailableLocatorMenuName("FuelStationMenu");
    EXPECT_TRUE(CanTap("LocatorsMenusBtn"));
    hud->SetAvailableLocatorMenuName("");
    EXPECT_FALSE(CanTap("LocatorsMenusBtn"));

    // One call governs both buttons: the functions button is disabled, and the map button takes no
    // tap.
    hud->SetActiveMapAndAddFuncBtn(false);
    EXPECT_FALSE(On<Button>("FunctionsBtn").Enabled());
    EXPECT_FALSE(CanTap("MapBtn"));
    hud->SetActiveMapAndAddFuncBtn(true);
    EXPECT_TRUE(On<Button>("FunctionsBtn").Enabled());
    EXPECT_TRUE(CanTap("MapBtn"));
}

TEST_F(HudRules, TheNightSwitchTakesATapOnlyAfterItsFadeAndHidesAtOnce) {
    int calls = 0;
    hud->ShowNightSwitcher([&](IToggledButton&) { ++calls; });
    // At 0.5 seconds the fade in is still under way, and by 1.2 it is done. A tap counts only
    // then.
    RunSeconds(0.5);
    EXPECT_FALSE(CanTap("NightBtn"));
    RunSeconds(0.7);
    ASSERT_TRUE(CanTap("NightBtn"));
    Tap("NightBtn");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(CanTap("NightBtn")) << "tapping it hides it";
    RunSeconds(1.0);
    // The button refuses taps at once but stays visible while it fades, and it is gone 1.4 seconds
    // after the tap.
    EXPECT_GT(On<Ui::CanvasGroup>("NightBtn").Alpha(), 0.0f);
    RunSeconds(0.4);
    EXPECT_EQ(On<Ui::CanvasGroup>("NightBtn").Alpha(), 0.0f);
}

TEST_F(HudRules, ThePauseButtonCanBeLiftedOverAnOverlayAndPutBack) {
    Object& overlay = Object::Create("Overlay", &Named("Gui"));
    auto& reorderer = overlay.Add<PauseBtnReorderer>();
    Object& button = Named("PauseBtn");
    Object* home = button.Parent();
    // The parent alone is not enough: the button's place among its siblings has to come back too.
    const int index = button.SiblingIndex();
    reorderer.Reorder();
    EXPECT_EQ(button.Parent(), &overlay);
    reorderer.ResetReorder();
    EXPECT_EQ(button.Parent(), home);
    EXPECT_EQ(button.SiblingIndex(), index);
}

TEST_F(HudWidgets, AStickStepsAWholeNumberSliderOnceATapAndSteadilyWhileHeld) {
    Open(R"({"name": "Count", "extends": "ui/slider", "Slider": {"wholeNumbers": true, "maxValue": 10},
             "SliderAxis": {"axisName": "SliderAxis", "valuePerSecond": 1}})");
    auto& slider = On<Ui::Slider>("Count");
    PressKey("l");
    RunFrames(2);
    // At one unit a second a short tap would add only a fraction, yet it must move a whole-number
    // slider by a full step.
    EXPECT_EQ(slider.Value(), 1.0f);
    // Starting from 1, some two seconds at one unit a second add two or three steps, hence a value
    // from 3 to 4.
    HoldKey("l", 2.2);
    EXPECT_GE(slider.Value(), 3.0f);
    EXPECT_LE(slider.Value(), 4.0f);
}

}  // namespace modes
