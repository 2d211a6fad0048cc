// What the player earns in the driving school is kept: the tutorial keeps no game of its own, but it stores the
// achievements' progress when one is earned, when the player leaves it and when it ends.
#include "frontend/front_end.h"
#include "play/plants_play.h"
#include "progress/achievements_manager.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"
#include "tutorial/controller/tutorial_manager.h"

namespace Korvane::Achievements {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckControl;
using Physics::Trucks::TrucksManager;

class DrivingSchoolAchievements : public ::Testing::FrontEnd {
protected:
    static AchievementData& Lumberjack() { return *AchievementsManager::Instance()->Find(AchievementType::LUMBERJACK); }
    /// The stored record, as the main menu reads it.
    static const AchievementData& StoredLumberjack() {
        for (const auto& record : MainMenuAchievementsManager::Instance()->Achievements()) {
            if (record->Type() == AchievementType::LUMBERJACK) {
                return *record;
            }
        }
        throw Engine::Error("the main menu has no lumberjack");
    }

    void EnterTheTutorial() {
        Tap("TutorialBtn");
        Tap("OkButton");
        WaitForScene("game_tutorial");
        RunSeconds(1.0);
    }

    /// The tutorial's six-wheeler is taken to the spruce nearest to a bend of the way back to the garage, 12 m short
    /// of it and facing it, and driven into it until it falls.
    static Truck* SixWheeler() {
        Truck* kraz = nullptr;
        for (const auto& truck : TrucksManager::Instance()->Trucks()) {
            kraz = TrucksManager::Instance()->GetTruckData(*truck)->Name() == "kraz255" ? truck.Get() : kraz;
        }
        return kraz;
    }

    void FellASpruce() {
        Truck* kraz = SixWheeler();
        ASSERT_NE(kraz, nullptr);
        const Vec2 from{84.0f, -64.0f};
        const Engine::Entity tree = Testing::NearestPlant("spruce", from, 6.0f);
        ASSERT_TRUE(tree);
        const Vec2 target = XZ(Testing::PlantsWorld().Get<GameTerrain::PlantComponent>(tree).position.Value());
        const Vec2 away = glm::normalize(from - target);
        const Vec2 place = target + away * 12.0f;
        TrucksManager::Instance()->SetActiveTruck(kraz);
        Physics::Trucks::TruckTools::MoveTruck(
            *kraz, XAY(place, GameTerrain::TerrainWorld::Instance()->GetHeight(place) + 0.3f),
            Engine::FromEuler({0.0f, glm::degrees(std::atan2(-away.x, -away.y)), 0.0f}), true, false);
        RunSeconds(1.0);
        TruckControl& control = *TruckControl::Instance();
        control.OnIgnitionPressed();
        WaitUntil("the engine runs", [&] { return control.IsEngineStarted(); });
        if (control.IsHanbrakeEnabled()) {
            control.OnHandbrakePressed();
        }
        const float before = Lumberjack().Value();
        HoldKey("w");
        WaitUntil(
            "the spruce is down", [&] { return Lumberjack().Value() > before; }, 30.0);
        ReleaseKey("w");
        HoldKey("s", 1.5);
    }

    /// The lesson's message is answered first: it covers the pause button.
    void Pause() {
        if (Shows("TutorialMessageMenu")) {
            Tap("TutorialMessageMenu/OkButton");
            RunSeconds(0.5);
        }
        Tap("PauseBtn");
    }

    void LeaveThroughThePauseMenu() {
        Pause();
        Tap("MainMenuBtn");
        Tap("OkButton");
        WaitForMainMenu();
    }

    /// The window is closed, or the power fails, and the game starts again: only what was stored is there.
    void StartAgain(bool isPowerCut) {
        isPowerCut ? Kill() : Quit();
        Launch();
        RunSeconds(1.0);
        PressKey("space");
        WaitForMainMenu();
    }
};

TEST_F(DrivingSchoolAchievements, ATreeFelledInTheTutorialEarnsTheLumberjackWhichBothScreensShowAfterARestart) {
    ReachMainMenu();
    EnterTheTutorial();
    const Vec2 parked = XZ(SixWheeler()->Owner().Position());
    // All but one of the trees were felled on earlier days.
    Lumberjack().SetValue(Lumberjack().Capacity() - 1.0f);
    FellASpruce();
    ASSERT_TRUE(Lumberjack().IsCompleted());
    WaitUntil(
        "its toast", [] { return SeesText("Lumberjack"); }, 5.0);
    LeaveThroughThePauseMenu();

    StartAgain(false);
    Tap("AchievementsBtn");
    ASSERT_TRUE(Shows("AchievementsMenu"));
    EXPECT_TRUE(SeesText("1 of 58 unlocked"));
    PressKey("escape");
    RunSeconds(0.4);
    EnterTheTutorial();
    EXPECT_LT(glm::distance(XZ(SixWheeler()->Owner().Position()), parked), 1.0f)
        << "the lessons start afresh: nothing of the last visit was stored";
    Pause();
    Tap("AchievementsBtn");
    ASSERT_TRUE(Shows("AchievementsMenu"));
    EXPECT_TRUE(SeesText("1 of 58 unlocked"));
}

// The moment of earning stores it by itself: a power cut right after it loses nothing.
TEST_F(DrivingSchoolAchievements, AnAchievementEarnedInTheTutorialIsStoredAtOnce) {
    ReachMainMenu();
    EnterTheTutorial();
    Lumberjack().SetValue(Lumberjack().Capacity() - 1.0f);
    FellASpruce();
    ASSERT_TRUE(Lumberjack().IsCompleted());
    StartAgain(true);
    EXPECT_TRUE(StoredLumberjack().IsCompleted());
}

/// How a player goes from the tutorial with a tree felled there.
enum class Way { PauseMenu, WindowClosed, Finished };

class LeavingTheDrivingSchool : public DrivingSchoolAchievements, public testing::WithParamInterface<Way> {};

// A tree counted towards the lumberjack stays counted however the player goes, although the lessons start afresh.
TEST_P(LeavingTheDrivingSchool, KeepsTheProgressEarnedThere) {
    ReachMainMenu();
    EnterTheTutorial();
    FellASpruce();
    const float felled = Lumberjack().Value();
    ASSERT_GE(felled, 1.0f);
    ASSERT_FALSE(Lumberjack().IsCompleted());
    switch (GetParam()) {
        case Way::PauseMenu:
            LeaveThroughThePauseMenu();
            break;
        case Way::WindowClosed:
            StartAgain(false);
            break;
        case Way::Finished:
            // The last lesson's end, and the player's choice of the main menu in its box.
            Tutorial::TutorialManager::Instance()->FinishTutorial();
            WaitUntil("the end is announced", [] { return CanTap("MessageMenu/OkButton"); });
            Tap("MessageMenu/OkButton");
            WaitForMainMenu();
            break;
    }
    StartAgain(true);
    EXPECT_EQ(StoredLumberjack().Value(), felled);
}

std::string NameOf(const testing::TestParamInfo<Way>& info) {
    constexpr std::array<const char*, 3> names{"ThroughThePauseMenu", "ByClosingTheWindow", "AtTheEnd"};
    return names.at(static_cast<size_t>(info.param));
}

INSTANTIATE_TEST_SUITE_P(, LeavingTheDrivingSchool, testing::Values(Way::PauseMenu, Way::WindowClosed, Way::Finished),
                         NameOf);

}  // namespace
}  // namespace Korvane::Achievements
