/*
 * Checks the table of levels and the profile record against the save store of a launched game.
 * Stored progress has to be written before the LevelsManager is spawned, because the levels are
 * expected to hold it at once. The profile is checked across a relaunch, which shows that its
 * values come back from the store.
 */
#include "framework/services/services_manager.h"
#include "levels/core/levels_manager.h"
#include "play/player/player.h"

namespace Korvane::Level {
namespace {

using Vek::Services::ServicesManager;

struct LevelTables : Testing::Player {
    static Vek::Services::ICloudSaveService& Store() { return ServicesManager::Instance()->CloudSave(); }
};

TEST_F(LevelTables, TheTableFindsLevelsByExactNameAndHoldsTheirStoredProgressAtOnce) {
    Launch("game_proving");
    Store().SetString("SingleState_game_proving", R"({"time":12.5,"numTimesRescued":2})");
    // The same level is listed twice, and the lookup must give the first entry.
    Spawn(R"({"LevelsManager": {"levels": ["levels/assets/game_proving", "levels/assets/game_proving"]}})");
    const LevelsManager& table = *LevelsManager::Instance();
    SinglePlayerConfiguration* level = table.Level("game_proving");
    ASSERT_EQ(level, table.Levels().front().get());
    EXPECT_EQ(level->Status().Time(), 12.5f);
    EXPECT_EQ(level->SingleState().NumTimesRescued(), 2);
    EXPECT_EQ(table.Level(""), nullptr);
    EXPECT_EQ(table.Level("Game_proving"), nullptr);
    EXPECT_EQ(table.Challenge("game_proving"), nullptr);
}

TEST_F(LevelTables, TheProfileRecordIsWrittenOnlyAfterAChange) {
    Launch("game_proving");
    SinglePlayerState& profile = SinglePlayerState::Instance();
    EXPECT_EQ(profile.LogPoints(), 0);
    EXPECT_EQ(profile.CurrentName(), "");
    Store().Save();
    // Reading the profile creates no record, so a save without a change leaves the key absent.
    EXPECT_FALSE(Store().HasKey(SinglePlayerState::key));

    profile.SetLogPoints(3);
    profile.SetCurrentName("game_proving");
    Relaunch("game_proving");
    EXPECT_EQ(SinglePlayerState::Instance().LogPoints(), 3);
    EXPECT_EQ(SinglePlayerState::Instance().CurrentName(), "game_proving");
}

}  // namespace
}  // namespace Korvane::Level
