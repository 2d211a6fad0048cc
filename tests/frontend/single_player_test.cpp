/*
 * Plays the free game's screens as a player would, with keys and touches, from the main menu to a
 * truck that drives on the map. Each test first reaches the main menu and opens the single-player
 * screen, from which the map, the truck slots and the start button lead to screens of their own.
 * The results are read back as the budget text, the current map's name and, once a map is loaded,
 * the names of its trucks. These live in managers and not in the tests, so a choice made in a menu
 * can be checked after the scene has changed.
 */
#include "engine/ui/events/event_system.h"
#include "engine/ui/graphics/image.h"
#include "framework/services/services_manager.h"
#include "frontend/front_end.h"
#include "frontend/single_player/single_player_menu_handler.h"
#include "levels/core/level_manager.h"
#include "levels/core/levels_manager.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using Korvane::Gui::SinglePlayerMenuHandler;
using Korvane::Level::LevelsManager;
using Korvane::Level::SinglePlayerConfiguration;
using Korvane::Level::SinglePlayerState;
using Korvane::Physics::Trucks::TrucksManager;
using Vek::Services::ServicesManager;

class SinglePlayer : public FrontEnd {
protected:
    static SinglePlayerMenuHandler& Screen() {
        return *Menus().GetMenuHandler<SinglePlayerMenuHandler>(SinglePlayerMenuHandler::menuName);
    }
    // Points spent, then the map's limit. The first may exceed the second, as in "14/12"; it is
    // the start button that refuses such a line-up.
    static std::string Budget() { return fmt::format("{}/{}", Screen().CurrentPoints(), Screen().BudgetPoints()); }
    static SinglePlayerConfiguration& Proving() { return *LevelsManager::Instance()->Level("game_proving"); }
    // With nothing selected this gives an empty text, so a comparison with a name simply fails and
    // no null is followed.
    static std::string Selected() {
        const Object* selected = Ui::EventSystem::Current()->Selected();
        return selected ? selected->Name() : "";
    }
    // Keeps the manager's order and repeats equal names, so a test can compare the whole line-up,
    // slot by slot.
    static std::vector<std::string> DrivenTruckNames() {
        std::vector<std::string> names;
        for (const auto& truck : TrucksManager::Instance()->Trucks()) {
            names.push_back(truck->Owner().Name());
        }
        return names;
    }

    /// A key, and time for the screen that it opens or closes to settle.
    void Press(std::string_view key) {
        PressKey(key);
        RunSeconds(0.4);
    }

    /// With one arrow key, onto the control of that name.
    void ArrowTo(std::string_view name, std::string_view key = "down") {
        // The name is compared before each press, so a control that is already selected costs no
        // key, and after eight presses the search gives up.
        for (int step = 0; step < 8 && Selected() != name; ++step) {
            PressKey(key);
        }
        // A fatal assertion leaves only this helper; the calling test runs on with whatever is
        // selected.
        ASSERT_EQ(Selected(), name);
    }

    /// The proving ground, second of the maps, as the current one.
    void ChooseTheProvingGround() {
        Tap("ChooseLevelBtn");
        Tap("LevelChooseMenu/Panel/List/Viewport/Content/game_proving");
        ASSERT_FALSE(Shows("LevelChooseMenu"));
    }

    /// Drives the proving ground once, so that it has a saved game, and comes back.
    void PlayTheProvingGroundOnce() {
        Tap("FreeGameBtn");
        ChooseTheProvingGround();
        Tap("StartBtn");
        Tap("Casual/PlayBtn");
        WaitForScene("game_proving");
        RunSeconds(2.0);
        Tap("PauseBtn");
        Tap("MainMenuBtn");
        Tap("OkButton");
        // The Loading scene shows that the map is being left. The main menu is waited for only
        // after that.
        WaitUntil("the level ends", [] { return Scenes::Find("Loading") != nullptr; });
        WaitForMainMenu();
    }
};

// Here "f" opens the screen, "y" the maps, "1" the first truck slot and "x" the start; in the
// choice of mode "x" takes casual.
TEST_F(SinglePlayer, KeysAloneChooseAMapOverrunAndMendTheBudgetStartCasualAndDriveOff) {
    ReachMainMenuReadyToPlay();
    Press("f");
    ASSERT_TRUE(Shows("SinglePlayerMenu"));
    EXPECT_EQ(SinglePlayerState::Instance().CurrentName(), "level_plains") << "a fresh profile gets the first map";
    EXPECT_TRUE(SeesText("The Plains"));
    EXPECT_EQ(Budget(), "3/5") << "two open slots, and the smallest budget";

    // The second card stands beside the first.
    Press("y");
    ASSERT_TRUE(Shows("LevelChooseMenu"));
    for (const char* level : {"level_plains", "game_proving"}) {
        const auto picture =
            Scenes::FindObject(fmt::format("LevelChooseMenu/Panel/List/Viewport/Content/{}/Picture", level));
        ASSERT_NE(picture, nullptr) << level;
        const auto* image = picture->Get<Ui::Image>();
        // Each part is tested before the next is read, so a missing image or sprite fails the
        // check and does not crash the run.
        EXPECT_TRUE(image && image->GetSprite() && image->GetSprite()->texture) << level << " shows its picture";
    }
    ArrowTo("game_proving", "right");
    Press("return");
    EXPECT_FALSE(Shows("LevelChooseMenu"));
    EXPECT_EQ(SinglePlayerState::Instance().CurrentName(), "game_proving");
    EXPECT_TRUE(SeesText("Proving Ground"));
    // The line-up is uaz469, kraz255, zil130, kraz255, at 1 + 4 + 2 + 4 points.
    EXPECT_EQ(Budget(), "11/12");

    // The light four-by-four swapped for the six-by-six goes over the budget, and the game will not start.
    Press("1");
    ASSERT_TRUE(Shows("TruckChooseMenu"));
    ArrowTo("kraz255");
    Press("return");
    EXPECT_FALSE(Shows("TruckChooseMenu"));
    // Slot one now costs 4 in place of 1, so 11 becomes 14, two above the limit. The choice itself
    // is accepted.
    EXPECT_EQ(Budget(), "14/12");
    Press("x");
    ASSERT_TRUE(Shows("MessageMenu"));
    EXPECT_TRUE(SeesText("more points than this map allows"));
    RunSeconds(0.6);  // The box fades in before it answers.
    Press("return");
    RunSeconds(1.0);
    EXPECT_FALSE(Shows("MessageMenu"));
    // Closing the warning must lead back to the line-up, not on to the modes.
    EXPECT_FALSE(Shows("ModeChooseMenu"));

    Press("1");
    ArrowTo("uaz469");
    Press("return");
    EXPECT_EQ(Budget(), "11/12");
    Press("x");
    ASSERT_TRUE(Shows("ModeChooseMenu")) << "a new map goes straight to the choice of mode";
    Press("x");
    WaitForScene("game_proving");
    EXPECT_FALSE(Korvane::Level::LevelManager::Instance()->Configuration().IsHard());
    // The scene's name alone does not tell that there are trucks to list, so this waits until the
    // active truck is set.
    WaitUntil("the trucks stand", [] { return static_cast<bool>(TrucksManager::Instance()->ActiveTruck()); });
    EXPECT_EQ(DrivenTruckNames(), (std::vector<std::string>{"uaz469", "kraz255", "zil130", "kraz255"}));

    auto& control = *Korvane::Physics::Trucks::TruckControl::Instance();
    RunSeconds(1.0);
    PressKey("e");
    WaitUntil("the engine runs", [&] { return control.IsEngineStarted(); });
    PressKey("space");
    WaitUntil(
        "the park brake is off", [&] { return !control.IsHanbrakeEnabled(); }, 1.0);
    // Taken after the park brake is off, so that only the drive with "w" counts towards the
    // distance.
    const Vec3 start = TrucksManager::Instance()->ActiveTruck()->Owner().Position();
    HoldKey("w", 4.0);
    EXPECT_GT(glm::length(TrucksManager::Instance()->ActiveTruck()->Owner().Position() - start), 3.0f);
}

TEST_F(SinglePlayer, TouchAloneEmptiesTheLineUpIsWarnedAndLeavesEveryScreen) {
    ReachMainMenuReadyToPlay();
    Tap("FreeGameBtn");
    ChooseTheProvingGround();
    // A tap on a slot opens the truck list, and its empty card both clears the slot and closes the
    // list, which leaves the next slot free to be tapped.
    for (const char* slot : {"TruckSlot1", "TruckSlot2", "TruckSlot3", "TruckSlot4"}) {
        Tap(slot);
        Tap("EmptyTruck");
    }
    EXPECT_EQ(Budget(), "0/12") << "emptied slots cost nothing, and the budget stays";
    EXPECT_TRUE(SeesText("No truck"));
    // Nothing spent is within the budget, so this refusal comes from the empty line-up alone.
    Tap("StartBtn");
    EXPECT_TRUE(SeesText("Choose at least one truck."));
    Tap("OkButton");
    RunSeconds(1.0);

    Tap("TruckSlot2");
    Tap("zil130");
    // One zil130 costs 2. It stands in the second slot with the first still empty, and that is
    // enough to start.
    EXPECT_EQ(Budget(), "2/12");
    Tap("StartBtn");
    ASSERT_TRUE(Shows("ModeChooseMenu"));
    // The screens each have a button called BackBtn, so the full path says which one is meant.
    Tap("ModeChooseMenu/Panel/Top/BackBtn");
    Tap("ChooseLevelBtn");
    Tap("LevelChooseMenu/Panel/Top/BackBtn");
    Tap("TruckSlot1");
    Tap("TruckChooseMenu/Panel/Top/BackBtn");
    EXPECT_EQ(Budget(), "2/12") << "leaving the truck choice changes nothing";
    Tap("SinglePlayerMenu/Panel/Top/BackBtn");
    EXPECT_FALSE(Shows("SinglePlayerMenu"));
    EXPECT_TRUE(CanTap("FreeGameBtn"));

    // Escape leaves them too, one at a time.
    Tap("FreeGameBtn");
    Tap("TruckSlot1");
    PressKey("escape");
    EXPECT_TRUE(Shows("SinglePlayerMenu"));
    EXPECT_FALSE(Shows("TruckChooseMenu"));
    PressKey("escape");
    EXPECT_FALSE(Shows("SinglePlayerMenu"));
}

TEST_F(SinglePlayer, ASavedGameContinuesWithItsTrucksAndANewOneIsConfirmedAndKeepsTheBestResult) {
    ReachMainMenuReadyToPlay();
    PlayTheProvingGroundOnce();
    // This reference is kept while the map is loaded again, and the checks at the end read the new
    // game's state through it.
    SinglePlayerConfiguration& level = Proving();
    ASSERT_FALSE(level.SingleState().IsNew());
    level.SingleState().SetBestBalancePoints(6);  // As if it had been finished before.

    Tap("FreeGameBtn");
    EXPECT_TRUE(Shows("SinglePlayerMenu"));
    // "Finished" goes with the best result set above, "casual" with the mode in which the map was
    // played.
    EXPECT_TRUE(SeesText("Finished, casual"));
    Tap("TruckSlot1");
    EXPECT_TRUE(SeesText("stay as they are")) << "the saved game's trucks cannot be changed";
    EXPECT_FALSE(Shows("TruckChooseMenu"));
    Tap("OkButton");
    RunSeconds(1.0);

    // Turns continuing off. From here the slots open again, and the start button asks about a new
    // game.
    Tap("ContinueBtn");
    Tap("TruckSlot3");
    // Takes the zil130 out of the line-up, which the list of trucks at the end shows.
    Tap("EmptyTruck");
    Tap("StartBtn");
    EXPECT_TRUE(SeesText("Start a new game on this map?\nYour saved game here will be lost."));
    Tap("OkButton");
    WaitUntil("the modes are offered", [] { return Shows("ModeChooseMenu"); });
    Tap("Hard/PlayBtn");
    WaitForScene("game_proving");
    EXPECT_TRUE(level.SingleState().IsHardcore());
    // A new game replaces the mode and the play time but must leave the best result alone.
    EXPECT_EQ(level.SingleState().BestBalancePoints(), 6);
    EXPECT_LT(level.SingleState().Time(), 30.0f) << "the play time starts again";
    WaitUntil("the trucks stand", [] { return static_cast<bool>(TrucksManager::Instance()->ActiveTruck()); });
    // The emptied third slot leaves no gap: the kraz255 of the fourth slot follows directly on
    // that of the second.
    EXPECT_EQ(DrivenTruckNames(), (std::vector<std::string>{"uaz469", "kraz255", "kraz255"}));
}

/// The forestry machines stand in the catalogue with their cards, and one chosen for a slot is driven off on the map.
TEST_F(SinglePlayer, TheLoaderTheForwarderAndTheSkidderCanBeChosenAndDriven) {
    ReachMainMenuReadyToPlay();
    Tap("FreeGameBtn");
    ChooseTheProvingGround();
    Tap("TruckSlot2");
    ASSERT_TRUE(Shows("TruckChooseMenu"));
    for (const char* shown : {"Badger L4 loader", "Elk F8 forwarder", "Lynx S4 skidder"}) {
        EXPECT_TRUE(SeesText(shown)) << shown;
    }
    // Down the list with the arrow keys, which scroll it, to the forwarder's card.
    for (int step = 0; step < 12 && Selected() != "elk_f8"; ++step) {
        // ArrowTo would give up after eight presses; this loop allows twelve.
        PressKey("down");
    }
    ASSERT_EQ(Selected(), "elk_f8");
    Screenshot("truck-choose-forestry");
    Press("return");
    // The sum stays 1 + 4 + 2 + 4, with the forwarder's 4 in the place of the kraz255.
    EXPECT_EQ(Budget(), "11/12") << "the forwarder costs as much as the six-wheeler that it replaces";
    Tap("StartBtn");
    Tap("Casual/PlayBtn");
    WaitForScene("game_proving");
    WaitUntil("the trucks stand", [] { return static_cast<bool>(TrucksManager::Instance()->ActiveTruck()); });
    EXPECT_EQ(DrivenTruckNames(), (std::vector<std::string>{"uaz469", "elk_f8", "zil130", "kraz255"}));

    auto& control = *Korvane::Physics::Trucks::TruckControl::Instance();
    const auto& forwarder = *TrucksManager::Instance()->ActiveTruck();
    // The active truck need not be the first in the list: here it is the second, the one just
    // chosen.
    ASSERT_EQ(forwarder.Owner().Name(), "elk_f8");
    RunSeconds(1.0);
    PressKey("e");
    WaitUntil("the engine runs", [&] { return control.IsEngineStarted(); });
    PressKey("space");
    const Vec3 start = forwarder.Owner().Position();
    HoldKey("w", 4.0);
    EXPECT_GT(glm::length(forwarder.Owner().Position() - start), 3.0f);
}

TEST_F(SinglePlayer, AStoredMapThatTheTableLacksFallsBackToTheFirst) {
    ReachMainMenuReadyToPlay();
    // Stored before the screen is opened, since it is the opening that replaces an unknown name.
    SinglePlayerState::Instance().SetCurrentName("level_gone");
    Tap("FreeGameBtn");
    // The stored name itself is mended, not only the text on the screen.
    EXPECT_EQ(SinglePlayerState::Instance().CurrentName(), "level_plains");
    EXPECT_TRUE(SeesText("The Plains"));
    EXPECT_EQ(Budget(), "3/5");
}

// Each list is left by its back button, so the next one opens from the same single-player screen.
// The untouched line-up costs 3 of 5 points, so the start button leads straight to the modes.
TEST_F(SinglePlayer, EveryScreenOfTheChoiceIsPhotographed) {
    ReachMainMenuReadyToPlay();
    Tap("FreeGameBtn");
    PhotographAtEveryShape("single-player");
    Tap("ChooseLevelBtn");
    PhotographAtEveryShape("level-choose");
    Tap("LevelChooseMenu/Panel/Top/BackBtn");
    Tap("TruckSlot1");
    PhotographAtEveryShape("truck-choose");
    Tap("TruckChooseMenu/Panel/Top/BackBtn");
    Tap("StartBtn");
    PhotographAtEveryShape("mode-choose");
}

}  // namespace
}  // namespace Testing
