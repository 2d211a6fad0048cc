/*
 * Plays a made-up challenge through its welcome, its completion or failure, and its restart. The
 * configuration and the scene are added as content first, then loaded through the game's own
 * loading manager, so the menus run on them as on a real challenge. The tests complete or fail
 * objectives directly instead of driving. Screens that list the bonus goals log an error for the
 * fifth one, and each test takes that error whenever such a screen opens.
 */
#include "framework/shell/loading/loading_manager.h"
#include "frontend/front_end.h"
#include "frontend/level_end/challenge_end_menus.h"
#include "interface/hud/game_hud.h"
#include "levels/core/level_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using Korvane::Level::ChallengeConfiguration;
using Korvane::Level::LevelManager;

/// A made-up challenge on the proving ground with five bonus goals, one more than its screens have lines for.
class ChallengeEnd : public FrontEnd {
protected:
    // The configuration is added before the scene that names it, and both before the scene is
    // loaded. The scene extends game_proving and overrides only the level manager's configuration,
    // so the ground and everything on it stay as they are there.
    void LaunchTheChallenge() {
        std::string bonus;
        // Builds the inside of a JSON array: a comma goes before each goal but the first. Doubled
        // braces come out of the formatting as single ones.
        for (int index = 0; index < 5; ++index) {
            bonus += fmt::format(
                R"({}{{"descriptionId": "level_game_proving_goal", "subObjectives": [{{"completeValue": 1}}]}})",
                index ? ", " : "");
        }
        // The lone {} near the end takes the five goals. Every literal brace in this text has to
        // be doubled, while those in the inserted goals are not parsed again.
        Content::AddFile("fixtures/chlg_fixture.json", fmt::format(R"({{"type": "ChallengeConfiguration",
            "sceneName": "chlg_fixture", "captionID": "ui_challenges",
            "trucks": {{"configuration": {{"saveKey": "chlg_fixture_trucks", "trucks": [
                {{"name": "uaz469", "fuel": 100, "active": true, "replaceY": true, "position": {{"x": -66, "y": 0, "z": -62}}}}]}}}},
            "trailers": {{"configuration": {{"saveKey": "chlg_fixture_trailers"}}}},
            "mainObjectives": {{"saveKey": "chlg_fixture_main", "descriptionID": "level_game_proving_goal",
                                "configurations": [{{"subObjectives": [{{"completeValue": 1}}]}}]}},
            "bonusObjectives": {{"saveKey": "chlg_fixture_bonus", "configurations": [{}]}}}})",
                                                                   bonus));
        // This text is not formatted, so its braces are single.
        Content::AddFile("scenes/chlg_fixture.json", R"({"extends": "scenes/game_proving",
            "override": {"Level": {"LevelManager": {"configuration": "fixtures/chlg_fixture"}}}})");
        ReachMainMenu();
        Korvane::LoadingManager::Instance()->LoadScene("chlg_fixture");
        WaitForScene("chlg_fixture");
    }

    static ChallengeConfiguration& Running() {
        // The cast is unchecked and holds only while a challenge scene runs. The manager is asked
        // on each call, so a call after a restart sees the new run's configuration.
        return static_cast<ChallengeConfiguration&>(LevelManager::Instance()->Configuration());
    }
    // True only if the object and all its parents are active. A path that matches nothing gives
    // false as well, just like a hidden object.
    static bool IsShown(std::string_view path) {
        const Object* found = Scenes::FindObject(path, Search::WithInactive);
        return found && found->IsActiveInTree();
    }
};

TEST_F(ChallengeEnd, TheWelcomeListsTheGoalsAndTheCompleteScreenStrikesThroughThoseOfThisRunAndRecordsEveryStar) {
    LaunchTheChallenge();
    WaitUntil("the challenge welcomes", [] { return Shows("ChallengeWelcomeMenu"); });
    EXPECT_TRUE(TakeError("Bonus Descs array lengh is not enough")) << "five goals for four lines";
    EXPECT_TRUE(IsShown("ChallengeWelcomeMenu/Panel/Bonus/Line4"));
    PhotographAtEveryShape("challenge-welcome");
    Tap("ChallengeWelcomeMenu/Panel/CloseBtn");
    EXPECT_FALSE(Shows("ChallengeWelcomeMenu"));

    // The first goal was earned in an earlier run; this run earns the second and the fifth.
    ChallengeConfiguration& challenge = Running();
    // One entry for five goals: the goals past its end count as not earned yet.
    challenge.ChallengeState().SetCompletedBonusObjectives({true});
    // Objectives count from 0 and the screen's lines from 1, so this is Line2, and index 4 would
    // be a fifth line, which the screen does not have.
    challenge.BonusObjectives().GetObjective(1).Complete();
    challenge.BonusObjectives().GetObjective(4).Complete();
    RunSeconds(1.0);
    // The main objective comes last because completing it ends the run; the bonus goals have to be
    // earned by then.
    challenge.MainObjectives().GetObjective(0).Complete();
    WaitUntil("the challenge is complete", [] { return Shows("ChallengeCompleteMenu"); });
    EXPECT_TRUE(TakeError("Bonus Descs array lengh is not enough"));
    EXPECT_FALSE(Korvane::Gui::GameHud::Instance()->IsShow()) << "the run's controls make way";
    // Gives the stars time to reach their full size, which is checked below.
    RunSeconds(2.0);
    EXPECT_FALSE(IsShown("ChallengeCompleteMenu/Panel/Bonus/Line1")) << "earned before, so not listed";
    EXPECT_TRUE(IsShown("ChallengeCompleteMenu/Panel/Bonus/Line2/Line")) << "earned now: struck through";
    EXPECT_TRUE(IsShown("ChallengeCompleteMenu/Panel/Bonus/Line3"));
    EXPECT_FALSE(IsShown("ChallengeCompleteMenu/Panel/Bonus/Line3/Line"));
    // The earlier record and this run are joined: the first goal from before, plus the second and
    // the fifth, give three stars.
    EXPECT_EQ(challenge.ChallengeState().CompletedBonusObjectives(),
              (std::vector<bool>{true, true, false, false, true}))
        << "the fifth star counts although no line shows it";
    EXPECT_TRUE(SeesText("New best time!"));
    const auto starScale = [](int star) {
        return Scenes::FindObject(fmt::format("ChallengeCompleteMenu/Panel/Stars/Star{}/Full", star))->LocalScale().x;
    };
    EXPECT_FLOAT_EQ(starScale(1), 1.0f);
    EXPECT_FLOAT_EQ(starScale(3), 1.0f);
    PhotographAtEveryShape("challenge-complete");
    // The button is expected to be hidden, so the search has to include inactive objects.
    const Object* next = Scenes::FindObject("ChallengeCompleteMenu/Panel/Buttons/NextBtn", Search::WithInactive);
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->Require<Korvane::Gui::Button>().Enabled()) << "there is no next challenge";
    EXPECT_FALSE(next->IsActiveInTree()) << "so none is offered";

    Tap("ChallengeCompleteMenu/Panel/Buttons/RestartBtn");
    WaitUntil("the rating is asked for", [] { return Shows("RateMeMenu"); });
    RunSeconds(1.0);
    Tap("NotNowBtn");
    // The scene being left and the one to come have the same name. Seeing the loading scene first
    // proves that the restart has begun.
    WaitUntil("the challenge starts again", [] { return Scenes::Find("Loading") != nullptr; });
    WaitForScene("chlg_fixture");
    WaitUntil("it welcomes again", [] { return Shows("ChallengeWelcomeMenu"); });
    EXPECT_TRUE(TakeError("Bonus Descs array lengh is not enough"));
    // Asked for again instead of using the reference from before the reload.
    EXPECT_EQ(Running().ChallengeState().CompletedBonusObjectives(),
              (std::vector<bool>{true, true, false, false, true}))
        << "earned stars stay earned";
}

TEST_F(ChallengeEnd, AFailureGivesItsReasonAndRestarts) {
    LaunchTheChallenge();
    WaitUntil("the challenge welcomes", [] { return Shows("ChallengeWelcomeMenu"); });
    EXPECT_TRUE(TakeError("Bonus Descs array lengh is not enough"));
    Tap("ChallengeWelcomeMenu/Panel/CloseBtn");
    // The reason is set before the failure, because the menu opens in answer to it and shows the
    // text that belongs to this id.
    Menus().GetMenuHandler<Korvane::Gui::ChallengeFailMenuHandler>("ChallengeFailMenu")->SetMessageId("game_fail_fuel");
    Running().MainObjectives().GetObjective(0).Fail();
    WaitUntil("the challenge fails", [] { return Shows("ChallengeFailMenu"); });
    RunSeconds(0.5);
    EXPECT_TRUE(SeesText("Your truck ran out of fuel.\nThe challenge is over. Try again?"));
    PhotographAtEveryShape("challenge-fail");
    // The key restarts at once; unlike after the completion above, no rating menu has to be
    // answered here.
    PressKey("x");
    WaitUntil("the challenge starts again", [] { return Scenes::Find("Loading") != nullptr; });
    WaitForScene("chlg_fixture");
    WaitUntil("it welcomes again", [] { return Shows("ChallengeWelcomeMenu"); });
    EXPECT_TRUE(TakeError("Bonus Descs array lengh is not enough"));
}

}  // namespace
}  // namespace Testing
