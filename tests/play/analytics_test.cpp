// The analytics of a whole challenge, from the main menu to the main menu, as the outside services would receive them.
#include "engine/platform/services/analytics.h"

#include "framework/shell/loading/loading_manager.h"
#include "frontend/front_end.h"
#include "levels/core/level_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using Korvane::Level::LevelManager;

// Plays levels through the real menus and then checks the level events that reached the product
// analytics, their order and their properties. One test loads a challenge made up from JSON in
// memory, the other starts a map by hand, restarts it and leaves. Both read the events only after
// returning to the main menu, because the finish event belongs to leaving the level.
class LevelAnalytics : public FrontEnd {
protected:
    /// A challenge on the proving ground with one main goal and two bonus goals.
    void LaunchTheChallenge() {
        // Both files must be added before the scene is loaded. The scene takes everything from the
        // proving ground and changes only the configuration of its level manager, and the save
        // keys are the challenge's own.
        Content::AddFile("fixtures/chlg_analytics.json", R"({"type": "ChallengeConfiguration",
            "sceneName": "chlg_analytics", "captionID": "ui_challenges",
            "trucks": {"configuration": {"saveKey": "chlg_analytics_trucks", "trucks": [
                {"name": "uaz469", "fuel": 100, "active": true, "replaceY": true, "position": {"x": -66, "y": 0, "z": -62}}]}},
            "trailers": {"configuration": {"saveKey": "chlg_analytics_trailers"}},
            "mainObjectives": {"saveKey": "chlg_analytics_main", "descriptionID": "level_game_proving_goal",
                               "configurations": [{"subObjectives": [{"completeValue": 1}]}]},
            "bonusObjectives": {"saveKey": "chlg_analytics_bonus", "configurations": [
                {"descriptionId": "level_game_proving_goal", "subObjectives": [{"completeValue": 1}]},
                {"descriptionId": "level_game_proving_goal", "subObjectives": [{"completeValue": 1}]}]}})");
        Content::AddFile("scenes/chlg_analytics.json", R"({"extends": "scenes/game_proving",
            "override": {"Level": {"LevelManager": {"configuration": "fixtures/chlg_analytics"}}}})");
        ReachMainMenu();
        Korvane::LoadingManager::Instance()->LoadScene("chlg_analytics");
        WaitForScene("chlg_analytics");
    }

    // Holds a copy of the properties, so an event stays valid after the recorded calls are gone.
    struct Event {
        std::string name;
        Json properties;
    };

    /// The level events that the product analytics received, in order.
    static std::vector<Event> LevelEvents() {
        std::vector<Event> events;
        for (const Json& call : PerRun<Amplitude>().ReadCalls()) {
            // The name is read only from calls that are events. Other kinds get an empty text,
            // which the prefix test below drops.
            const std::string& name = call.Find("call")->AsString() == "event" ? call.Find("name")->AsString() : "";
            if (name.starts_with("Level")) {
                events.push_back({name, *call.Find("properties")});
            }
        }
        return events;
    }
};

TEST_F(LevelAnalytics, AChallengePlayedForOverAMinuteReportsItsStartProgressCompletionAndFinish) {
    LaunchTheChallenge();
    WaitUntil("the challenge welcomes", [] { return Shows("ChallengeWelcomeMenu"); });
    Tap("ChallengeWelcomeMenu/Panel/CloseBtn");
    Tap("IgnitionBtn");
    HoldKey("w", 4.0);
    // With the 4 seconds of driving this makes 62, enough for one progress report and for the
    // times of at least 60 checked below.
    RunSeconds(58.0);
    auto& challenge = LevelManager::Instance()->Configuration();
    // The bonus goal comes first, since completing the only main goal completes the challenge. One
    // of the two bonus goals is left open, so the reported count is 1.
    challenge.BonusObjectives().GetObjective(0).Complete();
    challenge.MainObjectives().GetObjective(0).Complete();
    WaitUntil("the challenge is complete", [] { return Shows("ChallengeCompleteMenu"); });
    RunSeconds(1.0);
    Tap("ChallengeCompleteMenu/Panel/Buttons/MainMenuBtn");
    RunSeconds(1.0);
    // The prompt to rate the game may or may not come up, and it would cover the main menu.
    if (Shows("RateMeMenu")) {
        Tap("NotNowBtn");
    }
    WaitForMainMenu();

    const std::vector<Event> events = LevelEvents();
    std::vector<std::string> names;
    for (const Event& event : events) {
        names.push_back(event.name);
    }
    EXPECT_THAT(names, testing::ElementsAre("LevelStart", "LevelLoaded", "LevelProgression", "LevelTaskComplete",
                                            "LevelFinish"));
    // Stops the test here if events are missing, as the lines below index them directly.
    ASSERT_EQ(events.size(), 5u);
    for (const Event& event : events) {
        EXPECT_EQ(event.properties.Find("GameMode")->AsString(), "Challenge") << event.name;
        EXPECT_EQ(event.properties.Find("GameMap")->AsString(), "chlg_analytics") << event.name;
        EXPECT_EQ(event.properties.Find("Truck1")->AsString(), "uaz469") << event.name;
    }
    EXPECT_EQ(events[0].properties.Find("GameStartNum")->AsInteger(), 1);
    EXPECT_EQ(events[1].properties.Find("GameLoadNum")->AsInteger(), 1);
    EXPECT_EQ(events[2].properties.Find("ProgressionStep")->AsInteger(), 1);
    EXPECT_GT(events[2].properties.Find("AvgFPS")->AsInteger(), 0);
    const Json& complete = events[3].properties;
    EXPECT_EQ(complete.Find("OfferResult")->AsString(), "Exit");
    EXPECT_EQ(complete.Find("TasksCompleted")->AsInteger(), 1) << "the bonus goal, counted before the reset";
    EXPECT_GE(complete.Find("CompletionTime")->AsInteger(), 60);
    const Json& finish = events[4].properties;
    // The reason is taken from the completed challenge, although the player left by the main menu
    // button; leaving an unfinished map gives Drop in the next test.
    EXPECT_EQ(finish.Find("LevelExitReason")->AsString(), "Complete");
    EXPECT_GT(finish.Find("TotalTime")->AsNumber(), 60.0);
    EXPECT_EQ(finish.Find("TasksCompleted")->AsInteger(), 1);
}

TEST_F(LevelAnalytics, ANewMapRestartedAndLeftCountsEachStartOnceWithItsMode) {
    // Getting ready to play passes through the tutorial, whose three events come first in the
    // expected list.
    ReachMainMenuReadyToPlay();
    Tap("FreeGameBtn");
    Tap("ChooseLevelBtn");
    Tap("LevelChooseMenu/Panel/List/Viewport/Content/game_proving");
    Tap("StartBtn");
    Tap("Casual/PlayBtn");
    WaitForScene("game_proving");
    RunSeconds(2.0);
    Tap("PauseBtn");
    Tap("RestartBtn");
    Tap("OkButton");
    // Waits for the loading scene first: right after the tap the old map is still loaded under the
    // same name, and waiting for that name alone could end at once.
    WaitUntil("the map starts again", [] { return Scenes::Find("Loading") != nullptr; });
    WaitForScene("game_proving");
    RunSeconds(2.0);
    Tap("PauseBtn");
    Tap("MainMenuBtn");
    Tap("OkButton");
    WaitForMainMenu();

    const std::vector<Event> events = LevelEvents();
    std::vector<std::string> lines;
    for (const Event& event : events) {
        // Each event becomes one line of name, mode, starts, loads and, where there is one, the
        // reason for leaving, such as "LevelFinish RegularArcadeNew 1 1 Restart".
        std::string line = event.name + " " + event.properties.Find("GameMode")->AsString();
        // The start is reported before the load is counted, so the second start reads 2 1 and the
        // loaded event after it 2 2.
        for (const std::string_view key : {"GameStartNum", "GameLoadNum"}) {
            line += fmt::format(" {}", event.properties.Find(key)->AsInteger());
        }
        // Only the finish events carry a reason; for the others Find gives null and the line ends
        // with the counts.
        if (const Json* reason = event.properties.Find("LevelExitReason")) {
            line += " " + reason->AsString();
        }
        lines.push_back(line);
    }
    // The tutorial, left at once, has its own counts; the map's start after it.
    EXPECT_THAT(lines, testing::ElementsAre(
                           "LevelStart Tutorial 1 0", "LevelLoaded Tutorial 1 1", "LevelFinish Tutorial 1 1 Drop",
                           "LevelStart RegularArcadeNew 1 0", "LevelLoaded RegularArcadeNew 1 1",
                           "LevelFinish RegularArcadeNew 1 1 Restart", "LevelStart RegularArcadeNew 2 1",
                           "LevelLoaded RegularArcadeNew 2 2", "LevelFinish RegularArcadeNew 2 2 Drop"));
}

}  // namespace
}  // namespace Testing
