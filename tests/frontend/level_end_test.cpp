/*
 * Finishes a single-player map in casual and in hard mode and checks what the finish shows, what
 * it records and where the player goes next. The fixture goes through the real menus to the
 * proving ground, and the map is then finished by completing its main objective directly. The
 * records depend on what was stored before: a first finish earns a log point, and a later one only
 * competes with the best line-up. In between, the rule for a new best is checked on its own with
 * plain numbers.
 */
#include "frontend/front_end.h"
#include "frontend/level_end/level_statistics.h"
#include "frontend/main_menu/rate_me_tools.h"
#include "interface/hud/game_hud.h"
#include "levels/core/level_manager.h"
#include "levels/core/levels_manager.h"
#include "trucks/control/truck_control.h"

namespace Testing {
namespace {

using namespace Engine;
using Korvane::Gui::GameHud;
using Korvane::Level::LevelManager;
using Korvane::Level::SinglePlayerConfiguration;
using Korvane::Level::SinglePlayerState;

class LevelEnd : public FrontEnd {
protected:
    static SinglePlayerConfiguration& Running() {
        // The cast is unchecked and holds because these tests start their maps from the
        // single-player menu.
        return static_cast<SinglePlayerConfiguration&>(LevelManager::Instance()->Configuration());
    }

    /// From the main menu onto the proving ground with the default trucks (11 points), in the mode asked for.
    void StartProvingGround(const char* mode) {
        // The tutorial has to be seen first, since the play buttons wait for it on a fresh
        // profile.
        ReachMainMenuReadyToPlay();
        Tap("FreeGameBtn");
        Tap("ChooseLevelBtn");
        Tap("LevelChooseMenu/Panel/List/Viewport/Content/game_proving");
        Tap("StartBtn");
        // The mode is given as the path of its play button, for example "Hard/PlayBtn".
        Tap(mode);
        WaitForScene("game_proving");
        // The HUD may not exist yet while the scene starts, so its instance is checked before it
        // is asked whether it shows.
        WaitUntil("the level runs", [] { return GameHud::Instance() && GameHud::Instance()->IsShow(); });
    }

    /// What the sawmill's deliveries would do: every main objective done.
    static void FinishTheMap() { Running().MainObjectives().GetObjective(0).Complete(); }
};

TEST_F(LevelEnd, AFirstCasualFinishEarnsALogPointKeepsTheLineUpAsBestAndDrivesOn) {
    StartProvingGround("Casual/PlayBtn");
    RunSeconds(2.0);
    FinishTheMap();
    WaitUntil("the map is finished", [] { return Shows("SinglePlayerCompleteMenu"); });
    RunSeconds(0.3);
    EXPECT_FALSE(GameHud::Instance()->IsShow());
    // The handbrake goes on with the finish, while the controls are hidden behind the menu.
    EXPECT_TRUE(Korvane::Physics::Trucks::TruckControl::Instance()->IsHanbrakeEnabled());
    EXPECT_TRUE(SeesText("Finished in casual mode"));
    EXPECT_TRUE(SeesText("Trucks: 4 of 4"));
    EXPECT_FALSE(SeesText("Watchpoints")) << "the map has none, so the line hides";
    EXPECT_TRUE(SeesText("Garages open: 1 of 2")) << "the yard's garage is open from the start";
    EXPECT_FALSE(SeesText("Best so far")) << "nothing was finished before";
    EXPECT_EQ(SinglePlayerState::Instance().LogPoints(), 1);
    // The default trucks cost 11 points, and with no earlier result any finish becomes the best.
    EXPECT_EQ(Running().SingleState().BestBalancePoints(), 11);
    EXPECT_FALSE(Running().SingleState().IsBestHardcore());
    PhotographAtEveryShape("single-player-complete");

    RunSeconds(0.5);
    // This key chooses to drive on, but the rating menu comes first, and the HUD returns only
    // after it has been answered.
    PressKey("x");
    WaitUntil("the rating is asked for", [] { return Shows("RateMeMenu"); });
    EXPECT_FALSE(GameHud::Instance()->IsShow()) << "driving on waits for the answer";
    RunSeconds(1.5);
    PhotographAtEveryShape("rate-me");
    // This key declines. The refusal is counted, and the rating is not offered again in this run.
    PressKey("q");
    RunSeconds(1.0);
    EXPECT_FALSE(Shows("RateMeMenu"));
    EXPECT_EQ(Korvane::Gui::RateMeTools::RejectCount(), 1);
    EXPECT_FALSE(Korvane::Gui::RateMeTools::IsCanShowRateMe()) << "it was asked in this run already";
    EXPECT_TRUE(GameHud::Instance()->IsShow()) << "the player drives on in the finished map";
}

TEST_F(LevelEnd, TheBestLineUpIsTheCheapestOfItsModeAndAnyHardResultBeatsACasualOne) {
    using Korvane::Gui::IsNewBest;
    struct Case {
        int points;
        bool isHard;
        int best;
        bool isBestHard;
        bool isNewBest;
    };
    // A best of 0 means no result yet, so 4 is a new best. Within a mode fewer points win: 3 beats
    // 4, and 7 does not beat 6. Across modes the points do not matter: a hard 6 replaces a casual
    // 4, and a casual 1 cannot replace a hard 6.
    for (const Case& c : {Case{4, false, 0, false, true}, Case{6, false, 4, false, false},
                          Case{3, false, 4, false, true}, Case{6, true, 4, false, true}, Case{7, true, 6, true, false},
                          Case{5, true, 6, true, true}, Case{1, false, 6, true, false}}) {
        EXPECT_EQ(IsNewBest(c.points, c.isHard, c.best, c.isBestHard), c.isNewBest)
            << c.points << (c.isHard ? " hard" : " casual") << " against " << c.best << (c.isBestHard ? " hard" : "");
    }
}

TEST_F(LevelEnd, TheMainMenuButtonLeavesAHardFinishAsTheBestAndTheCardShowsItsStarsInRed) {
    StartProvingGround("Hard/PlayBtn");
    // Stored before the map is finished, because the finish is compared with it. It also makes
    // this a repeated finish, which is why no log point is earned below.
    Running().SingleState().SetBestBalancePoints(4);  // A cheaper casual finish from before.
    FinishTheMap();
    WaitUntil("the map is finished", [] { return Shows("SinglePlayerCompleteMenu"); });
    RunSeconds(0.3);
    EXPECT_TRUE(SeesText("Best so far"));
    EXPECT_EQ(SinglePlayerState::Instance().LogPoints(), 0) << "only a first finish earns a log point";
    // The hard 11 replaces the casual 4 although it costs more.
    EXPECT_EQ(Running().SingleState().BestBalancePoints(), 11);
    EXPECT_TRUE(Running().SingleState().IsBestHardcore());
    Tap("SinglePlayerCompleteMenu/Panel/Buttons/MainMenuBtn");
    // Waits only for the complete menu to go, because the rating menu may or may not follow; the
    // branch below answers it if it does.
    WaitUntil("the rating is asked for, or not", [] { return !Shows("SinglePlayerCompleteMenu"); });
    if (Shows("RateMeMenu")) {
        Tap("NotNowBtn");
    }
    WaitForMainMenu();
    Tap("FreeGameBtn");
    EXPECT_TRUE(SeesText("Finished, hard"));
    EXPECT_TRUE(SeesText("- Finished, hard")) << "the goal list gives the state of the main task";
    EXPECT_FALSE(SeesText("- Not finished yet"));
    // The full path is needed because the map's name also appears in the list where a level is
    // chosen.
    const auto stars =
        Scenes::FindObject("SinglePlayerMenu/Panel/Body/Levels/List/Viewport/Content/game_proving/Info/Stars");
    ASSERT_NE(stars, nullptr);
    // One star for each point of the best line-up: 11 from the hard finish, not the 4 stored
    // before.
    EXPECT_EQ(stars->Children().size(), 11u);
    PhotographAtEveryShape("single-player-finished");
}

}  // namespace
}  // namespace Testing
