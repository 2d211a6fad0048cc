/*
 * Checks that achievement values are clamped, completed and stored, and that level flags, lumber
 * mills, meadows and peaks survive a save. Objects are built from JSON text through
 * Engine::ReadSaved, the same reader for a single achievement and for the level stats. The storage
 * tests call OnBeforeSave on one object to fill a local JsonSaveKeys, then OnAfterLoad on a second
 * one, so the values seen there came through the stored keys. Key names and record texts are
 * written out in full, so a renamed key or field shows up here.
 */
#include "progress/achievements.h"

#include <gmock/gmock.h>

#include "framework/services/save/json_save_keys.h"

namespace Korvane::Achievements {
namespace {

using Vek::Services::JsonSaveKeys;

// The doubled braces are fmt's escape for literal ones; only the two single pairs take arguments.
// The type goes in as its integer value, so the enumerators' numbers matter to any data that is
// read this way.
AchievementData Achievement(AchievementType type, float capacity) {
    AchievementData data;
    Engine::ReadSaved(fmt::format(R"({{"achievementType": {}, "capacity": {}}})", static_cast<int>(type), capacity),
                      data);
    return data;
}

TEST(Achievements, TheValueStaysInItsRangeAndCompletesOnce) {
    AchievementData driver = Achievement(AchievementType::DRIVER, 3.0f);
    int completions = 0;
    // Comparing addresses shows that listeners receive the achievement itself and not a copy. The
    // lambda holds references to two locals, so it must not be called after this test's scope
    // ends.
    driver.OnAchievementCompleted.Add([&](AchievementData& done) {
        EXPECT_EQ(&done, &driver);
        ++completions;
    });
    driver.SetValue(-2.0f);
    EXPECT_EQ(driver.Value(), 0.0f);
    driver.SetValue(1.5f);
    // Progress is the share of the capacity: 1.5 of 3.0 gives 0.5.
    EXPECT_FLOAT_EQ(driver.Progress(), 0.5f);
    EXPECT_FALSE(driver.IsCompleted());
    // 7 is cut to the capacity of 3, and reaching the capacity is what completes the achievement.
    driver.SetValue(7.0f);
    EXPECT_EQ(driver.Value(), 3.0f);
    EXPECT_TRUE(driver.IsCompleted());
    // Setting the full value once more raises no second event, so repeated updates at the cap are
    // harmless to listeners that count.
    driver.SetValue(3.0f);
    EXPECT_EQ(completions, 1);
    driver.Complete();
    EXPECT_EQ(completions, 2) << "completing by hand raises it again";
    // After Release the listener is no longer reached, even by Complete, which raised the event a
    // moment ago.
    driver.Release();
    driver.Complete();
    EXPECT_EQ(completions, 2);
}

TEST(Achievements, EachIsStoredUnderItsNameAndAMissingKeyKeepsWhatIsInMemory) {
    EXPECT_EQ(SaveKeyOf(AchievementType::LEVEL_SIM_COAST), "LEVEL_SIM_COAST");
    EXPECT_EQ(SaveKeyOf(AchievementType::CHALLENGE_DLC3_02), "CHALLENGE_DLC3_02");
    // Data names the type by number, so adding an enumerator ahead of this one would shift it and
    // change what existing numbers mean.
    EXPECT_EQ(static_cast<int>(AchievementType::BEAUTIFUL_TAN), 55);

    JsonSaveKeys store;
    AchievementData fresh = Achievement(AchievementType::DAVID, 1.0f);
    fresh.OnBeforeSave(store);
    EXPECT_EQ(store.GetString("DAVID"), R"({"value":0.0,"isCompleted":false})") << "a new record is written at once";

    // Loading from a store without a DIVER key must neither reset the 4 nor clear the dirty mark,
    // or the next save would lose the progress.
    AchievementData diver = Achievement(AchievementType::DIVER, 10.0f);
    diver.SetValue(4.0f);
    diver.OnAfterLoad(store);  // Nothing stored for it.
    EXPECT_EQ(diver.Value(), 4.0f);
    EXPECT_TRUE(diver.State().IsDirty());
    diver.OnBeforeSave(store);
    // A second object with the same type reads the same key. It ends up clean because its state
    // now equals what is stored.
    AchievementData loaded = Achievement(AchievementType::DIVER, 10.0f);
    loaded.OnAfterLoad(store);
    EXPECT_EQ(loaded.Value(), 4.0f);
    EXPECT_FALSE(loaded.State().IsDirty());
    store.SetString("DIVER", "");
    loaded.SetValue(6.0f);
    loaded.OnAfterLoad(store);
    EXPECT_EQ(loaded.Value(), 6.0f) << "an empty text reads as nothing";
}

AchievementsStats Stats(const std::string& json) {
    AchievementsStats stats;
    Engine::ReadSaved(json, stats);
    return stats;
}

// The mills give only their index, so their three flags start from the defaults, which the
// expectations below show to be true.
const std::string oneLevel = R"({"levelsAchievementStats": [{"levelName": "level_coast",
    "lumberMills": [{"objectiveIndex": 0}, {"objectiveIndex": 1}]}]})";

TEST(Achievements, LevelFlagsAndTheirMillsGoUnderTheirOwnKeysAndAMillsOwnKeyWins) {
    AchievementsStats stats = Stats(oneLevel);
    EXPECT_EQ(stats.GetStats("level_hill"), nullptr);
    EXPECT_EQ(stats.GetStats("Level_coast"), nullptr) << "names are exact";
    // GetStats returns null for an unknown name, so dereferencing it relies on oneLevel containing
    // level_coast. The reference lets the changes below reach the object that is saved.
    AchievementsStats::LevelAchievementStats& coast = *stats.GetStats("level_coast");
    EXPECT_TRUE(coast.IsAllWatchpointReachedWithUazRoof());
    coast.SetIsNavigationMapOpened(true);
    // Only mill 1 is changed; mill 0 keeps its defaults and serves as the comparison after
    // loading.
    coast.LumberMills()[1].SetIsB130Only(false);

    JsonSaveKeys store;
    stats.OnBeforeSave(store);
    EXPECT_TRUE(store.HasKey("achievements_stats_level_coast"));
    // The key joins the mill's objective index and the level's name, so mills of different levels
    // do not collide.
    EXPECT_EQ(store.GetString("achievements_lumber_mill_data_1_level_coast"),
              R"({"objectiveIndex":1,"isLongLogsOnly":true,"isShortLogsOnly":true,"isB130Only":false})");
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(store.GetInt("ach_stats_meadows", -1), 0) << "written even when 0";
    EXPECT_EQ(store.GetInt("ach_stats_volcano_peeks", -1), 0);

    // The mill's own key holds a later state than the copy inside the level's entry.
    store.SetString("achievements_lumber_mill_data_1_level_coast",
                    R"({"objectiveIndex":1,"isLongLogsOnly":false,"isShortLogsOnly":true,"isB130Only":true})");
    // The level's entry still says long logs true and B130 false for mill 1, while its own key now
    // says the opposite, so the flags show which source won.
    AchievementsStats loaded = Stats(oneLevel);
    loaded.OnAfterLoad(store);
    const auto& mills = loaded.GetStats("level_coast")->LumberMills();
    EXPECT_TRUE(loaded.GetStats("level_coast")->IsNavigationMapOpened());
    EXPECT_FALSE(mills[1].IsLongLogsOnly());
    EXPECT_TRUE(mills[1].IsB130Only());
    EXPECT_TRUE(mills[0].IsB130Only());

    // Without mill keys, the copies in the entry serve.
    store.DeleteKey("achievements_lumber_mill_data_1_level_coast");
    store.DeleteKey("achievements_lumber_mill_data_0_level_coast");
    AchievementsStats embedded = Stats(oneLevel);
    embedded.OnAfterLoad(store);
    EXPECT_FALSE(embedded.GetStats("level_coast")->LumberMills()[1].IsB130Only());

    // Reset reaches down into the mills: B130 goes from the loaded false back to true, and the
    // mill is dirty so that the next save writes it.
    embedded.GetStats("level_coast")->Reset();
    EXPECT_FALSE(embedded.GetStats("level_coast")->IsNavigationMapOpened());
    EXPECT_TRUE(embedded.GetStats("level_coast")->LumberMills()[1].IsB130Only());
    EXPECT_TRUE(embedded.GetStats("level_coast")->LumberMills()[1].IsDirty());
}

TEST(Achievements, MeadowsAndPeaksAreBitsThatOnlyGrow) {
    AchievementsStats stats;
    // One peak is not enough, but two different ones are, whichever they are: First and Third pass
    // without Second.
    stats.SetVolcanoPeekVisited(AchievementsStats::VolcanoPeek::Second);
    EXPECT_FALSE(stats.IsTwoPeeksVisited());
    AchievementsStats other;
    other.SetVolcanoPeekVisited(AchievementsStats::VolcanoPeek::First);
    other.SetVolcanoPeekVisited(AchievementsStats::VolcanoPeek::Third);
    EXPECT_TRUE(other.IsTwoPeeksVisited());
    stats.SetMeadowVisited(AchievementsStats::First);
    EXPECT_FALSE(stats.IsAllMeadowsVisited());
    // The second meadow is added to the first. Were the value replaced instead, the check for all
    // meadows would fail.
    stats.SetMeadowVisited(AchievementsStats::Second);
    EXPECT_TRUE(stats.IsAllMeadowsVisited());

    JsonSaveKeys store;
    stats.OnBeforeSave(store);
    AchievementsStats loaded;
    loaded.OnAfterLoad(store);
    EXPECT_TRUE(loaded.IsAllMeadowsVisited());
    EXPECT_TRUE(loaded.IsVolcanoPeekVisited(AchievementsStats::VolcanoPeek::Second));
}

}  // namespace
}  // namespace Korvane::Achievements
