/*
 * Checks how saved level state behaves when it is written, loaded and reset, without launching a
 * level. States and truck sets are read from JSON or changed through their setters, then compared
 * by value, by saved text and by the dirty flag that tells whether there is something to save. A
 * reset clears what belongs to the run and keeps what outlives it.
 */
#include "framework/services/save/json_save_keys.h"
#include "levels/core/level_configuration.h"
#include "support/engine_test.h"

namespace Korvane::Level {
namespace {

// The fuel share 0.3333333 is 33.33333 percent and goes up at the third decimal to 33.334, whose
// nearest single-precision value is the long number in the text. Read back as a share it is
// 0.33334. A full 1.0 stays exactly 100.
TEST(TruckState, FractionsAreStoredAsPercentagesRoundedUpInSinglePrecision) {
    const TruckState third("zil130", 0.3333333f, 1.0f, false, false, false, {}, {}, {}, {}, false, false, 0.0f);
    const std::string saved = Engine::WriteSaved(third);
    EXPECT_THAT(saved, testing::HasSubstr(R"("fuel":33.33399963378906,"damage":100.0)"));
    EXPECT_EQ(third.FuelPercent(), 0.33334f);
    EXPECT_EQ(third.DamagePercent(), 1.0f);
}

TEST(Trucks, AResetKeepsTheModelOfEachSlotAndDropsTrucksAddedInPlay) {
    Vek::Services::JsonSaveKeys store;
    Trucks trucks;
    Engine::ReadSaved(
        R"({"configuration":{"saveKey":"t","trucks":[{"name":"zil130","fuel":100,"position":{"x":5,"y":0,"z":1}},{"name":""}]}})",
        trucks);
    store.SetString(
        "t",
        R"({"trucks":[{"name":"kraz255","fuel":12,"position":{"x":40,"y":0,"z":0}},{"name":""},{"name":"uaz469"}]})");
    // The store has three slots against two configured, so the third is added, and the unnamed one
    // counts as a slot but not as a truck. Loading leaves the set clean.
    trucks.OnAfterLoad(store);
    EXPECT_EQ(trucks.TrucksCount(), 3);
    EXPECT_EQ(trucks.GetNotEmpty().size(), 2u);
    EXPECT_FALSE(trucks.IsDirty());

    trucks.Reset();
    ASSERT_EQ(trucks.TrucksCount(), 2);
    // The model comes from the store, while the fuel of 100 percent and the position come from the
    // configuration.
    EXPECT_EQ(trucks.Get(0).Name(), "kraz255");
    EXPECT_EQ(trucks.Get(0).FuelPercent(), 1.0f);
    EXPECT_EQ(trucks.Get(0).Position(), Engine::Vec3(5, 0, 1));
    EXPECT_TRUE(trucks.IsDirty());
}

TEST(LevelState, OnlyTheStatisticsAreDirtyWhenWrittenWithTheSameValue) {
    SinglePlayerConfiguration::State state;
    state.SetIsHardcore(false);
    EXPECT_FALSE(state.IsDirty());
    state.SetTime(0.0f);
    EXPECT_TRUE(state.IsDirty());

    state = {};
    state.SetTime(12.5f);
    // A time of 12.5 is left alone, but zero is raised to 0.0001, so that the state no longer
    // reads as new.
    state.SetNotNew();
    EXPECT_EQ(state.Time(), 12.5f);
    state.SetTime(0.0f);
    state.SetNotNew();
    EXPECT_EQ(state.Time(), 0.0001f);
    EXPECT_FALSE(state.IsNew());
}

TEST(LevelState, AResetKeepsTheModeTheBestResultsAndTheStars) {
    SinglePlayerConfiguration::State single;
    single.SetIsHardcore(true);
    single.SetNumTimesRescued(3);
    single.SetBestBalancePoints(7);
    single.Reset();
    EXPECT_TRUE(single.IsHardcore());
    EXPECT_EQ(single.NumTimesRescued(), 0);
    EXPECT_EQ(single.BestBalancePoints(), 7);

    ChallengeConfiguration::State challenge;
    challenge.SetCompletedBonusObjectives({true, false});
    challenge.ResetDirty();
    challenge.SetCompletedBonusObjectives({true, false});
    EXPECT_FALSE(challenge.IsDirty());
    challenge.SetDayTime(14.0f);
    challenge.AddIndexToCompletedBonusObjectivesCurrentRun(1);
    challenge.Reset();
    EXPECT_EQ(challenge.DayTime(), ChallengeConfiguration::noDayTime);
    EXPECT_TRUE(challenge.CompletedBonusObjectivesCurrentRun().empty());
    EXPECT_EQ(challenge.CompletedBonusObjectives(), (std::vector<bool>{true, false}));
    EXPECT_EQ(Engine::WriteSaved(SinglePlayerConfiguration::State()),
              R"({"time":0.0,"fuelConsumed":0.0,"distanceTraveled":0.0,"hard":0,"bestHard":0,"numTimesRescued":0,)"
              R"("balancePoints":0,"unlockAllGarages":0,"reachAllWatchpoints":0})");
}

}  // namespace
}  // namespace Korvane::Level
