// The fail watch of a challenge: when the trucks left fit to drive are too few, a while after the last mishap, and
// when two vehicles that must stay together come apart.
#include "levels/challenges/fail_watch.h"

#include "challenge_fixture.h"
#include "levels/ports.h"

namespace Korvane::Level {
namespace {

using Locator::Fail;

class FailWatch : public ChallengeFixture {
protected:
    /// The level resets its objectives as soon as they fail, so the failure is caught as it is announced.
    void Start() {
        ChallengeFixture::Start();
        Mains().OnObjectiveFailed.Add(&Scout(), [this](MainObjective objective) { failed = objective.Index() == 0; });
    }
    static void Wreck(Truck& truck) { truck.DamageData().SetValue(truck.DamageData().Capacity()); }
    bool IsFailed() const { return failed; }

    bool failed = false;
};

TEST_F(FailWatch, TheTrucksAreJudgedTheDelayAfterTheLastMishap) {
    Start();
    Spare().SetLocked(true);
    Scout().DamageData().SetValue(Scout().DamageData().Capacity() - 10);
    RunSeconds(2.0);
    Wreck(Scout());
    RunSeconds(2.8);
    EXPECT_FALSE(IsFailed()) << "the wait began again with the second blow";
    RunSeconds(0.4);
    ASSERT_TRUE(IsFailed());
    RunSeconds(0.5);
    EXPECT_TRUE(Ports::IsMenuShowing("ChallengeFailMenu"));
    EXPECT_TRUE(SeesText("Your truck is wrecked."))
        << "the locked spare is no help, and the reason is the driven one's";
    EXPECT_FALSE(Find<Fail>(Engine::Search::WithInactive).Owner().IsActiveSelf());
}

TEST_F(FailWatch, WhatCountsAsFitDependsOnWhetherALockedTruckCounts) {
    struct Case {
        bool checkLocked;
        bool locked;
        bool wrecked;
        bool empty;
        bool rolled;
        bool isFit;
    };
    Start();
    Fail& strict = *Spawn(R"({"Fail": {"checkLockedTruck": true}})").Get<Fail>();
    Fail& lenient = *Spawn(R"({"Fail": {"checkLockedTruck": false}})").Get<Fail>();
    Truck& truck = Spare();
    for (const Case& c : {Case{true, false, false, false, false, true}, Case{true, true, false, false, false, false},
                          Case{true, false, true, false, false, false}, Case{true, false, false, true, false, false},
                          Case{true, false, false, false, true, false}, Case{false, true, false, true, false, true},
                          Case{false, true, true, false, false, true}, Case{false, true, false, false, true, false},
                          Case{false, false, false, true, false, false}}) {
        truck.SetLocked(c.locked);
        truck.DamageData().SetValue(c.wrecked ? truck.DamageData().Capacity() : 0);
        truck.Fuel().SetCurrent(c.empty ? 0.0f : truck.Fuel().Capacity());
        truck.DamageData().SetRollover(c.rolled);
        EXPECT_EQ((c.checkLocked ? strict : lenient).IsFit(truck), c.isFit)
            << "locked " << c.locked << ", wrecked " << c.wrecked << ", empty " << c.empty << ", rolled " << c.rolled
            << (c.checkLocked ? "" : ", locked trucks fit");
    }
}

TEST_F(FailWatch, WithOneTruckAllowedAnotherOnItsRoofReadsAsTheConnectionLost) {
    Start();
    Fail& watch = *Spawn(R"({"Fail": {"trucksToFailCount": 1, "checkForChainedTrucks": {
        "localizationFailString": "game_fail_fuel"}}})")
                       .Get<Fail>();
    RunFrames();
    watch.Check();
    EXPECT_FALSE(IsFailed()) << "two fit trucks are more than one";
    Spare().DamageData().SetRollover(true);
    Spare().DamageData().SetRollover(true);
    watch.Check();
    EXPECT_TRUE(IsFailed());
    RunSeconds(0.5);
    EXPECT_TRUE(SeesText("Your truck ran out of fuel.")) << "the connection's text, though the spare only rolled";
}

TEST_F(FailWatch, TwoVehiclesThatMustStayTogetherFailTheChallengeOnceApart) {
    Start();
    // The six-wheeler stands ten metres from the scout: apart already at the start.
    Spawn(R"({"Fail": {"checkForChainedTrucks": {"localizationFailString": "game_fail_rollover",
        "mainTruckName": "uaz469", "slaveIsTruck": true, "slaveTruckName": "kraz255"}}})");
    RunFrames(2);  // The pair is looked up once everything placed with the watch is listed, a frame on.
    EXPECT_TRUE(IsFailed());
}

TEST_F(FailWatch, AFreeTrailerPlacedWithTheWatchIsWatchedToo) {
    Start();
    // The trailer comes after the watch, so it lists itself only after the watch's first frame; it stands far from
    // the scout, so the pair is apart from the start.
    Spawn(R"({"children": [
        {"Fail": {"checkForChainedTrucks": {"localizationFailString": "game_fail_fuel", "mainTruckName": "uaz469",
                                            "slaveTruckName": "trailer_heavy"}}},
        {"extends": "trucks/trailers/trailer_heavy", "position": [30, 0, 0]}]})",
          {.position = Scout().Owner().Position() + Engine::Vec3(0.0f, 0.5f, 0.0f)});
    RunFrames(3);
    EXPECT_TRUE(IsFailed());
    RunSeconds(0.5);
    EXPECT_TRUE(SeesText("Your truck ran out of fuel.")) << "the connection's own text";
}

TEST_F(FailWatch, AWonChallengeIsNotFailedByALaterMishap) {
    Start();
    Spare().SetLocked(true);
    Mains().GetSubObjective(0, 0).Complete();
    RunFrames();
    Wreck(Scout());
    RunSeconds(4.0);
    EXPECT_TRUE(Ports::IsMenuShowing("ChallengeCompleteMenu"));
    EXPECT_FALSE(Ports::IsMenuShowing("ChallengeFailMenu"));
    EXPECT_FALSE(Mains().GetObjective(0).IsFailed()) << "the next run's objective, reset by the win, stays open";
}

}  // namespace
}  // namespace Korvane::Level
