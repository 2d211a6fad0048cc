// The analytics of a tutorial started from the main menu and left from the pause menu or at its end, as the outside
// services would receive them.
#include "engine/platform/services/analytics.h"
#include "framework/shell/loading/loading_manager.h"
#include "frontend/front_end.h"
#include "tutorial/controller/tutorial_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using testing::ElementsAre;

class TutorialAnalytics : public FrontEnd {
protected:
    /// The product analytics' calls of one kind, as "name" or "name value".
    template <class Service>
    static std::vector<std::string> Calls(std::string_view kind) {
        std::vector<std::string> calls;
        for (const Json& call : PerRun<Service>().ReadCalls()) {
            if (call.Find("call")->AsString() == kind) {
                const Json* value = call.Find("value");
                calls.push_back(value ? call.Find("call")->AsString() + " " + value->Dump()
                                      : call.Find("name")->AsString());
            }
        }
        return calls;
    }
    static Json LastEvent(std::string_view name) {
        const std::vector<Json> calls = PerRun<Amplitude>().ReadCalls();
        for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
            if (call->Find("call")->AsString() == "event" && call->Find("name")->AsString() == name) {
                return *call->Find("properties");
            }
        }
        throw Error("no event {}", name);
    }
    static std::vector<std::string> LevelEvents() {
        std::vector<std::string> names;
        for (const std::string& name : Calls<Amplitude>("event")) {
            if (name.starts_with("Level")) {
                names.push_back(name);
            }
        }
        return names;
    }
    static std::vector<std::string> Completions() {
        std::vector<std::string> completions;
        for (const Json& call : PerRun<AppsFlyer>().ReadCalls()) {
            if (call.Find("call")->AsString() == "event" && call.Find("name")->AsString() == "af_tutorial_completion") {
                // The attribution service takes its values as text.
                completions.push_back(call.Find("properties")->Find("af_success")->AsString());
            }
        }
        return completions;
    }

    /// From the main menu into the tutorial, past its welcome into the first lesson.
    void StartTheTutorial() {
        ReachMainMenu();
        // The main menu does not offer the tutorial yet: it is loaded as the menu's button would load it.
        Korvane::LoadingManager::Instance()->LoadScene("game_tutorial");
        WaitForScene("game_tutorial");
        WaitUntil("the welcome shows", [] { return CanTap("TutorialMessageMenu/OkButton"); });
        Tap("TutorialMessageMenu/OkButton");
        RunSeconds(2.0);
    }
};

TEST_F(TutorialAnalytics, LeavingTheTutorialFromThePauseMenuReportsItSkippedAndUnfinished) {
    StartTheTutorial();
    Tap("PauseBtn");
    Tap("MainMenuBtn");
    Tap("OkButton");
    WaitForMainMenu();

    const std::vector<std::string> steps = Calls<DevToDev>("tutorial");
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps.front(), "tutorial -1") << "the start";
    EXPECT_EQ(steps[1], "tutorial 1") << "the first stage";
    EXPECT_EQ(steps.back(), "tutorial 0") << "left before the end";
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "tutorial -2"), 0) << "it never finished";
    EXPECT_THAT(Completions(), ElementsAre("False"));
    EXPECT_THAT(LevelEvents(), ElementsAre("LevelStart", "LevelLoaded", "LevelFinish"));
    const Json finish = LastEvent("LevelFinish");
    EXPECT_EQ(finish.Find("GameMode")->AsString(), "Tutorial");
    EXPECT_EQ(finish.Find("GameMap")->AsString(), "game_tutorial");
    EXPECT_EQ(finish.Find("LevelExitReason")->AsString(), "Drop");
    EXPECT_EQ(finish.Find("TasksCompleted")->AsInteger(), 0);
}

TEST_F(TutorialAnalytics, AFinishedTutorialLeftForTheMainMenuReportsItsEndAndItsCompletion) {
    StartTheTutorial();
    // The last lesson's end, as the script reaches it.
    Korvane::Tutorial::TutorialManager::Instance()->FinishTutorial();
    WaitUntil("the congratulations show", [] { return CanTap("OkButton"); });
    Tap("OkButton");  // To the main menu.
    WaitForMainMenu();

    const std::vector<std::string> steps = Calls<DevToDev>("tutorial");
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps.front(), "tutorial -1");
    EXPECT_EQ(steps.back(), "tutorial -2");
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "tutorial 0"), 0) << "it was not skipped";
    EXPECT_THAT(Completions(), ElementsAre("True"));
    EXPECT_THAT(LevelEvents(), ElementsAre("LevelStart", "LevelLoaded", "LevelTaskComplete", "LevelFinish"));
    EXPECT_EQ(LastEvent("LevelTaskComplete").Find("OfferResult")->AsString(), "Exit");
    EXPECT_EQ(LastEvent("LevelFinish").Find("LevelExitReason")->AsString(), "Complete");
}

}  // namespace
}  // namespace Testing
