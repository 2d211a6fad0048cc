/*
 * Plays levels through the AnalyticsTools calls for load, start, complete and exit, and checks
 * what each analytics service was sent. The calls share the EventStats singleton, which holds the
 * current level's name and its start and load counts. The recorded calls are read back through
 * PerRun, with Amplitude as the general channel, AppsFlyer for attribution and DevToDev for
 * level-ups and tutorial steps. Simulated frames supply the time for progression steps and frame
 * rates, so the seconds passed to RunSeconds decide which events appear. The last fixture checks
 * the counters directly against the save service.
 */
#include "engine/platform/services/analytics.h"

#include "engine/core/time.h"
#include "framework/services/save/json_save_keys.h"
#include "framework/services_test.h"
#include "levels/core/level_configuration.h"
#include "levels/core/levels_manager.h"
#include "progress/achievements.h"
#include "progress/analytics/analytics_tools.h"
#include "progress/analytics/event_stats.h"

namespace Korvane::Analytics {
namespace {

using namespace Engine;
using Level::ChallengeConfiguration;
using Level::SinglePlayerConfiguration;
using testing::ElementsAre;
using testing::IsSupersetOf;
using Offer = LevelCompleteEvent::OfferResult;
using Reason = LevelExitEvent::Reason;

/// A level of two truck slots, the second one empty, with one main objective and two bonus objectives.
std::string LevelJson(std::string_view scene) {
    // The scene name fills every {0}, so hills gets the keys hills_trucks, hills_trailers,
    // hills_main and hills_bonus, and two scenes never share a key. Literal braces are doubled for
    // fmt.
    return fmt::format(R"({{"sceneName": "{0}",
        "trucks": {{"configuration": {{"saveKey": "{0}_trucks", "trucks": [{{"name": "zil130"}}, {{"name": ""}}]}}}},
        "trailers": {{"configuration": {{"saveKey": "{0}_trailers"}}}},
        "mainObjectives": {{"saveKey": "{0}_main", "configurations": [{{"subObjectives": [{{"completeValue": 1}}]}}]}},
        "bonusObjectives": {{"saveKey": "{0}_bonus", "configurations": [{{"subObjectives": [{{"completeValue": 1}}]}},
                                                                         {{"subObjectives": [{{"completeValue": 1}}]}}]}}}})",
                       scene);
}

// Holds the name and properties as its own members, so a test can keep an event after the list of
// recorded calls is gone.
struct Event {
    std::string name;
    Json properties;
};

// Boots the services before touching analytics, then runs a few frames so that the tests begin
// with it initialized. The static helpers turn recorded calls into short values that can be
// compared, reading the records anew each time they are called.
struct LevelAnalytics : Testing::ServicesTest {
    LevelAnalytics() {
        Boot();
        Services().Analytics().Initialize();
        RunFrames(3);
    }

    // A template because single-player levels and challenges are separate configuration types. The
    // configuration is read first, then loaded from an empty store, so that the level starts
    // without saved progress. Progress a test needs must be set after this.
    template <class Configuration>
    static void Prepare(Configuration& level, std::string_view scene) {
        ReadSaved(LevelJson(scene), level);
        Vek::Services::JsonSaveKeys empty;
        level.OnAfterLoad(empty);
    }

    /// The general channel's events, as the product analytics received them.
    static std::vector<Event> Events() {
        // The same log also holds calls of other kinds, such as setUserProperty, so only those
        // marked as events are kept, in the order they were sent.
        std::vector<Event> events;
        for (const Json& call : PerRun<Engine::Amplitude>().ReadCalls()) {
            if (call.Find("call")->AsString() == "event") {
                events.push_back({call.Find("name")->AsString(), *call.Find("properties")});
            }
        }
        return events;
    }
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const Event& event : Events()) {
            names.push_back(event.name);
        }
        return names;
    }
    // Searches from the end, so after a restart it gives the second LevelStart and not the first.
    // It throws when there is none, which fails the test at once instead of checking an empty
    // event.
    static Event Last(std::string_view name) {
        const std::vector<Event> events = Events();
        for (auto event = events.rbegin(); event != events.rend(); ++event) {
            if (event->name == name) {
                return *event;
            }
        }
        throw Error("no event {}", name);
    }
    /// The attribution service's events, as "name property=value ...".
    static std::vector<std::string> VendorEvents() {
        // Text values go in bare and others as JSON, giving lines such as "af_load_level
        // af_launches_num=1". Properties appear in the order the JSON object yields them, and the
        // expected lines depend on that.
        std::vector<std::string> events;
        for (const Json& call : PerRun<Engine::AppsFlyer>().ReadCalls()) {
            if (call.Find("call")->AsString() == "event") {
                std::string line = call.Find("name")->AsString();
                for (const auto& [key, value] : call.Find("properties")->AsObject()) {
                    line += fmt::format(" {}={}", key, value.IsString() ? value.AsString() : value.Dump());
                }
                events.push_back(line);
            }
        }
        return events;
    }
    // Keeps one line for each call, repeats included, so setting a property twice gives two lines.
    // Values are dumped as JSON, for example "FPS 30".
    static std::vector<std::string> UserProperties() {
        std::vector<std::string> set;
        for (const Json& call : PerRun<Engine::Amplitude>().ReadCalls()) {
            if (call.Find("call")->AsString() == "setUserProperty") {
                set.push_back(call.Find("name")->AsString() + " " + call.Find("value")->Dump());
            }
        }
        return set;
    }
    // The key must be present, as the result of Find is used without a check. Text below is the
    // one to use for a property that may be absent.
    static int Integer(const Event& event, std::string_view key) {
        return static_cast<int>(event.properties.Find(key)->AsInteger());
    }
    static std::string Text(const Event& event, std::string_view key) {
        const Json* value = event.properties.Find(key);
        return value ? value->AsString() : "<none>";
    }
};

TEST_F(LevelAnalytics, ALevelsLifeSendsItsEventsInOrderWithTheirProperties) {
    SinglePlayerConfiguration level;
    Prepare(level, "hills");
    // The hardcore flag makes the mode Simulation, and a level time of 0 makes it New. The restart
    // test has neither and gets RegularArcadeContinue.
    level.SingleState().SetIsHardcore(true);
    // The 4 comes back twice: as ProgressionPointsAmount on LevelStart and as af_level for the
    // attribution service.
    Level::SinglePlayerState::Instance().SetLogPoints(4);

    AnalyticsTools::ProcessLoadLevelEvents(level);
    AnalyticsTools::ProcessStartLevelEvents();
    // Just over a minute, so exactly one progression step is sent. The objective is completed only
    // afterwards, which is why that step reports 0 tasks.
    RunSeconds(61.0);
    level.MainObjectives().GetObjective(0).Complete();
    // CompletionTime drops the fraction, so 75.9 is sent as 75. The clock is no longer 0 here, yet
    // the completion event still reports the New mode.
    level.Status().SetTime(75.9f);
    AnalyticsTools::ProcessCompleteLevelEvents(Offer::Continue);
    EXPECT_THAT(EventNames(), ElementsAre("LevelStart", "LevelLoaded", "LevelProgression", "LevelTaskComplete"))
        << "continuing to play sends no finish";
    AnalyticsTools::ProcessExitLevelEvents(Reason::Drop);
    RunFrames(1);

    const Event start = Last("LevelStart");
    EXPECT_EQ(Text(start, "GameMode"), "RegularSimulationNew");
    EXPECT_EQ(Text(start, "GameMap"), "hills");
    EXPECT_EQ(Text(start, "Truck1"), "zil130");
    EXPECT_EQ(Text(start, "Truck2"), "<none>") << "an empty slot";
    EXPECT_EQ(Text(start, "Truck3"), "<none>") << "no such slot";
    EXPECT_EQ(Integer(start, "GameStartNum"), 1);
    // The load request raises the start count before LevelStart is sent, while the load count
    // rises only with ProcessStartLevelEvents. LevelStart therefore shows 1 start and 0 loads, and
    // LevelLoaded shows 1 load.
    EXPECT_EQ(Integer(start, "GameLoadNum"), 0);
    EXPECT_EQ(Integer(start, "ProgressionPointsAmount"), 4);
    EXPECT_EQ(Integer(Last("LevelLoaded"), "GameLoadNum"), 1);

    const Event progression = Last("LevelProgression");
    EXPECT_EQ(Integer(progression, "ProgressionStep"), 1);
    EXPECT_EQ(Integer(progression, "AvgFPS"), 60) << "a minute of frames at 60 a second";
    EXPECT_EQ(Integer(progression, "TasksCompleted"), 0);

    const Event complete = Last("LevelTaskComplete");
    EXPECT_EQ(Text(complete, "OfferResult"), "Continue");
    EXPECT_EQ(Integer(complete, "TasksCompleted"), 1);
    EXPECT_EQ(Integer(complete, "CompletionTime"), 75);
    EXPECT_EQ(Text(complete, "GameMode"), "RegularSimulationNew") << "the mode is taken when the event is made";

    const Event finish = Last("LevelFinish");
    EXPECT_EQ(Text(finish, "LevelExitReason"), "Drop");
    // TotalTime follows the simulated 61 seconds and not the 75.9 put on the level's clock. The
    // tolerance of 0.2 allows for about 12 extra frames at 60 a second.
    EXPECT_NEAR(finish.properties.Find("TotalTime")->AsNumber(), 61.0, 0.2);
    EXPECT_EQ(Integer(finish, "TasksCompleted"), 1);

    EXPECT_THAT(VendorEvents(),
                ElementsAre("af_load_level af_launches_num=1", "af_level_achieved af_launches_num=1 af_level=4"));
    // Exiting clears the shared level name, so the calls that follow count as outside a level.
    EXPECT_EQ(EventStats::Instance().LevelName(), "");

    // Outside a level only the attribution event goes out.
    AnalyticsTools::ProcessCompleteLevelEvents(Offer::Exit);
    AnalyticsTools::ProcessExitLevelEvents(Reason::Complete);
    // Another full minute must add no progression step, which shows that the exit also stopped the
    // step timer. The general channel stays at its five events, and the vendor list grows from two
    // to three.
    RunSeconds(61.0);
    RunFrames(1);
    EXPECT_EQ(EventNames().size(), 5u);
    EXPECT_EQ(VendorEvents().size(), 3u);
}

TEST_F(LevelAnalytics, ARestartStartsTheStepsAgainAndAContinueReportsItsMode) {
    SinglePlayerConfiguration level;
    Prepare(level, "hills");
    // Set before the load request, because a level that already has time on its clock is reported
    // as a continue.
    level.Status().SetTime(30.0f);
    AnalyticsTools::ProcessLoadLevelEvents(level);
    // 121 seconds cross the minute twice and give steps 1 and 2. The 61 seconds after the restart
    // cross it once and give step 1 again.
    RunSeconds(121.0);
    AnalyticsTools::ProcessExitLevelEvents(Reason::Restart);
    AnalyticsTools::ProcessLoadLevelEvents(level);
    RunSeconds(61.0);
    RunFrames(1);

    std::vector<int> steps;
    for (const Event& event : Events()) {
        if (event.name == "LevelProgression") {
            steps.push_back(Integer(event, "ProgressionStep"));
        }
    }
    EXPECT_THAT(steps, ElementsAre(1, 2, 1));
    // ProcessStartLevelEvents is not called here, so there is no LevelLoaded, yet the steps are
    // sent: their time runs from the load request.
    EXPECT_THAT(EventNames(), ElementsAre("LevelStart", "LevelProgression", "LevelProgression", "LevelFinish",
                                          "LevelStart", "LevelProgression"));
    EXPECT_EQ(Text(Last("LevelStart"), "GameMode"), "RegularArcadeContinue");
    // The restart resets the steps but not the start count, which belongs to the level's name and
    // goes on to 2.
    EXPECT_EQ(Integer(Last("LevelStart"), "GameStartNum"), 2);
    EXPECT_EQ(Text(Last("LevelFinish"), "LevelExitReason"), "Restart");
}

// The progress of a finished or failed challenge is erased before the player answers its screen.
TEST_F(LevelAnalytics, AFinishedChallengeReportsItsTasksAndTimeAsTheyWereBeforeItsProgressWasErased) {
    ChallengeConfiguration challenge;
    Prepare(challenge, "chlg_ford");
    AnalyticsTools::ProcessLoadLevelEvents(challenge);
    AnalyticsTools::ProcessStartLevelEvents();
    // One bonus and one main objective are completed, yet 1 task is expected below, so the main
    // one is not added to the count in a challenge.
    challenge.BonusObjectives().GetObjective(1).Complete();
    challenge.MainObjectives().GetObjective(0).Complete();
    challenge.Status().SetTime(42.5f);
    challenge.ResetSaves();
    // Makes sure the clock was really erased. Otherwise the 42 below, cut from 42.5, could have
    // been read from the level itself and would prove nothing about the kept values.
    ASSERT_EQ(challenge.Status().Time(), 0.0f);
    AnalyticsTools::ProcessCompleteLevelEvents(Offer::Restart);
    AnalyticsTools::ProcessExitLevelEvents(Reason::Complete);
    RunFrames(1);

    const Event complete = Last("LevelTaskComplete");
    EXPECT_EQ(Text(complete, "GameMode"), "Challenge");
    EXPECT_EQ(Integer(complete, "TasksCompleted"), 1) << "bonus objectives count in a challenge";
    EXPECT_EQ(Integer(complete, "CompletionTime"), 42);
    EXPECT_EQ(Integer(Last("LevelFinish"), "TasksCompleted"), 1);
}

TEST_F(LevelAnalytics, APauseDoesNotRaiseTheFrameRate) {
    SinglePlayerConfiguration level;
    Prepare(level, "hills");
    AnalyticsTools::ProcessLoadLevelEvents(level);
    // At 30 frames a second the 20 and 41 seconds around the pause make up the 61 that bring the
    // first step.
    frameSeconds = 1.0 / 30.0;
    RunSeconds(20.0);
    // At scale 0 frames still run but level time stands still. If the 100 paused seconds added
    // their frames to the count, 160 seconds of frames over one minute would give 80 instead of
    // 30.
    Time::SetScale(0.0f);
    RunSeconds(100.0);
    Time::SetScale(1.0f);
    RunSeconds(41.0);
    RunFrames(1);
    EXPECT_EQ(Integer(Last("LevelProgression"), "AvgFPS"), 30);
}

TEST_F(LevelAnalytics, UnlocksAreReportedOnlyWhileALevelIsPrepared) {
    Achievements::AchievementData driver;
    ReadSaved(fmt::format(R"({{"achievementType": {}, "capacity": 1}})",
                          static_cast<int>(Achievements::AchievementType::DRIVER)),
              driver);
    // The same unlock is reported before the load, during the level and after the exit; only the
    // middle one may produce an event, since the others have no level to belong to.
    AnalyticsTools::OnAchievementCompleted(driver);
    SinglePlayerConfiguration level;
    Prepare(level, "hills");
    AnalyticsTools::ProcessLoadLevelEvents(level);
    AnalyticsTools::OnAchievementCompleted(driver);
    AnalyticsTools::ProcessExitLevelEvents(Reason::Drop);
    AnalyticsTools::OnAchievementCompleted(driver);
    RunFrames(1);

    EXPECT_THAT(EventNames(), ElementsAre("LevelStart", "AchievementUnlock", "LevelFinish"));
    EXPECT_EQ(Text(Last("AchievementUnlock"), "AchievementId"), "DRIVER");
    EXPECT_EQ(Integer(Last("AchievementUnlock"), "GameStartNum"), 1);
}

TEST_F(LevelAnalytics, TheSettingsPropertiesFallBackToTheDefaultsWithoutAStoredRecord) {
    // Called once with no settings record and once after one is stored, so the first half of the
    // collected lines shows the defaults and the second half the stored values.
    AnalyticsTools::SetSettingProperty();
    Services().Save().SetString("korvane_settings", R"({"frameRate": 60, "isMusicEnabled": false, "contrast": 5})");
    AnalyticsTools::SetSettingProperty();
    RunFrames(1);
    const std::vector<std::string> defaults{"FPS 30",
                                            "Brightness 60.0",
                                            "Contrast -50.0",
                                            "Camera sensivity 1.0",
                                            "Steering sensivity 1.0",
                                            "isSoundEnabled true",
                                            "isMusicEnabled true",
                                            "isYaxisInverted false"};
    std::vector<std::string> set = UserProperties();
    // Drops the properties whose names begin with Gamepad, so that the count and positions below
    // do not depend on them.
    std::erase_if(set, [](const std::string& line) { return line.starts_with("Gamepad"); });
    // Nine lines for each of the two calls. The assertion must stop the test on a shorter list,
    // because the ranges below index into it without a check.
    ASSERT_EQ(set.size(), 18u);
    // Only the name is checked, as the quality value is not fixed by this test. The eight defaults
    // follow it in sending order.
    EXPECT_TRUE(set[0].starts_with("GraphicsQuality "));
    EXPECT_EQ(std::vector(set.begin() + 1, set.begin() + 9), defaults);
    // The stored whole number 5 comes out as "5.0", since contrast is sent as a floating-point
    // value.
    EXPECT_THAT(set, IsSupersetOf({"FPS 60", "Contrast 5.0", "isMusicEnabled false"}));
}

TEST_F(LevelAnalytics, VendorEventsReachOnlyTheServiceThatKnowsTheirNames) {
    LevelUpEvent(5).LogEvent();
    TutorialEvent tutorial;
    // The start step reaches DevToDev as -1, ahead of the numbered steps.
    tutorial.SetStartStep();
    tutorial.LogEvent();
    tutorial.SetStep(7);
    tutorial.LogEvent();
    AppsFlyer::TutorialCompletion(false).LogEvent();
    RunSeconds(2.0);  // The attribution service starts a moment after the others.

    std::vector<std::string> devToDev;
    for (const Json& call : PerRun<Engine::DevToDev>().ReadCalls()) {
        const std::string& kind = call.Find("call")->AsString();
        // Other kinds of call may be in the same log, so only level-ups and tutorial steps are
        // collected.
        if (kind == "levelUp" || kind == "tutorial") {
            devToDev.push_back(kind + " " + call.Find("value")->Dump());
        }
    }
    EXPECT_THAT(devToDev, ElementsAre("levelUp 5", "tutorial -1", "tutorial 7"));
    // The flag is sent as the text False with a capital letter, not as a JSON boolean, which would
    // appear as false.
    EXPECT_THAT(VendorEvents(), ElementsAre("af_tutorial_completion af_success=False"));
    EXPECT_TRUE(Events().empty()) << "nothing on the general channel";
}

// The counters

struct Counters : Testing::ServicesTest {
    Counters() { Boot(); }
    static Vek::Services::ISaveService& Store() { return Services().Save(); }
};

TEST_F(Counters, ALoadRequestCountsAStartAndTheFirstFrameALoad) {
    EventStats& stats = EventStats::Instance();
    // Stored before the level name is set, because setting the name is what reads the total. The
    // later increment then gives 7.
    Store().SetInt("Event_TotalStarts", 6);
    stats.SetLevelName("hills");
    EXPECT_EQ(stats.Loads(), 0);
    EXPECT_EQ(stats.Starts(), 0);
    // The setter writes the level's record at once, with both counts in it, so no separate save
    // call is needed before reading the store.
    stats.SetStarts(stats.Starts() + 1);
    EXPECT_EQ(Store().GetString("Event_hills"), R"({"loads":0,"starts":1})");
    stats.SetLoads(stats.Loads() + 1);
    stats.SetTotalStarts(stats.TotalStarts() + 1);
    EXPECT_EQ(Store().GetString("Event_hills"), R"({"loads":1,"starts":1})");
    EXPECT_EQ(Store().GetInt("Event_TotalStarts"), 7);

    // An empty name keeps the counts in memory, re-reads the total, and writes under the bare prefix.
    Store().SetInt("Event_TotalStarts", 9);
    stats.SetLevelName("");
    EXPECT_EQ(stats.Starts(), 1);
    EXPECT_EQ(stats.TotalStarts(), 9);
    stats.SetLoads(3);
    EXPECT_EQ(Store().GetString("Event_"), R"({"loads":3,"starts":1})");

    // A record that exists but lacks the fields sets both counts to 0, replacing the 3 loads and 1
    // start still in memory. An empty name, by contrast, left them alone.
    Store().SetString("Event_plains", "{}");
    stats.SetLevelName("plains");
    EXPECT_EQ(stats.Loads(), 0);
    EXPECT_EQ(stats.Starts(), 0);
}

}  // namespace
}  // namespace Korvane::Analytics
