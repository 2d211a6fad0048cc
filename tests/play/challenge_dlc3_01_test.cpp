// The tenth challenge, the survey party, played with the player's own controls: a scout driven up to the saddle, the
// six-wheeler hooked to its supply trailer from the functions ring and hauled over the pass to the survey hut, with
// the second scout and the escort brought along for the stars; a run left at each step that goes on where it was
// left; and the two ways to lose it: the trailer left behind, and a scout knocked on the tarn's bank (which costs
// the no-damage star) and then rolled over. Each ends the run with its reason, and the restart is a fresh run.
#include "engine/core/time.h"
#include "frontend/front_end.h"
#include "frontend/map/map_manager.h"
#include "frontend/map/navigation.h"
#include "play/challenge_play.h"

namespace Korvane::Level {
namespace {

using Physics::Trucks::TrailersManager;
using Physics::Trucks::TrucksManager;

class SurveyParty : public Testing::ChallengeFixture<::Testing::FrontEnd> {
protected:
    /// The party in the order that the camp lines it up.
    enum Member { scoutA, scoutB, escort, sixWheeler };

    static Physics::Trucks::Truck& MemberTruck(Member member) {
        return *TrucksManager::Instance()->Trucks().at(member);
    }
    static Physics::Trucks::TruckTrailer& SupplyTrailer() { return *TrailersManager::Instance()->Trailers().front(); }
    static LevelConfiguration& Level() { return LevelManager::Instance()->Configuration(); }

    void Drive(std::initializer_list<std::string_view> roads, float metresASecond = 5.0f) {
        for (const std::string_view road : roads) {
            DriveAlong(Driven().Owner(), road, metresASecond);
        }
    }
    /// On the map's list of trucks, whose cards bear their models' names: the two scouts share one, and their cards
    /// stand in the party's order.
    void SwitchTo(Member member) {
        const std::string model = MemberTruck(member).Owner().Name();
        Tap("MapBtn");
        Tap("TrucksTab");
        std::vector<Engine::Vec2> cards;
        for (const auto& [path, at] : TappableControls()) {
            if (path.ends_with("/" + model)) {
                cards.push_back(at);
            }
        }
        const size_t nth = member == scoutB ? 1 : 0;
        ASSERT_GT(cards.size(), nth) << "no card for " << model;
        TapAt(cards[nth]);
        WaitUntil("the truck is driven", [&] { return &Driven() == &MemberTruck(member); });
        StartTheEngine();
    }
    /// The road ends at the hut's yard; the last few metres are a slow roll in.
    void HaulToTheHut() {
        Drive({"convoy", "hut"}, 4.0f);
        RollInToTheWin();
    }
    /// The restart from the fail screen: everything as it was at the start.
    void RestartAfresh() {
        Tap("ChallengeFailMenu/RestartBtn");
        WaitForTheFreshRun("chlg_dlc3_01");
        EXPECT_EQ(Order().CurrentStepIndex(), 0);
        EXPECT_EQ(&Driven(), &MemberTruck(scoutA));
        for (const Member member : {scoutA, scoutB, escort, sixWheeler}) {
            const auto& truck = MemberTruck(member);
            EXPECT_FALSE(truck.DamageData().Rollover()) << member;
            EXPECT_EQ(truck.DamageData().Value(), 0) << member;
        }
        EXPECT_LT(MemberTruck(scoutA).Owner().Position().z, -140.0f) << "back in the camp";
        EXPECT_EQ(SupplyTrailer().TowingTruck(), nullptr);
        EXPECT_TRUE(Stars().GetObjective(2).IsInProcess()) << "the no-damage star is open again";
    }
};

TEST_F(SurveyParty, IsWonWithEveryStarByBringingTheWholePartyOver) {
    Launch("chlg_dlc3_01");
    Begin();
    const float startedAt = Engine::Time::Now();
    Screenshot("chlg-dlc3-01-start");
    Tap("MapBtn");
    Screenshot("chlg-dlc3-01-map");
    PressKey("escape");
    EXPECT_TRUE(HintsSay("Take the scout up the valley track to the saddle"));
    EXPECT_TRUE(HintsSay("Every truck must come through"));

    Drive({"scouts"});
    WaitUntil("a scout is on the saddle", [] { return Order().CurrentStepIndex() == 1; });
    EXPECT_TRUE(HintsSay("switch to the six-wheeler"));
    Drive({"aside_east"}, 3.0f);
    EXPECT_FALSE(Level().BonusObjectives().GetObjective(0).IsCompleted()) << "one scout is not both";

    SwitchTo(scoutB);
    Drive({"scouts"});
    Drive({"aside_west"}, 3.0f);
    EXPECT_TRUE(Level().BonusObjectives().GetObjective(0).IsCompleted()) << "both scouts on the saddle";

    SwitchTo(escort);
    Drive({"scouts", "hut"});
    Drive({"hut_aside"}, 3.0f);

    SwitchTo(sixWheeler);
    EXPECT_TRUE(HintsSay("Open the six-wheeler's functions"));
    HookTheTrailer();
    RunSeconds(0.5);
    EXPECT_GE(Gui::MapManager::Instance()->WorldRoute()->NavigationPoints().size(), 7u) << "the way to the hut";
    EXPECT_TRUE(HintsSay("Haul the trailer over the saddle"));
    HaulToTheHut();
    const float played = Engine::Time::Now() - startedAt;
    RecordProperty("gameSeconds", static_cast<int>(played));
    EXPECT_GT(played, 180.0f) << "three to eight minutes";
    EXPECT_LT(played, 480.0f);

    RunSeconds(3.0);
    EXPECT_EQ(WonStars(), std::vector<bool>({true, true, true})) << "both scouts, the escort along, and not a scratch";
    EXPECT_TRUE(IsChallengeAchievementEarned());
    ScreenshotAtEveryShape("chlg-dlc3-01-stars");
}

class SurveyPartyLeftAtAStep : public SurveyParty, public testing::WithParamInterface<int> {};

TEST_P(SurveyPartyLeftAtAStep, GoesOnThereAndIsStillWon) {
    const int step = GetParam();
    Launch("chlg_dlc3_01");
    Begin();
    if (step == 0) {
        HoldKey("w", 3.0);
    } else {
        Drive({"scouts", "aside_east"});
        SwitchTo(sixWheeler);
    }
    if (step == 2) {
        HookTheTrailer();
    }
    ASSERT_EQ(Order().CurrentStepIndex(), step);

    LeaveAndComeBack("chlg_dlc3_01");
    EXPECT_EQ(Order().CurrentStepIndex(), step);
    EXPECT_FALSE(Shows("ChallengeFailMenu")) << "the trailer is still with the six-wheeler";
    StartTheEngine();

    if (step == 0) {
        Drive({"scouts", "aside_east"});
        SwitchTo(sixWheeler);
    }
    if (step < 2) {
        HookTheTrailer();
    }
    EXPECT_EQ(SupplyTrailer().TowingTruck(), &Driven());
    HaulToTheHut();
}

INSTANTIATE_TEST_SUITE_P(EachStep, SurveyPartyLeftAtAStep, testing::Values(0, 1, 2));

TEST_F(SurveyParty, IsLostWhenTheSixWheelerLeavesItsTrailerBehind) {
    Launch("chlg_dlc3_01");
    Begin();
    SwitchTo(sixWheeler);
    const Engine::Vec3 start = Driven().Owner().Position();
    RunSeconds(2.0);
    ASSERT_FALSE(Shows("ChallengeFailMenu")) << "hitch and drawbar stand close enough to count as together";

    // Off without hooking up: within a metre or two the pair is apart.
    HoldKey("w");
    WaitUntil("the challenge fails", [] { return Shows("ChallengeFailMenu"); });
    ReleaseKey("w");
    EXPECT_LT(glm::distance(Driven().Owner().Position(), start), 4.0f) << "the pair is looked at twice a second";
    RunSeconds(0.5);
    EXPECT_TRUE(SeesText("The supply trailer was parted from the six-wheeler."));
    Screenshot("chlg-dlc3-01-fail-trailer");
    RestartAfresh();
}

TEST_F(SurveyParty, ADamagedScoutCostsTheStarAndRolledOverEndsTheRunWithTheReason) {
    Launch("chlg_dlc3_01");
    Begin();
    Physics::Trucks::Truck& scout = Driven();

    // Down the anglers' track and on over the tarn's bank, which the scout takes with a knock.
    Drive({"shore"}, 4.0f);
    HoldKey("w");
    WaitUntil(
        "the missed star is hinted", [] { return SeesText("Bonus goal missed"); }, 20.0);
    ReleaseKey("w");
    EXPECT_GT(scout.DamageData().Value(), 0);
    EXPECT_TRUE(Level().BonusObjectives().GetObjective(2).IsFailed());
    Screenshot("chlg-dlc3-01-tarn");
    RunSeconds(4.0);
    EXPECT_FALSE(Shows("ChallengeFailMenu")) << "a knock leaves the scout fit to go on";

    // Tipped onto its side where it stands, as a slope taken too fast would leave it.
    TipOver(scout);
    WaitUntil("the scout lies rolled over", [&] { return scout.DamageData().Rollover(); });
    SeeTheRunLostOnceSettled("Your truck rolled over.", Engine::Time::Now(), 0.6f);
    ScreenshotAtEveryShape("chlg-dlc3-01-fail");
    RestartAfresh();
}

}  // namespace
}  // namespace Korvane::Level
