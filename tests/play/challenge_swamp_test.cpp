// The seventh challenge, the peat bog, played with the player's own controls: the battered six-wheeler mended from
// its own repair kit through the functions ring, the peat trailer hooked, hauled along the causeway through the bog to
// the cutting and over the ridge to the landing, with the horn sounded at each stand of dead trees for the birds; the
// winch that costs a star and the empty tank that ends the run; and a run left at each step that goes on.
#include "engine/core/time.h"
#include "engine/ui/layout/rectangle.h"
#include "interface/functions/selector.h"
#include "play/challenge_play.h"

namespace Korvane::Level {
namespace {

class PeatBog : public Testing::ChallengePlay {
protected:
    /// The repair kit's entry of the functions ring, and the truck's own marker: the kit mends the truck that carries
    /// it. The functions button then ends the choosing.
    void MendFromTheKit() {
        PickFunction("REPAIR");
        const auto markers = Engine::Scenes::FindComponents<Gui::Selector>();
        const auto own = std::ranges::find(markers, &Driven(), &Gui::Selector::Truck);
        ASSERT_NE(own, markers.end()) << "the driven truck is offered its own kit";
        const auto& rectangle = (*own)->Owner().Require<Engine::Ui::Rectangle>();
        TapAt(rectangle.LocalToScreen(rectangle.LocalRect().Center()));
        RunSeconds(0.5);
        Tap("FunctionsBtn");
    }
    /// A stop where a leg ends, in sight of the next stand of dead trees, and the horn.
    void Honk() {
        Tap("HornBtn");
        RunSeconds(0.5);
    }
    /// From wherever the truck stands, leg by leg, to the cutting.
    void ThroughTheBog(bool isHonking) {
        for (const char* leg : {"hut", "bog", "causeway"}) {
            DriveAlong(Driven().Owner(), leg, 4.0f);
            if (isHonking) {
                Honk();
            }
        }
    }
    /// A socket that no truck owns, a tree's, whose button stands on the screen.
    static Engine::Ref<WinchSocket> TreeInSight() {
        for (const auto& offered : WinchManager::Instance()->AvailableWinchSockets()) {
            const auto& rectangle = offered.button->Require<Engine::Ui::Rectangle>();
            const Engine::Vec2 at = rectangle.LocalToScreen(rectangle.LocalRect().Center());
            if (!offered.socket->AssociatedTruck() && at.x > 100.0f && at.y > 100.0f && at.x < 1000.0f &&
                at.y < 620.0f) {
                return offered.socket;
            }
        }
        return {};
    }
    void OverTheRidge(bool isHonking) {
        DriveAlong(Driven().Owner(), "ridge", 4.5f);
        if (isHonking) {
            Honk();
        }
        DriveAlong(Driven().Owner(), "landing", 4.5f);
        RollInToTheWin(20.0);
    }
};

TEST_F(PeatBog, IsWonByMendingTheTruckAndHaulingTheTrailerOverTheBogWhileTheHornSendsUpTheBirds) {
    Launch("chlg_swamp");
    const float startedAt = Engine::Time::Now();
    Begin();
    Screenshot("chlg-swamp-start");
    EXPECT_TRUE(HintsSay("mend it from the repair kit"));
    const int battered = Driven().DamageData().Value();
    ASSERT_GT(battered, 0) << "the truck starts battered";
    MendFromTheKit();
    EXPECT_LT(Driven().DamageData().Value(), battered);
    EXPECT_TRUE(HintsSay("work the hitch")) << "the mending met the first hint";

    auto& trailer = *Physics::Trucks::TrailersManager::Instance()->Trailers().front();
    EXPECT_TRUE(trailer.Owner().GetAllInChildren<WinchSocket>().empty() ||
                std::ranges::none_of(trailer.Owner().GetAllInChildren<WinchSocket>(),
                                     [](const WinchSocket* socket) { return socket->Owner().IsActiveInTree(); }))
        << "nothing on the peat trailer takes a cable";
    HookTheTrailer();
    Tap("MapBtn");
    Screenshot("chlg-swamp-map");
    PressKey("escape");

    Honk();  // The first stand is in sight of the hut.
    ThroughTheBog(true);
    Screenshot("chlg-swamp-cutting");
    WaitUntil("the cutting is reached", [] { return Order().CurrentStepIndex() == 2; });
    EXPECT_TRUE(HintsSay("follow the ridge east"));
    OverTheRidge(true);
    RunSeconds(3.0);
    const std::vector<bool> stars = WonStars();
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_TRUE(stars[0]) << "no winch was used";
    EXPECT_TRUE(stars[1]) << "ten birds flew up";
    EXPECT_TRUE(IsChallengeAchievementEarned());
    fmt::print("the bog was won in {:.0f} s of game time\n", Engine::Time::Now() - startedAt);
    Screenshot("chlg-swamp-won");
}

TEST_F(PeatBog, TheWinchCostsAStarAndAnEmptyTankEndsTheRunWithTheReason) {
    Launch("chlg_swamp");
    Begin();
    DriveAlong(Driven().Owner(), "hut", 4.0f);

    // The front winch on a tree in sight, and one pull: the star for the bog without the winch is gone.
    Tap("WinchBtn");
    TapWinchSocket(*Driven().TruckWinchSockets().front());
    RunSeconds(0.3);
    const Engine::Ref<WinchSocket> tree = TreeInSight();
    ASSERT_TRUE(tree) << "no tree in sight to winch on";
    TapWinchSocket(*tree);
    WaitUntil("the winch is made", [] { return WinchManager::Instance()->HasCurrentWinch(); });
    Tap("WinchBtn");
    WaitUntil("the missed star is hinted", [] { return SeesText("Bonus goal missed"); });
    EXPECT_TRUE(SeesText("Cross the bog without the winch"));
    EXPECT_TRUE(Stars().GetObjective(0).IsFailed());
    EXPECT_TRUE(Stars().GetObjective(1).IsInProcess()) << "the birds are still to be won";
    Tap("WinchBtn");
    TapWinchSocket(*tree);
    WaitUntil("the winch lets go", [] { return !WinchManager::Instance()->HasCurrentWinch(); });

    // The last drops of diesel burnt on the way into the bog.
    Driven().Fuel().SetCurrent(0.2f);
    HoldKey("w");
    WaitUntil(
        "the tank runs dry", [] { return Driven().Fuel().Current() <= 0.0f; }, 60.0);
    ReleaseKey("w");
    SeeTheRunLostOnceSettled("Your truck ran out of fuel.", Engine::Time::Now(), 0.5f);
    Screenshot("chlg-swamp-fail");
}

/// Left through the pause menu at step k, resumed there, and still won.
class PeatBogLeftAtAStep : public PeatBog, public testing::WithParamInterface<int> {};

TEST_P(PeatBogLeftAtAStep, GoesOnAtThatStepAndIsWon) {
    const int step = GetParam();
    Launch("chlg_swamp");
    Begin();
    MendFromTheKit();
    if (step >= 1) {
        HookTheTrailer();
    }
    if (step >= 2) {
        ThroughTheBog(false);
        WaitUntil("the cutting is reached", [] { return Order().CurrentStepIndex() == 2; });
    }
    const int mended = Driven().DamageData().Value();
    RunSeconds(1.0);
    LeaveAndComeBack("chlg_swamp");
    ASSERT_EQ(Order().CurrentStepIndex(), step);
    EXPECT_EQ(Driven().DamageData().Value(), mended) << "the mending holds";
    EXPECT_FALSE(HintsSay("mend it from the repair kit")) << "the mending is not asked for again";
    StartTheEngine();
    if (step < 1) {
        HookTheTrailer();
    }
    if (step < 2) {
        ThroughTheBog(false);
        WaitUntil("the cutting is reached", [] { return Order().CurrentStepIndex() == 2; });
    }
    OverTheRidge(false);
}

INSTANTIATE_TEST_SUITE_P(EachStep, PeatBogLeftAtAStep, testing::Values(0, 1, 2));

}  // namespace
}  // namespace Korvane::Level
