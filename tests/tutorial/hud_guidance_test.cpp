// The tutorial's grip on the HUD: the controls it finds by name, its locks and dims, and the arrow it stands beside
// them. On the real HUD of the proving ground.
#include "engine/ui/graphics/graphic.h"
#include "interface/gui_test.h"
#include "interface/hud/game_hud.h"
#include "tutorial/guidance/hud_buttons.h"
#include "tutorial/hints/tutorial_arrow.h"

namespace {

using namespace Engine;
using Korvane::Gui::GameHud;
using Korvane::Tutorial::HUDButtons;
using Korvane::Tutorial::TutorialArrow;

// Tests how the tutorial takes hold of the HUD's controls, using an HUDButtons of the fixture's
// own. Set-up notes the transmission's alphas, initializes the buttons and runs two frames, which
// leaves the HUD narrowed. The tests then lock and unlock presets and check three things that can
// differ: whether a control is interactable, whether it would take a tap, and how opaque its
// graphics are. The last test covers the arrow, which is instantiated beneath a control and fades
// in and out there.
class HudGuidance : public Testing::GuiTest {
protected:
    void SetUp() override {
        Launch("game_proving");
        // Has to come before Initialize, which dims the transmission; taken later, the start
        // values would already be lowered.
        transmissionStart = AlphasOf("TransmissionBtn");
        buttons.Initialize();
        RunFrames(2);
    }

    /// The alphas of every graphic under the control, inactive ones too; all equal on a control the tutorial dims.
    static std::vector<float> AlphasOf(std::string_view control) {
        std::vector<float> alphas;
        // Inactive graphics count too, as a control can have parts that are hidden now and appear
        // later.
        for (const Ui::Graphic* graphic : Named(control).GetAllInChildren<Ui::Graphic>(Search::WithInactive)) {
            alphas.push_back(graphic->GetColor().a);
        }
        return alphas;
    }

    static testing::Matcher<std::vector<float>> AllNear(float alpha) {
        return testing::Each(testing::FloatNear(alpha, 1e-5f));
    }

    /// Each of `start` lowered by `fade`.
    static testing::Matcher<std::vector<float>> Faded(std::vector<float> start, float fade) {
        std::vector<testing::Matcher<float>> each;
        for (float alpha : start) {
            // The expected value is not held at zero: a graphic that starts at 1.0 and is lowered
            // by 1.5 is expected at -0.5.
            each.push_back(testing::FloatNear(alpha - fade, 1e-5f));
        }
        return testing::ElementsAreArray(each);
    }

    HUDButtons buttons;
    std::vector<float> transmissionStart;
};

TEST_F(HudGuidance, FindsEveryControlAndStartsTheHudNarrowed) {
    EXPECT_THAT(LoggedErrors(), testing::IsEmpty()) << "each control is named once";
    ASSERT_TRUE(buttons.TransmissionFirstGearBtn() && buttons.TransmissonThirdGearBtn() &&
                buttons.TransmissionHighGearBtn() && buttons.TransmissionAutoBtn());
    ASSERT_TRUE(buttons.WinchToggle() && buttons.DifflockBtn() && buttons.AwdBtn() && buttons.MapBtn());

    // The winch button is switched off as an object, whereas the three controls below are merely
    // expected to take no tap.
    EXPECT_FALSE(buttons.WinchBtn()->Owner().IsActiveSelf());
    for (std::string_view closed : {"MapBtn", "FunctionsBtn", "LocatorsMenusBtn"}) {
        EXPECT_FALSE(CanTap(closed)) << closed;
    }
    EXPECT_FALSE(buttons.FunctionsBtn()->Enabled());
    EXPECT_TRUE(buttons.AwdBtn()->Interactable());
    EXPECT_TRUE(buttons.DifflockBtn()->Interactable());
    // The transmission lock comes a tween update after the set-up.
    EXPECT_FALSE(CanTap("TransmissionBtn"));
    EXPECT_THAT(AlphasOf("TransmissionBtn"), Faded(transmissionStart, 0.5f));
}

TEST_F(HudGuidance, ADrivingLockDimsEachTimeWithoutAFloorAndAnUnlockRestoresFullAlpha) {
    const std::array<std::string_view, 4> driving{"AccelerateButton", "BrakeBtn", "ParkingBreakBtn", "HornBtn"};
    std::map<std::string_view, std::vector<float>> start;
    for (std::string_view control : driving) {
        // Noted once before the first lock, because the fades below are totals measured from here
        // and not from the round before.
        start[control] = AlphasOf(control);
    }
    // Each lock takes another 0.5 off, even when the controls are locked already. A graphic that
    // starts at 1.0 goes to 0.5, then 0.0, then -0.5.
    for (const float fade : {0.5f, 1.0f, 1.5f}) {
        buttons.SetPresetState(HUDButtons::Preset::Locator, false);
        for (std::string_view control : driving) {
            EXPECT_THAT(AlphasOf(control), Faded(start[control], fade)) << control;
            EXPECT_FALSE(On<Ui::Selectable>(control).Interactable()) << control;
        }
    }
    // One unlock answers three locks. It sets the alpha to 1 instead of adding 0.5 back, so a
    // graphic that began below 1 ends up more opaque than it was.
    buttons.SetPresetState(HUDButtons::Preset::Locator, true);
    for (std::string_view control : driving) {
        EXPECT_THAT(AlphasOf(control), AllNear(1.0f)) << control;
        EXPECT_TRUE(On<Ui::Selectable>(control).Interactable()) << control;
    }
    EXPECT_TRUE(CanTap("ParkingBreakBtn"));
}

TEST_F(HudGuidance, AnUnknownPresetChangesNothing) {
    const std::vector<float> horn = AlphasOf("HornBtn");
    // Passing true matters: were the value taken for some preset, it would unlock something, and
    // the transmission is still locked from the set-up.
    buttons.SetPresetState(static_cast<HUDButtons::Preset>(7), true);
    EXPECT_FALSE(CanTap("TransmissionBtn"));
    EXPECT_THAT(AlphasOf("TransmissionBtn"), Faded(transmissionStart, 0.5f));
    // Compared exactly, without a tolerance, since these alphas must not have been written at all.
    EXPECT_EQ(AlphasOf("HornBtn"), horn);
}

TEST_F(HudGuidance, ResettingTheTransmissionClosesAnOpenPanelOnTheAutomaticGearboxAndLeavesAClosedOneAlone) {
    const auto& control = Korvane::Physics::Trucks::TruckControl::Instance();
    // The panel is closed at this point. A reset that simply toggled the button would open it.
    buttons.ResetTransmission();
    EXPECT_FALSE(buttons.TransmissionBtn()->Toggled());
    EXPECT_TRUE(control->IsRobotGearbox());

    // The set-up left the transmission locked, so the taps below need this unlock first.
    buttons.SetPresetState(HUDButtons::Preset::Transmission, true);
    Tap("TransmissionBtn");
    Tap("TransmissionMinusBtn - 1");
    if (!buttons.TransmissionBtn()->Toggled()) {
        Tap("TransmissionBtn");  // Choosing a gear may have closed it.
    }
    // Both conditions are asserted so that the second reset has work to do: a gearbox to turn back
    // to automatic and an open panel to close.
    ASSERT_FALSE(control->IsRobotGearbox());
    ASSERT_TRUE(buttons.TransmissionBtn()->Toggled());
    buttons.ResetTransmission();
    RunSeconds(0.5);
    EXPECT_FALSE(buttons.TransmissionBtn()->Toggled());
    EXPECT_FALSE(Named("GearPanel").IsActiveSelf());
    EXPECT_TRUE(control->IsRobotGearbox());
}

TEST_F(HudGuidance, ALockedGearTakesNoTap) {
    buttons.SetPresetState(HUDButtons::Preset::Transmission, true);
    Tap("TransmissionBtn");
    // Locks a single gear inside the open panel; the automatic one beside it must go on taking
    // taps.
    buttons.TransmissionHighGearBtn()->SetInteractable(false);
    EXPECT_FALSE(CanTap("TransmissionPlusBtn"));
    EXPECT_TRUE(CanTap("TransmissionAutoBtn"));
}

TEST_F(HudGuidance, TheArrowEvensOutItsParentsScaleAndIsDestroyedOnlyWhenAskedTo) {
    Object& horn = Named("HornBtn");
    horn.SetLocalScale(Vec3(1.1f));
    Object& arrow = Instantiate(LoadTemplate("hud/tutorial/arrow"), {.parent = &horn});
    // The arrow takes the parent's excess over 1 off its own scale: 1 - 0.1 = 0.9. The reciprocal
    // of 1.1 would be about 0.909, which the tolerance does not let through.
    EXPECT_THAT(arrow.LocalScale(), IsNear(Vec3(0.9f), 1e-5f));

    auto& animation = arrow.Require<TutorialArrow>();
    animation.PlayAnimation(TutorialArrow::Side::TOP);
    RunSeconds(1.1);
    EXPECT_NEAR(animation.GetImage()->GetColor().a, 1.0f, 1e-5f) << "faded in";

    // With false the arrow only fades and its object stays, so UnHide can bring the same one back.
    animation.Hide(false);
    RunSeconds(0.6);
    EXPECT_NEAR(animation.GetImage()->GetColor().a, 0.0f, 1e-5f);
    animation.UnHide();
    RunSeconds(0.6);
    EXPECT_NEAR(animation.GetImage()->GetColor().a, 1.0f, 1e-5f);

    const Ref<Object> kept(&arrow);
    animation.Hide(true);
    RunSeconds(0.6);
    // With true the object is destroyed after the fade, which turns the reference false.
    EXPECT_FALSE(kept);
}

}  // namespace
