// The first challenge is found where a player looks for it: the main menu's missions, its card, its start, and its
// map.
#include "front_end.h"
#include "levels/challenges/destination_order.h"

namespace Testing {
namespace {

class FirstChallenge : public FrontEnd {};

TEST_F(FirstChallenge, StartsFromItsCardOnTheChallengeScreen) {
    ReachMainMenuReadyToPlay();
    Tap("MissionsBtn");
    ASSERT_TRUE(Shows("ChallangeMenu"));
    EXPECT_TRUE(SeesText("The Old Road"));
    Tap("chlg_road");
    EXPECT_TRUE(SeesText("Bring both trucks along the old road to the forest camp")) << "its task";
    PhotographAtEveryShape("chlg-road-card");
    Tap("StartBtn");
    WaitForScene("chlg_road");
    WaitUntil("the challenge welcomes", [] { return Shows("ChallengeWelcomeMenu"); });
    EXPECT_TRUE(SeesText("Bring both trucks along the old road to the forest camp"));
    PhotographAtEveryShape("chlg-road-welcome");
    Tap("ChallengeWelcomeMenu/Panel/CloseBtn");
    EXPECT_EQ(Find<Korvane::Level::Locator::DestinationOrder>().CurrentStepIndex(), 0);

    // The map tells where the first step goes, and which bonus goals are still to earn.
    PressKey("m");
    RunFrames(2);
    EXPECT_TRUE(SeesText("Drive to the chapel by the lake"));
    EXPECT_TRUE(SeesText("- Drive the whole road without the winch"));
    EXPECT_TRUE(SeesText("- Reach the camp within 6 minutes"));
    PhotographAtEveryShape("chlg-road-map");
}

}  // namespace
}  // namespace Testing
