/*
 * Plays the running game through its cheats panel: it opens the panel, taps buttons by their
 * labels and then asks the game's own managers whether the effect took place. Labels carry state,
 * so a tap often changes the text by which the same button must be found next. One test jumps
 * between tutorial lessons, and the last works on the quality preset directly, without opening the
 * panel.
 */
#include "debug/cheats_panel.h"

#include "engine/render/graphics.h"
#include "engine/render/scene/camera.h"
#include "engine/ui/graphics/canvas_group.h"
#include "interface/hud/game_hud.h"
#include "levels/core/level_manager.h"
#include "terrain/environment/day_time_manager.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/vehicle/truck.h"
#include "tutorial/script/sequence_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using Korvane::Cheats::CheatsQualityLevel;
using Korvane::Level::LevelManager;
using Korvane::Physics::Trucks::FindActiveTruck;
using Korvane::Tutorial::SequenceDescriptor;
using Korvane::Tutorial::SequenceManager;
using testing::ElementsAre;
using testing::StartsWith;

struct Cheats : CheatsPanel {
    // Launches the game as well, so it belongs at the start of a test. It returns only once the
    // menu is showing.
    void OpenPanel() {
        Launch("game_proving");
        Tap("CheatsBtn");
        WaitUntil("the panel is open", [] { return Menus().IsMenuShowing("CheatsMenu"); });
    }
    // Needs the panel to be open already, and lets two frames pass before the caller reads the
    // tab.
    void OpenTab(std::string_view tab) {
        Tap(fmt::format("CheatsMenu/Panel/Top/Tabs/{}Tab", tab));
        RunFrames(2);
    }
};

TEST_F(Cheats, EverySevenTabsFillsWithItsButtons) {
    OpenPanel();
    // No tab is opened here, so opening the panel must be enough to fill them all.
    for (const std::string_view tab : tabs) {
        EXPECT_FALSE(ButtonsOf(tab).empty()) << tab;
    }
    EXPECT_THAT(LabelsOf("Truck"), ElementsAre("Repair", "Refuel", "Reset fuel", "AddonsMenu"));
    EXPECT_THAT(LabelsOf("Tutorial"), ElementsAre("IsTutorialStarted (False)"));
    const std::vector<std::string> achievements = LabelsOf("Achievements");
    ASSERT_EQ(achievements.size(), 10u);
    EXPECT_EQ(achievements.front(), "DAVID 0.00");
    EXPECT_EQ(achievements.back(), "BEAUTIFUL_TAN 0.00");
    // The button's object bears the bare id, while its label adds the progress.
    EXPECT_EQ(ButtonsOf("Achievements").front()->Name(), "DAVID");
    // One button for each locator in the level.
    EXPECT_EQ(ButtonsOf("Locators").size(), LevelManager::Instance()->Configuration().Locators().size());
    for (const std::string& label : LabelsOf("Objectives")) {
        EXPECT_THAT(label, StartsWith("Finish ")) << "and the objective's own words";
    }
    // Only some of the labels are named here, as this tab may hold more. The underline in the
    // frame rate's label marks the current value.
    EXPECT_THAT(LabelsOf("Main"), testing::IsSupersetOf({"Show Fps", "Change Frame Rate 20 <u>30 </u>60 ", "Noon",
                                                         "Load Proving Scene", "Activate free camera"}));
    EXPECT_THAT(LabelsOf("Quality"), testing::Contains("DisableTerrainGrass"));
    Screenshot("cheats-panel");
}

TEST_F(Cheats, TheButtonsDoWhatTheySay) {
    OpenPanel();
    auto& truck = *FindActiveTruck();
    OpenTab("Truck");
    // Starts from a level that is neither full nor 1, so that both buttons have something to
    // change.
    truck.Fuel().SetCurrent(5.0f);
    TapButton("Truck", "Refuel");
    EXPECT_EQ(truck.Fuel().Current(), truck.Fuel().Capacity());
    TapButton("Truck", "Reset fuel");
    EXPECT_EQ(truck.Fuel().Current(), 1.0f);

    OpenTab("Tutorial");
    // The label shows the flag's state, so after the tap the button goes by another name. The flag
    // must also reach the cloud save, not just the label.
    TapButton("Tutorial", "IsTutorialStarted (False)");
    EXPECT_THAT(LabelsOf("Tutorial"), ElementsAre("IsTutorialStarted (True)"));
    EXPECT_TRUE(Vek::Services::ServicesManager::Instance()->CloudSave().GetBool("TutorialStarted"));

    OpenTab("Objectives");
    auto& bonus = LevelManager::Instance()->Configuration().BonusObjectives();
    // Each part of a goal has a button with the goal's words: the first of them finishes the first part.
    const auto lastGoal = bonus.GetObjective(bonus.Count() - 1).GetSubObjectives().front();
    TapButton("Objectives", LabelsOf("Objectives").back());
    EXPECT_TRUE(lastGoal.IsCompleted()) << "the last label is the last bonus goal's";

    OpenTab("Main");
    TapButton("Main", "Change Frame Rate 20 <u>30 </u>60 ");
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    // The underline has moved from 30 to 60, so another tap on this button would need the new
    // label.
    EXPECT_THAT(LabelsOf("Main"), testing::Contains("Change Frame Rate 20 30 <u>60 </u>"));
    TapButton("Main", "Noon");
    EXPECT_EQ(Korvane::DayTime::DayTimeManager::Instance()->DayTime(), 12.0f);
    TapButton("Main", "Show Fps");
    EXPECT_NE(Scenes::FindObject("Gui/Fps"), nullptr);
    EXPECT_THAT(LabelsOf("Main"), testing::Contains("Hide Fps"));

    TapButton("Main", "Activate free camera");
    // The pointer is used again after the camera is turned off: the object must be deactivated,
    // not destroyed.
    const Object* freeCamera = Scenes::FindObject("FreeCamera");
    ASSERT_NE(freeCamera, nullptr);
    EXPECT_LT(glm::distance(freeCamera->Position(), truck.Owner().Position() + Vec3(0, 3, 0)), 0.5f)
        << "it starts above the driven truck";
    TapButton("Main", "Hide hud(Free camera)");
    EXPECT_EQ(Korvane::Gui::GameHud::Instance()->Owner().Require<Ui::CanvasGroup>().Alpha(), 0.0f);
    // The hud was hidden by its own button and never shown again by hand, so leaving the free
    // camera has to restore it.
    TapButton("Main", "Deactivate free camera");
    EXPECT_FALSE(freeCamera->IsActiveSelf());
    EXPECT_EQ(Korvane::Gui::GameHud::Instance()->Owner().Require<Ui::CanvasGroup>().Alpha(), 1.0f);

    OpenTab("Locators");
    const Object& locator = LevelManager::Instance()->Configuration().Locators().front()->Owner();
    // The first button is taken to be the first locator's. If the level's order changed, the test
    // would stop here rather than measure the distance to the wrong place.
    ASSERT_EQ(LabelsOf("Locators").front(), "Garage");
    TapButton("Locators", "Garage");
    // Height is left out, since only the place on the ground matters. The 15 units leave room for
    // the truck to stand anywhere in the locator's box.
    EXPECT_LT(glm::distance(Vec2(truck.Owner().Position().x, truck.Owner().Position().z),
                            Vec2(locator.Position().x, locator.Position().z)),
              15.0f)
        << "the truck stands in the box at the locator";

    OpenTab("Quality");
    TapButton("Quality", "DisableTerrainGrass");
    // The grass is switched off by taking its layer from the main camera's mask, and the label
    // then offers the opposite.
    EXPECT_FALSE(Camera::Main()->cullingMask.Contains(Layer::Named("TerrainGrass")));
    EXPECT_THAT(LabelsOf("Quality"), testing::Contains("Enable TerrainGrass"));
}

TEST_F(Cheats, InTheTutorialItsTabJumpsToEachLessonWithItsTruck) {
    // The lesson's words come over the panel, and a jump closes it: the developer reads them and opens it again.
    const auto openTheTab = [this] {
        // Gives the lesson's message time to appear, as it has to be dismissed before the panel
        // can be used.
        RunSeconds(1.0);
        if (Menus().IsMenuShowing("TutorialMessageMenu")) {
            Tap("TutorialMessageMenu/OkButton");
            RunSeconds(0.5);
        }
        // The panel may still be open when no jump has closed it, so its button is tapped only if
        // needed.
        if (!Menus().IsMenuShowing("CheatsMenu")) {
            Tap("CheatsBtn");
            WaitUntil("the panel is open", [] { return Menus().IsMenuShowing("CheatsMenu"); });
        }
        OpenTab("Tutorial");
    };
    Launch("game_tutorial");
    openTheTab();
    EXPECT_THAT(LabelsOf("Tutorial"),
                ElementsAre("IsTutorialStarted (False)", "Start Garage", "AwdDifflock", "ChangeTruckToZil", "Winch",
                            "GarageUsability", "LogsLoading", "LogsUnloading", "TrailerHitching"));
    EXPECT_EQ(ButtonsOf("Tutorial").back()->Name(), "TrailerHitching");
    Screenshot("cheats-tutorial-tab");

    SequenceManager& script = *SequenceManager::Instance();
    // Looks up the active truck afresh at each call, because a jump may put the player in another
    // one.
    const auto driven = [] {
        return Korvane::Physics::Trucks::TrucksManager::Instance()->GetTruckData(*FindActiveTruck())->Name();
    };
    // The label and the lesson are given separately because they can differ: "Start Garage" leads
    // to the control basics. Both the saved checkpoint and the running lesson must have moved.
    const auto jump = [&](std::string_view label, SequenceDescriptor lesson) {
        TapButton("Tutorial", label);
        openTheTab();
        EXPECT_EQ(script.LastCheckPoint(), lesson) << label;
        EXPECT_EQ(script.CurrentDescriptor(), lesson) << label;
    };
    jump("Winch", SequenceDescriptor::Winch);
    const std::string lorry = driven();
    jump("TrailerHitching", SequenceDescriptor::TrailerHitching);
    EXPECT_NE(driven(), lorry) << "the trailer's lesson is the six-wheeler's";
    // Goes back from the last lesson to the first, so jumps must work against the script's order
    // too.
    jump("Start Garage", SequenceDescriptor::ControlBasics);
}

TEST_F(Cheats, ThePresetAppliesUnderTwoAlternatingNamesAndCopiesNothingOfItself) {
    Launch("game_proving");
    CheatsQualityLevel& preset = *CheatsQualityLevel::Instance();
    // Copies the active level's values while that level is still one of the game's own; from the
    // first Apply on, a reset copies nothing.
    preset.ResetToActiveQualityLevel();
    const int height = Quality().ActiveQualityLevel()->ResolutionHeight();
    EXPECT_EQ(preset.ResolutionHeight(), height);
    preset.Apply();
    EXPECT_EQ(Quality().ActiveQualityLevel()->Name(), "Cheats");
    preset.SetResolutionHeight(900);
    preset.ResetToActiveQualityLevel();
    EXPECT_EQ(preset.ResolutionHeight(), 900) << "the active preset is the panel's own";
    preset.Apply();
    // The name differs from that of the level being replaced, and the third Apply returns to the
    // first name.
    EXPECT_EQ(Quality().ActiveQualityLevel()->Name(), "Cheats2");
    EXPECT_EQ(Quality().ActiveQualityLevel()->ResolutionHeight(), 900);
    preset.Apply();
    EXPECT_EQ(Quality().ActiveQualityLevel()->Name(), "Cheats");

    constexpr std::pair<int, std::string_view> heights[] = {{560, "a"}, {720, "b"}, {1440, "c"}};
    // A value that is not in the list, such as 900, leads to the first entry, and the last entry
    // wraps round to it as well.
    EXPECT_EQ(Korvane::Cheats::NextEntry<int>(heights, 900), 560) << "none is current";
    EXPECT_EQ(Korvane::Cheats::NextEntry<int>(heights, 1440), 560);
    EXPECT_EQ(Korvane::Cheats::CyclingLabel<int>("R ", heights, 720), "R a<u>b</u>c");
}

}  // namespace
}  // namespace Testing
