#include <gtest/gtest.h>

#include "frontend/challenges/challenge_menu_handler.h"

namespace Testing {
namespace {

using Korvane::Gui::EarnedBonusObjectives;
using Korvane::Gui::IsChallengeLocked;
using Korvane::Level::ChallengeConfiguration;

TEST(ChallengeMenu, AChallengeIsOpenWhenFinishedOnceOrWhenItsRequirementIsFinishedOrAbsent) {
    struct Case {
        float completedTime;
        std::optional<float> required;
        bool isLocked;
    };
    for (const Case& c : {Case{0, std::nullopt, false}, Case{0, 0.0f, true}, Case{0, 95.0f, false},
                          Case{120, 0.0f, false}, Case{120, std::nullopt, false}}) {
        EXPECT_EQ(IsChallengeLocked(c.completedTime, c.required), c.isLocked)
            << c.completedTime << " s, required " << (c.required ? std::to_string(*c.required) : "none");
    }
}

TEST(ChallengeMenu, StoredStarsAreFittedToTheGoalsOfTheChallenge) {
    ChallengeConfiguration::State state;
    state.SetCompletedBonusObjectives({true, false, true});
    EXPECT_EQ(EarnedBonusObjectives(state, 5), (std::vector<bool>{true, false, true, false, false}));
    EXPECT_EQ(EarnedBonusObjectives(state, 2), (std::vector<bool>{true, false}));
    EXPECT_EQ(EarnedBonusObjectives(state, 0), std::vector<bool>{});
}

}  // namespace
}  // namespace Testing
