/*
 * Follows achievements from their records to the screens that show them: the main menu's list, the
 * pause menu's list and the choice between device and cloud progress. The main menu and a running
 * level hold their records in separate managers, and a test must complete an achievement in the
 * one that belongs to the current scene. The conflict test builds two different saves, relaunches
 * the game and checks that the chosen one replaces the other in the lists.
 */
#include "engine/platform/build_settings.h"
#include "engine/platform/platform.h"
#include "engine/platform/services/game_services.h"
#include "framework/services/save/json_save_keys.h"
#include "framework/services/services_manager.h"
#include "frontend/front_end.h"
#include "levels/core/levels_manager.h"
#include "progress/achievements_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using Korvane::Achievements::AchievementsManager;
using Korvane::Achievements::AchievementType;
using Korvane::Achievements::MainMenuAchievementsManager;
using Korvane::Level::LevelsManager;
using Vek::Services::ServicesManager;

class AchievementScreens : public FrontEnd {
protected:
    static Vek::Services::ICloudSaveService& Progress() { return ServicesManager::Instance()->CloudSave(); }
    static std::string CompletedState() { return R"({"value":1,"isCompleted":true})"; }

    /// The progress of another device, as it reaches the cloud: three achievements, no finished map.
    static void PutInCloud() {
        // Two layers: the inner keys hold the progress itself, and the outer body carries them as
        // one object under "CloudData", which is then committed as bytes under the product's name.
        Vek::Services::JsonSaveKeys progress;
        for (const AchievementType kind :
             {AchievementType::DRIVER, AchievementType::LUMBERJACK, AchievementType::FARMER}) {
            progress.SetString(Korvane::Achievements::SaveKeyOf(kind), CompletedState());
        }
        progress.SetBool("TutorialStarted", true);  // That device's player has seen the tutorial too.
        Vek::Services::JsonSaveKeys body;
        body.SetObject("CloudData", progress);
        GameServices::CommitFromOtherDevice(std::string(BuildSettings::productName), AsBytes(body.ToJson()), true);
    }
};

TEST_F(AchievementScreens, TheMainMenuListsEveryAchievementAndCountsTheEarnedOnes) {
    ReachMainMenu();
    Tap("AchievementsBtn");
    ASSERT_TRUE(Shows("AchievementsMenu"));
    // A fresh profile has earned nothing, so the count starts at zero.
    EXPECT_TRUE(SeesText("0 of 58 unlocked"));
    EXPECT_TRUE(SeesText("Lumberjack"));
    PhotographAtEveryShape("achievements");
    PressKey("escape");
    EXPECT_FALSE(Shows("AchievementsMenu"));
    RunSeconds(0.4);
    PressKey("t");
    RunSeconds(0.4);
    EXPECT_TRUE(Shows("AchievementsMenu")) << "its key opens it too";
}

TEST_F(AchievementScreens, EveryMapOfTheMainMenuKeepsItsOwnAchievementFlags) {
    ReachMainMenu();
    const auto stats = Assets::Load<Korvane::Achievements::AchievementsStats>("achievements/stats");
    // Without this check an empty list would let the loop below pass without testing a single map.
    ASSERT_FALSE(LevelsManager::Instance()->Levels().empty());
    // The flags are looked up by scene name, so a map that is added or renamed needs a matching
    // entry in the stats asset, or the lookup gives null.
    for (const auto& level : LevelsManager::Instance()->Levels()) {
        EXPECT_NE(stats->GetStats(level->SceneName()), nullptr) << level->SceneName();
    }
    EXPECT_EQ(stats->GetStats("level_plains")->LumberMills().size(), 2u) << "a mill for each of its two deliveries";
}

TEST_F(AchievementScreens, ThePauseMenuShowsTheLevelsOwnRecords) {
    ReachMainMenu();
    Tap("ProvingBtn");
    WaitForScene("game_proving");
    ASSERT_TRUE(AchievementsManager::Instance());
    ASSERT_FALSE(MainMenuAchievementsManager::Instance()) << "the main menu's records are gone with its scene";
    // Completed directly in the level's manager, which is the one the pause menu's list counts
    // from; no crash has to be driven.
    AchievementsManager::Instance()->Find(AchievementType::STUDENT_DRIVER)->Complete();  // A heavy crash just now.
    RunSeconds(1.0);
    Tap("PauseBtn");
    Tap("AchievementsBtn");
    ASSERT_TRUE(Shows("AchievementsMenu"));
    EXPECT_TRUE(SeesText("1 of 58 unlocked"));
    // The full path picks this menu's own back button, as other menus have a BackBtn too.
    Tap("AchievementsMenu/Panel/Top/BackBtn");
    EXPECT_TRUE(Shows("GameMenu"));
    // Going back returns to the pause menu, and the time scale must still be zero there.
    EXPECT_TRUE(IsPaused()) << "the pause menu still holds the game";
}

TEST_F(AchievementScreens, AForcedCloudConflictShowsBothSidesAndTheChosenOneReachesTheListsOfMapsAndAchievements) {
    // Sign-in has to fail before the launch inside the next call, so that this device builds up
    // its own progress apart from the cloud. It works again only once both sides have been
    // written.
    Platform::FaultOf(Platform::Service::SignIn).fails = true;
    ReachMainMenuReadyToPlay();
    // On this device: one finished map and one achievement.
    LevelsManager::Instance()->Level("game_proving")->SingleState().SetBestBalancePoints(5);
    MainMenuAchievementsManager::Instance()->Achievements().front()->Complete();
    Progress().Save();
    PutInCloud();
    Platform::FaultOf(Platform::Service::SignIn).fails = false;
    Tap("SettingsBtn");
    Tap("CloudSync");
    Tap("OkBtn");
    RunSeconds(1.0);

    // Synchronising was switched on in the settings above; the conflict is put to the player on
    // the next start.
    Relaunch();
    WaitForScene("MainMenu");
    WaitUntil("the conflict is put to the player", [] { return Shows("CloudConflictMenu"); });
    RunSeconds(0.5);
    // The device's side has one achievement and one map, the cloud's has three achievements and no
    // map. The differing numbers tell which save each text came from.
    EXPECT_TRUE(SeesText("Achievements: 1\nMaps finished: 1\nChallenges finished: 0"));
    EXPECT_TRUE(SeesText("Achievements: 3\nMaps finished: 0\nChallenges finished: 0"));
    EXPECT_FALSE(CanTap("ConfirmBtn")) << "nothing is kept before a side is chosen";
    PhotographAtEveryShape("cloud-conflict");

    // Keeping before choosing does nothing. A tap chooses this device's side, then the keys choose the cloud's and
    // keep it.
    PressKey("x");
    RunSeconds(0.5);
    EXPECT_TRUE(Shows("CloudConflictMenu"));
    Tap("Left");
    EXPECT_TRUE(CanTap("ConfirmBtn"));
    // The choice moves to the cloud's side without a moment in which nothing is chosen, so the
    // confirm button stays usable.
    PressKey("e");
    RunSeconds(0.2);
    EXPECT_TRUE(CanTap("ConfirmBtn"));
    PressKey("x");
    WaitUntil("the cloud's progress loads", [] { return CanTap("ProvingBtn"); });
    RunSeconds(1.0);
    EXPECT_FALSE(Shows("CloudConflictMenu"));
    Tap("FreeGameBtn");
    // The device had finished this map, so the text shows that the list of maps was rebuilt from
    // the cloud's save.
    EXPECT_TRUE(SeesText("Not finished yet"));
    EXPECT_FALSE(SeesText("Finished, casual"));
    Tap("SinglePlayerMenu/Panel/Top/BackBtn");
    Tap("AchievementsBtn");
    // The cloud's three, not the single one this device had earned.
    EXPECT_TRUE(SeesText("3 of 58 unlocked"));
}

}  // namespace
}  // namespace Testing
