/*
 * Checks how values set on sub-objectives turn into completions, failures, events and saved
 * records. A set is read from JSON and then loaded from a store, which gives it the state that its
 * objective and sub-objective handles act on. Completing or failing a sub-objective is carried up
 * to its objective, and completing the last open objective also raises the event for the whole
 * set. The tests use no level, so they drive loading, saving and resetting themselves.
 */
#include "levels/objectives/objectives.h"

#include "framework/services/save/json_save_keys.h"
#include "support/engine_test.h"

namespace Korvane::Level {
namespace {

using ObjectiveType = LevelBonusObjectives::ObjectiveType;

/// A set read from its saved form, as content gives it, and loaded from an empty store.
struct BonusSet {
    // The configurations must be read before OnAfterLoad, which shapes the values after them.
    explicit BonusSet(std::string_view configurations) {
        Engine::ReadSaved(fmt::format(R"({{"configurations":{},"saveKey":"bonus"}})", configurations), set);
        set.OnAfterLoad(store);
    }

    /// The events in the order raised.
    void Watch() {
        // The logged number is the place within the objective, so "sub 0" can stand for the first
        // part of either objective. A reset of the set drops these subscriptions.
        set.OnSubObjectiveCompleted.Add(
            [this](BonusSubObjective sub) { events.push_back(fmt::format("sub {}", sub.Index())); });
        set.OnSubObjectiveFailed.Add(
            [this](BonusSubObjective sub) { events.push_back(fmt::format("sub failed {}", sub.Index())); });
        set.OnObjectiveCompleted.Add(
            [this](BonusObjective o) { events.push_back(fmt::format("objective {}", o.Index())); });
        set.OnObjectiveFailed.Add(
            [this](BonusObjective o) { events.push_back(fmt::format("objective failed {}", o.Index())); });
        set.OnAllObjectivesCompleted.Add([this] { events.emplace_back("all"); });
    }

    // Declared before the set, so it is ready when the constructor loads from it and outlives the
    // set.
    Vek::Services::JsonSaveKeys store;
    LevelBonusObjectives set;
    std::vector<std::string> events;
};

// The first objective needs values of 10 and 1. The second has one part with default settings,
// which completes at 1.
constexpr std::string_view twoObjectives =
    R"([{"type":21,"subObjectives":[{"completeValue":10},{"completeValue":1}]},{"type":8,"subObjectives":[{}]}])";

TEST(Objectives, AValueRaisesTheEventsOfWhatItMakesOfTheSubObjectiveAndNothingOnceItIsDone) {
    BonusSet bonus(twoObjectives);
    bonus.Watch();
    const BonusSubObjective points = bonus.set.GetSubObjective(0, 0);
    points.SetValue(5);
    EXPECT_EQ(points.Value(), 5);
    EXPECT_TRUE(bonus.set.State()->IsDirty());
    EXPECT_THAT(bonus.events, testing::IsEmpty());

    points.SetValue(10);
    EXPECT_THAT(bonus.events, testing::ElementsAre("sub 0"));
    // At 10 of 10 the part is done, so neither the lower value nor the failure changes it or
    // raises an event.
    points.SetValue(3);
    points.Fail();
    EXPECT_EQ(points.Value(), 10) << "a completed sub-objective keeps its value until a reset";

    bonus.set.GetSubObjective(0, 1).Complete();
    // Completing an objective completes its parts first, so "sub 0" comes before "objective 1",
    // and "all" comes last because objective 0 was already done.
    bonus.set.GetObjective(1).Complete();
    EXPECT_THAT(bonus.events, testing::ElementsAre("sub 0", "sub 1", "objective 0", "sub 0", "objective 1", "all"));
}

TEST(Objectives, AFailureFailsTheObjectiveEachTime) {
    BonusSet bonus(R"([{"subObjectives":[{},{}]}])");
    bonus.Watch();
    bonus.set.GetSubObjective(0, 0).Fail();
    // A value of -4 is below the default fail value of -1 and fails the part just as Fail does.
    // The objective has failed already, yet its event is raised again.
    bonus.set.GetSubObjective(0, 1).SetValue(-4);
    EXPECT_THAT(bonus.events,
                testing::ElementsAre("sub failed 0", "objective failed 0", "sub failed 1", "objective failed 0"));
}

TEST(Objectives, AnObjectiveValueStopsAtTheFirstFailedSubObjective) {
    // Complete value 3 and completed; fail value -1 and failed; in process at 2.
    const std::string subs = R"([{"completeValue":3},{"completeValue":5},{"completeValue":5}])";
    // The orders vary which part gets 3, which gets 2 and which fails. Before the failure the
    // objective's value is the sum, 3 + 2 = 5. After it the value is -1 and not 4, wherever the
    // failed part stands.
    for (const std::array<int, 3> order : {std::array{0, 1, 2}, std::array{2, 1, 0}, std::array{1, 2, 0}}) {
        BonusSet bonus(fmt::format(R"([{{"subObjectives":{}}}])", subs));
        const BonusObjective objective = bonus.set.GetObjective(0);
        bonus.set.GetSubObjective(0, order[0]).SetValue(3);
        bonus.set.GetSubObjective(0, order[1]).SetValue(2);
        EXPECT_EQ(objective.Value(), order[0] == 0 ? 5 : 3 + 2);
        bonus.set.GetSubObjective(0, order[2]).Fail();
        EXPECT_EQ(objective.Value(), -1);
    }
}

TEST(Objectives, InterpolatedValuesAreDefinedForEveryShape) {
    BonusSet bonus(
        R"([{"subObjectives":[{"completeValue":4}]},{"subObjectives":[]},{"subObjectives":[{"completeValue":0}]}])");
    const BonusSubObjective four = bonus.set.GetSubObjective(0, 0);
    // One of four gives 0.25, and a failed value of -1 is held at 0 instead of giving -0.25. A
    // complete value of 0 gives 1, with no division by zero.
    four.SetValue(1);
    EXPECT_EQ(four.InterpolatedValue(), 0.25f);
    EXPECT_EQ(bonus.set.GetObjective(0).InterpolatedValue(), 0.25f);
    four.SetValue(-1);
    EXPECT_EQ(four.InterpolatedValue(), 0.0f);
    EXPECT_EQ(bonus.set.GetObjective(1).InterpolatedValue(), 1.0f) << "no sub-objectives counts as completed";
    EXPECT_TRUE(bonus.set.GetObjective(1).IsCompleted());
    EXPECT_EQ(bonus.set.GetSubObjective(2, 0).InterpolatedValue(), 1.0f) << "open from the start";
}

TEST(Objectives, LookupsByTypeTakeTheFirstAndMissOutOfRange) {
    BonusSet bonus(R"([{"type":8,"subObjectives":[{}]},{"type":21,"subObjectives":[{}]},{"type":21}])");
    // Garages is the type of the objectives at 1 and 2, and the lower index wins. A type that is
    // not there gives -1, or a handle whose IsExist is false, so callers can ask before they use
    // it.
    EXPECT_EQ(bonus.set.GetObjectiveIndex(ObjectiveType::Garages), 1);
    EXPECT_EQ(bonus.set.GetObjectiveIndex(ObjectiveType::Night), -1);
    EXPECT_FALSE(bonus.set.GetObjective(ObjectiveType::Night).IsExist());
    EXPECT_FALSE(bonus.set.GetSubObjective(ObjectiveType::Night, 0).IsExist());
    EXPECT_FALSE(bonus.set.GetSubObjective(ObjectiveType::Garages, 1).IsExist());
    EXPECT_TRUE(bonus.set.GetSubObjective(ObjectiveType::Garages, 0).IsExist());
    EXPECT_EQ(bonus.set.FirstInProcessObjective().Index(), 0);
}

TEST(Objectives, AStoredRecordOfAnotherShapeKeepsWhatStillFits) {
    BonusSet bonus(twoObjectives);
    // The record has three values for an objective of two parts and nothing for the second
    // objective. The 9 is dropped, the missing value starts at 0, and the next save writes the
    // configured shape.
    bonus.store.SetString("bonus", R"({"values":[{"values":[7,1,9]}]})");
    bonus.set.OnAfterLoad(bonus.store);
    EXPECT_EQ(bonus.set.GetSubObjective(0, 0).Value(), 7);
    EXPECT_TRUE(bonus.set.GetSubObjective(0, 1).IsCompleted());
    EXPECT_EQ(bonus.set.GetSubObjective(1, 0).Value(), 0);
    bonus.set.GetSubObjective(1, 0).Complete();
    bonus.set.OnBeforeSave(bonus.store);
    EXPECT_EQ(bonus.store.GetString("bonus"), R"({"values":[{"values":[7,1]},{"values":[1]}]})");
}

TEST(Objectives, AResetDropsSubscribersAndAnObjectiveStopsActingOnTheFreshState) {
    BonusSet bonus(R"([{"subObjectives":[{},{},{}]}])");
    int failures = 0;
    // As the end of a run does: the first failure resets the set.
    bonus.set.OnObjectiveFailed.Add([&](BonusObjective) {
        ++failures;
        // The reset runs inside the failure of the first of three parts. The objective must then
        // leave the other two alone, or the fresh state would begin with failed parts.
        bonus.set.Reset();
    });
    bonus.set.GetObjective(0).Fail();
    EXPECT_EQ(failures, 1);
    for (const BonusSubObjective& sub : bonus.set.GetSubObjectives()) {
        EXPECT_EQ(sub.Value(), 0) << "sub-objective " << sub.Index();
    }
    // The reset also removed the handler, so this new failure is not counted.
    bonus.set.GetSubObjective(0, 0).Fail();
    EXPECT_EQ(failures, 1);
}

TEST(Objectives, TheCompletedTimeIsDirtyOnlyWhenItChanges) {
    Vek::Services::JsonSaveKeys store;
    LevelMainObjectives main;
    Engine::ReadSaved(R"({"configurations":[{"subObjectives":[{}]}],"saveKey":"main"})", main);
    main.OnAfterLoad(store);
    // Zero is the time it already has, so nothing becomes dirty and the save writes no record.
    // With 61.5 the record appears, holding the untouched values as well.
    main.SetCompletedTime(0.0f);
    main.OnBeforeSave(store);
    EXPECT_FALSE(store.HasKey("main"));
    main.SetCompletedTime(61.5f);
    main.OnBeforeSave(store);
    EXPECT_EQ(store.GetString("main"), R"({"values":[{"values":[0]}],"time":61.5})");
}

}  // namespace
}  // namespace Korvane::Level
