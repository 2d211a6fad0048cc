// Achievements earned in the whole game by the player's own driving, shown as they are earned and kept across a
// restart of the application.
#include "engine/audio/audio_source.h"
#include "engine/platform/services/analytics.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "frontend/front_end.h"
#include "levels/core/level_manager.h"
#include "progress/achievements_manager.h"
#include "terrain/environment/music_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using Korvane::Achievements::AchievementsManager;
using Korvane::Achievements::AchievementType;
using Korvane::Physics::Trucks::Truck;
using Korvane::Physics::Trucks::TruckControl;
using Korvane::Physics::Trucks::TrucksManager;

class EarningAchievements : public FrontEnd {
protected:
    static bool Earned(AchievementType kind) { return AchievementsManager::Instance()->Find(kind)->IsCompleted(); }
    static bool IsJinglePlaying() {
        const Object* jingle = Korvane::Audio::MusicManager::Instance()->Owner().Find("Achievement");
        return jingle && jingle->Require<AudioSource>().IsPlaying();
    }
    /// The achievements that the product analytics heard of, in order.
    static std::vector<std::string> ReportedUnlocks() {
        std::vector<std::string> unlocks;
        for (const Json& call : PerRun<Amplitude>().ReadCalls()) {
            if (call.Find("call")->AsString() == "event" && call.Find("name")->AsString() == "AchievementUnlock") {
                const Json* id = call.Find("properties")->Find("AchievementId");
                unlocks.push_back(id ? id->AsString() : "<none>");
            }
        }
        return unlocks;
    }
    static void FinishTheLevel() {
        Korvane::Level::LevelManager::Instance()->Configuration().MainObjectives().GetObjective(0).Complete();
    }
    /// From the main menu into a new casual game on the proving ground, over the saved game there if it has one.
    void StartANewGame(bool isOverSavedGame) {
        Tap("FreeGameBtn");
        Tap("ChooseLevelBtn");
        Tap("LevelChooseMenu/Panel/List/Viewport/Content/game_proving");
        if (isOverSavedGame) {
            Tap("ContinueBtn");  // From going on with it to a new game.
        }
        Tap("StartBtn");
        // A map never played starts at once; over a saved game the player says yes, then picks the mode.
        const auto sees = [](std::string_view words) {
            return Korvane::Gui::MenuManager::Instance() && SeesText(words);
        };
        RunSeconds(0.5);
        if (sees("Start a new game on this map?")) {
            Tap("OkButton");
            RunSeconds(0.5);
        }
        if (Korvane::Gui::MenuManager::Instance() && Shows("ModeChooseMenu")) {
            Tap("Casual/PlayBtn");
        }
        WaitForScene("game_proving");
        RunSeconds(1.0);
    }
    void StartTheEngine() {
        Tap("IgnitionBtn");
        WaitUntil("the engine runs", [] { return TruckControl::Instance()->IsEngineStarted(); });
        Tap("ParkingBreakBtn");
    }
};

TEST_F(EarningAchievements, DrivingFarAndCrashingHardEarnTwoThatBothScreensShowAfterARestart) {
    ReachMainMenuReadyToPlay();
    Tap("ProvingBtn");
    WaitForScene("game_proving");
    RunSeconds(1.0);

    // Most of the driver's distance was driven on earlier days; the last few metres are driven now.
    auto& driver = *AchievementsManager::Instance()->Find(AchievementType::DRIVER);
    driver.SetValue(driver.Capacity() - 8.0f);
    StartTheEngine();
    Hold("AccelerateButton");
    WaitUntil(
        "the driver's distance is reached", [] { return Earned(AchievementType::DRIVER); }, 20.0);
    WaitUntil(
        "its toast", [] { return SeesText("Driver"); }, 2.0);
    EXPECT_TRUE(IsJinglePlaying());
    Release("AccelerateButton");
    RunSeconds(5.0);

    // Then back to the yard and at full speed up the asphalt road into a lorry parked across it.
    Truck& truck = *TrucksManager::Instance()->ActiveTruck();
    const auto groundAt = [](Vec2 at) {
        return XAY(at, Korvane::GameTerrain::TerrainWorld::Instance()->GetHeight(at) + 0.3f);
    };
    truck.Owner().SetPosition(groundAt({-66.0f, -70.0f}));
    truck.Owner().SetRotation(FromEuler({0.0f, 0.0f, 0.0f}));
    truck.Chassis().SetVelocity(Vec3(0.0f));
    Truck* zil = nullptr;
    for (const Ref<Truck>& parked : TrucksManager::Instance()->Trucks()) {
        zil = parked->Owner().Name() == "zil130" ? parked.Get() : zil;
    }
    ASSERT_NE(zil, nullptr);
    zil->Owner().SetPosition(groundAt({-66.0f, -26.0f}));
    zil->Owner().SetRotation(FromEuler({0.0f, 90.0f, 0.0f}));
    RunSeconds(1.0);
    Hold("AccelerateButton");
    WaitUntil(
        "the crash", [] { return Earned(AchievementType::STUDENT_DRIVER); }, 30.0);
    Release("AccelerateButton");
    // The crash's own warnings may come first.
    WaitUntil(
        "its toast", [] { return SeesText("Student driver"); }, 8.0);
    EXPECT_TRUE(IsJinglePlaying());
    RunSeconds(4.0);
    EXPECT_THAT(ReportedUnlocks(), testing::ElementsAre("DRIVER", "STUDENT_DRIVER"));

    Relaunch();
    RunSeconds(1.0);
    PressKey("space");
    WaitForMainMenu();
    Tap("AchievementsBtn");
    ASSERT_TRUE(Shows("AchievementsMenu"));
    EXPECT_TRUE(SeesText("2 of 58 unlocked"));
    PressKey("escape");
    RunSeconds(0.4);
    Tap("ProvingBtn");
    WaitForScene("game_proving");
    RunSeconds(1.0);
    Tap("PauseBtn");
    Tap("AchievementsBtn");
    ASSERT_TRUE(Shows("AchievementsMenu"));
    EXPECT_TRUE(SeesText("2 of 58 unlocked"));
}

TEST_F(EarningAchievements, AForesterFinishesAMapWithoutOpeningTheMapEvenAcrossAQuitButANewGameStartsAfresh) {
    ReachMainMenuReadyToPlay();
    StartANewGame(false);
    Tap("MapBtn");
    WaitUntil("the map shows", [] { return Shows("MapMenu"); });
    Tap("CloseMapBtn");
    RunSeconds(0.5);
    Tap("PauseBtn");
    Tap("MainMenuBtn");
    Tap("OkButton");
    WaitForMainMenu();

    // Continued, and finished.
    Tap("FreeGameBtn");
    Tap("StartBtn");
    WaitForScene("game_proving");
    RunSeconds(1.0);
    FinishTheLevel();
    RunFrames(2);
    EXPECT_FALSE(Earned(AchievementType::FORESTER)) << "the map was opened in this game";
    EXPECT_TRUE(Earned(AchievementType::ALL_I_NEED));

    Relaunch();
    RunSeconds(1.0);
    PressKey("space");
    WaitForMainMenu();
    StartANewGame(true);
    FinishTheLevel();
    RunFrames(2);
    EXPECT_TRUE(Earned(AchievementType::FORESTER));
}

}  // namespace
}  // namespace Testing
