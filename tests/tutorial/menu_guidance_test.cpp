// The tutorial's narrowing of the truck-function, station and map menus, on the proving ground's real menus with a
// script that stands at the lesson under test.
#include "frontend/map/map_menu_handler.h"
#include "interface/functions/additional_function_ui_element.h"
#include "interface/hud/game_hud.h"
#include "trucks/control/trucks_manager.h"
#include "tutorial/guidance/hud_buttons.h"
#include "tutorial/guidance/tutorial_menu_controller.h"
#include "tutorial/guided_level.h"

namespace {

using namespace Engine;
using namespace Korvane::Tutorial;
using Korvane::Gui::AdditionalFunction;
using Korvane::Gui::AdditionalFunctionUIElement;
using Korvane::Gui::GameHud;

using MenuGuidance = Korvane::Tutorial::Testing::GuidedLevel;

// Opens the game's own menus while the script stands at a chosen lesson and checks what can still
// be pressed. The GuidedLevel fixture supplies the script, the controller and the helpers for
// opening the map and listing tappable controls. A test first moves the script with StandAt, then
// opens a menu and runs a few frames before it looks. Some tests go on to use or close the menu
// and then check the predicate flag that follows, or that a later lesson gets the full menu back.
TEST_F(MenuGuidance, TheTruckFunctionsMenuOffersOnlyTheLessonsFunctionAndItsUseRaisesTheFlag) {
    const auto openFunctions = [this] {
        GameHud::Instance()->OnAdditionalFunctionsBtnHandler();
        RunFrames(2);
        return Named("AdditionalFunctionsMenu").GetAllInChildren<AdditionalFunctionUIElement>();
    };
    StandAt(SequenceDescriptor::ChangeTruck);
    std::vector<AdditionalFunctionUIElement*> elements = openFunctions();
    // With a single element, "only the lesson's function is offered" would prove nothing.
    ASSERT_GT(elements.size(), 1u);
    AdditionalFunctionUIElement* changeTruck = nullptr;
    for (AdditionalFunctionUIElement* element : elements) {
        const bool isAllowed = element->Data().functionType == AdditionalFunction::CHANGE_TRUCK;
        EXPECT_EQ(element->Button()->Interactable(), isAllowed) << static_cast<int>(element->Data().functionType);
        changeTruck = isAllowed ? element : changeTruck;
    }
    ASSERT_TRUE(changeTruck);
    // Opening the menu must not raise the flag; only using the function may.
    EXPECT_FALSE(SequenceManager::HasPredicateFlag(PredicateFlags::AdditionalFunctionUsed));
    changeTruck->OnBtnClickHandler();
    EXPECT_TRUE(SequenceManager::HasPredicateFlag(PredicateFlags::AdditionalFunctionUsed));
    RunSeconds(1.0);
    EXPECT_FALSE(Menus().IsMenuShowing("AdditionalFunctionsMenu"));
    // The HUD's button for this menu is locked again too, so the player can't simply reopen it.
    EXPECT_FALSE(TutorialManager::Instance()->HudButtons().FunctionsBtn()->Enabled()) << "closed with its menu";

    // While the trailer is hitched only that function counts; this yard offers none, so nothing is left to press.
    GameHud::Instance()->SetSelectionModeActive(false);
    StandAt(SequenceDescriptor::TrailerHitching);
    // Holds for an empty list as well, so the check does not depend on which functions this yard
    // offers.
    for (AdditionalFunctionUIElement* element : openFunctions()) {
        EXPECT_EQ(element->Button()->Interactable(),
                  element->Data().functionType == AdditionalFunction::ATTACH_TRAILER);
    }
}

TEST_F(MenuGuidance, TheMapOfTheGarageLessonLeavesOnlyTheRecoveryAndClosingItRaisesTheFlag) {
    StandAt(SequenceDescriptor::BackToGarage);
    OpenMap();
    RunFrames(2);
    // An exact match: a second control left open on the map would fail here, the close button
    // included.
    EXPECT_THAT(TappableIn("MapMenu"), testing::ElementsAre("RecoverBtn"));
    EXPECT_FALSE(SequenceManager::HasPredicateFlag(PredicateFlags::RestoredInGarage));
    // Closes the map without pressing the recovery. The flag follows from the closing, not from
    // the button.
    Korvane::Gui::MapManager::Instance()->Hide();
    EXPECT_TRUE(SequenceManager::HasPredicateFlag(PredicateFlags::RestoredInGarage)) << "pressed or not";

    // In a later lesson the map is the game's own again, and it can be closed.
    StandAt(SequenceDescriptor::Winch);
    OpenMap();
    RunFrames(2);
    // Only these three are required; the unguided map may offer further controls.
    EXPECT_THAT(TappableIn("MapMenu"), testing::IsSupersetOf({"CloseMapBtn", "ObjectivesTab", "TrucksTab"}));
    Tap("CloseMapBtn");
    RunSeconds(1.0);
    EXPECT_FALSE(Menus().IsMenuShowing("MapMenu"));
}

TEST_F(MenuGuidance, TheMapOfTheSwitchLessonTakesOneTapOnTheTrucksTabAndThenOnlyTheBigTrucksCard) {
    StandAt(SequenceDescriptor::ChangeTruckFromMap);
    OpenMap();
    RunFrames(2);
    EXPECT_THAT(TappableIn("MapMenu"), testing::ElementsAre("TrucksTab"));
    Tap("TrucksTab");
    RunFrames(3);
    EXPECT_FALSE(CanTap("TrucksTab")) << "once";
    // Collected after the tab has been used, since before that the tab was the one control open.
    std::vector<std::string> tappable = TappableIn("MapMenu");
    // Needed for the last check, which an empty list would pass.
    ASSERT_FALSE(tappable.empty());
    for (auto* card : Named("MapMenu").GetAllInChildren<Korvane::Gui::MapTruckCard>()) {
        // The target is known by its object's name alone. The loop looks at the state set on each
        // card, while the list above holds what a tap would really reach.
        const bool isTarget = card->GetTruck()->Owner().Name().find("kraz") != std::string::npos;
        EXPECT_EQ(card->Owner().Require<Ui::Selectable>().Interactable(), isTarget) << card->GetTruck()->Owner().Name();
    }
    EXPECT_THAT(tappable, testing::Each(testing::HasSubstr("kraz")));
}

TEST_F(MenuGuidance, OutsideTheGarageLessonTheAddOnsMenuClosesAsSoonAsItOpens) {
    StandAt(SequenceDescriptor::Winch);
    // The driving controls are locked on purpose, so that finding the horn free at the end shows
    // that the menu's closing released them.
    TutorialManager::Instance()->HudButtons().SetPresetState(HUDButtons::Preset::Locator, false);
    Menus().Show("AddonsMenu");
    RunFrames(2);
    EXPECT_FALSE(Menus().IsMenuShowing("AddonsMenu"));
    EXPECT_TRUE(On<Ui::Selectable>("HornBtn").Interactable()) << "the driving controls are free again";
}

}  // namespace
