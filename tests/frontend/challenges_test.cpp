/*
 * Tests the rules of the challenge screen, first as plain functions for locks and stars, then on
 * the real menu with two made-up challenges. The second challenge requires the first, which has
 * stars but no finishing time, so it stays locked. The fixture starts the proving ground, adds a
 * levels manager with the two challenges, stores which one was started last and only then opens
 * the menu, which reads all of this as it is shown.
 */
#include "framework/services/services_manager.h"
#include "frontend/challenges/challenge_menu_handler.h"
#include "frontend/front_end.h"
#include "levels/core/levels_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using Korvane::Gui::ChallengeMenuHandler;
using Korvane::Gui::EarnedBonusObjectives;
using Korvane::Gui::IsChallengeLocked;
using Korvane::Level::ChallengeConfiguration;
using Korvane::Level::LevelsManager;
using Vek::Services::ServicesManager;

TEST(ChallengeMenu, AChallengeIsOpenWhenFinishedOnceOrWhenItsRequirementIsFinishedOrAbsent) {
    struct Case {
        float completedTime;
        std::optional<float> required;
        bool isLocked;
    };
    // A time of 0 means not finished, while an absent requirement means there is none at all. So
    // {0, 0.0} is the one locked case: with 95 the requirement is finished, and with 120 the
    // challenge itself is, which opens it whatever it requires.
    for (const Case& c : {Case{0, std::nullopt, false}, Case{0, 0.0f, true}, Case{0, 95.0f, false},
                          Case{120, 0.0f, false}, Case{120, std::nullopt, false}}) {
        EXPECT_EQ(IsChallengeLocked(c.completedTime, c.required), c.isLocked)
            << c.completedTime << " s, required " << (c.required ? std::to_string(*c.required) : "none");
    }
}

// The result has as many entries as the challenge has goals. Three stored stars become five by
// adding unearned ones, or two by dropping the last, so a save still fits when the number of goals
// has changed.
TEST(ChallengeMenu, StoredStarsAreFittedToTheGoalsOfTheChallenge) {
    ChallengeConfiguration::State state;
    state.SetCompletedBonusObjectives({true, false, true});
    EXPECT_EQ(EarnedBonusObjectives(state, 5), (std::vector<bool>{true, false, true, false, false}));
    EXPECT_EQ(EarnedBonusObjectives(state, 2), (std::vector<bool>{true, false}));
    EXPECT_EQ(EarnedBonusObjectives(state, 0), std::vector<bool>{});
}

/// Two made-up challenges on the proving ground, the second needing the first, and the challenge screen over them.
class ChallengeScreen : public FrontEnd {
protected:
    // The name serves as the scene name and as the prefix of the save keys, which keeps the
    // records of the two challenges apart. An empty requirement means that there is none. Literal
    // braces are doubled, as the text is formatted.
    static std::string Challenge(std::string_view name, std::string_view caption, std::string_view required) {
        return fmt::format(
            R"({{"type": "ChallengeConfiguration", "sceneName": "{0}", "captionID": "{1}", "requiredLevelName": "{2}",
            "trucks": {{"configuration": {{"saveKey": "{0}_trucks"}}}}, "trailers": {{"configuration": {{"saveKey": "{0}_trailers"}}}},
            "mainObjectives": {{"saveKey": "{0}_main", "descriptionID": "level_game_proving_goal",
                                "configurations": [{{"subObjectives": [{{"completeValue": 1}}]}}]}},
            "bonusObjectives": {{"saveKey": "{0}_bonus", "configurations": [
                {{"descriptionId": "level_game_proving_goal", "subObjectives": [{{"completeValue": 1}}]}},
                {{"descriptionId": "level_game_proving_goal", "subObjectives": [{{"completeValue": 1}}]}},
                {{"descriptionId": "level_game_proving_goal", "subObjectives": [{{"completeValue": 1}}]}}]}}}})",
            name, caption, required);
    }

    // Takes the caption id of the challenge started last, not its scene name. The order matters:
    // the content comes before the levels manager that loads it, and the saved choice and the
    // stars come before the menu is shown.
    void OpenOverTwoChallenges(std::string_view lastChallenge) {
        Content::AddFile("fixtures/chlg_first.json", Challenge("chlg_first", "ui_challenges", ""));
        Content::AddFile("fixtures/chlg_second.json", Challenge("chlg_second", "ui_achievements", "chlg_first"));
        Launch("game_proving");
        ServicesManager::Instance()->Save().SetString(ChallengeMenuHandler::lastChallengeKey,
                                                      std::string(lastChallenge));
        Spawn(R"({"LevelsManager": {"challenges": ["fixtures/chlg_first", "fixtures/chlg_second"]}})");
        // Only stars are stored here, no finishing time. The first challenge therefore shows two
        // stars and still keeps the second one locked.
        LevelsManager::Instance()
            ->Challenge("chlg_first")
            ->ChallengeState()
            .SetCompletedBonusObjectives({true, false, true});
        // The menu root is searched for among inactive objects as well, so that it is found even
        // while hidden.
        Object& menu = Spawn(R"({"extends": "menus/challange_menu"})",
                             {.parent = Scenes::FindObject("MenuRoot", Search::WithInactive)});
        // The menu is spawned directly and not opened through the menu manager, so the call that
        // fills it is made by hand.
        menu.Require<ChallengeMenuHandler>().OnMenuShowed();
        RunSeconds(0.3);
    }

    // Counts the stars on a card whose "On" part is switched on. Only the part's own switch is
    // read, so a hidden parent does not change the count. A missing card fails the test and gives
    // -1, which no expected count can equal.
    static int LitStars(std::string_view card) {
        const Object* found = Scenes::FindObject(card, Search::WithInactive);
        const Object* stars = found ? found->Find("Names/Stars") : nullptr;
        if (!stars) {
            ADD_FAILURE() << "no card " << card;
            return -1;
        }
        int lit = 0;
        for (const auto& star : stars->Children()) {
            lit += star->Find("On")->IsActiveSelf() ? 1 : 0;
        }
        return lit;
    }
};

TEST_F(ChallengeScreen, ARememberedLockedChallengeCannotBeStartedAndTheOpenOneShowsItsStars) {
    OpenOverTwoChallenges("ui_achievements");
    auto& menu = Find<ChallengeMenuHandler>();
    ASSERT_TRUE(menu.SelectedChallengeCard());
    // The stored choice is selected even though it is locked; the lock shows in the start button
    // and in taps on the card.
    EXPECT_EQ(menu.SelectedChallengeCard()->ChallengeConfig()->SceneName(), "chlg_second") << "the one started last";
    EXPECT_EQ(LitStars("chlg_first"), 2) << "two of its three goals were earned";
    EXPECT_EQ(LitStars("chlg_second"), 0);
    // The text names the required challenge by its caption, here the "ui_challenges" of the first
    // one.
    EXPECT_TRUE(SeesText("Finish Challenges first")) << "the second waits for the first";
    PhotographAtEveryShape("challenges");
    EXPECT_FALSE(Scenes::FindObject("StartBtn")->Require<Korvane::Gui::Button>().Enabled());
    Tap("StartBtn");
    RunSeconds(0.5);
    EXPECT_EQ(Scenes::Find("Loading"), nullptr) << "the remembered challenge is locked, so nothing starts";

    // The first challenge requires nothing, so its card takes the tap and the start button becomes
    // usable.
    Tap("chlg_first");
    EXPECT_EQ(menu.SelectedChallengeCard()->ChallengeConfig()->SceneName(), "chlg_first");
    EXPECT_TRUE(Scenes::FindObject("StartBtn")->Require<Korvane::Gui::Button>().Enabled());
    // The selection has to stay on the first card, so the start button cannot come to point at a
    // locked challenge.
    Tap("chlg_second");
    EXPECT_EQ(menu.SelectedChallengeCard()->ChallengeConfig()->SceneName(), "chlg_first")
        << "a locked card takes no tap";
}

}  // namespace
}  // namespace Testing
