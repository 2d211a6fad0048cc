// The parts of stations that run by themselves: the billboard's fade by distance, and the lumber mill's bookkeeping.
#include "engine/ui/graphics/canvas_group.h"
#include "levels/core/level_manager.h"
#include "levels/locators/active_truck_distance_tracker.h"
#include "levels/locators/fuel_station.h"
#include "levels/locators/lumber_mill.h"
#include "play/player/player.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Level {
namespace {

using Engine::Vec3;

class Locators : public Testing::Player {};

TEST_F(Locators, ABillboardFadesWhileTheDrivenTruckIsFartherThanItsDistance) {
    Launch("game_proving");
    RunSeconds(1.0);  // The trucks settle.
    const Vec3 truck = Physics::Trucks::FindActiveTruck()->Owner().Position();
    Engine::Object& sign = Spawn(R"({"CanvasGroup": {}, "ActiveTruckDistanceTracker": {"canvasGroup": ".",
                                     "maxDistance": 30}})",
                                 {.position = truck + Vec3(60, 0, 0)});
    const auto& tracker = *sign.Get<Locator::ActiveTruckDistanceTracker>();
    const auto& group = *sign.Get<Engine::Ui::CanvasGroup>();
    struct Case {
        float metres;
        bool isHided;
        float alpha;
    };
    // From the sign's first frame on, one check a second and a fade of a second.
    for (const Case& step : {Case{60, true, 0}, Case{29.5f, false, 1}, Case{45, true, 0}, Case{1, false, 1}}) {
        sign.SetPosition(truck + Vec3(step.metres, 0, 0));
        RunSeconds(2.1);
        EXPECT_EQ(tracker.IsHided(), step.isHided) << step.metres;
        EXPECT_EQ(group.Alpha(), step.alpha) << step.metres;
    }
}

TEST_F(Locators, AFuelStationSaysNothingToATruckThatArrivesFull) {
    Launch("game_proving");
    const auto stations =
        Locator::LocatorsOf<Locator::FuelStation>(LevelManager::Instance()->Locators(), Locator::Type::FuelStation);
    ASSERT_EQ(stations.size(), 1u);
    Physics::Trucks::Truck& truck = *Physics::Trucks::FindActiveTruck();
    Physics::Trucks::TruckFuel& fuel = truck.Fuel();
    fuel.SetCurrent(fuel.Capacity());
    stations.front()->TruckRefuel(truck);
    RunSeconds(0.5);
    EXPECT_FALSE(SeesText("Tank filled up"));

    fuel.SetCurrent(fuel.Capacity() - 0.5f);
    stations.front()->TruckRefuel(truck);
    EXPECT_EQ(fuel.Current(), fuel.Capacity());
    RunSeconds(0.5);
    EXPECT_TRUE(SeesText("Tank filled up"));
}

TEST_F(Locators, ALumberMillFollowsItsSubObjectiveAndClampsItsProgress) {
    Launch("game_proving");
    LevelConfiguration& level = LevelManager::Instance()->Configuration();
    // A second mill bound to a sub-objective that the level does not have reads as needing nothing.
    Engine::Object& stray = Spawn(R"({"LumberMill": {"mainObjectiveIndex": 0, "mainSubObjectiveIndex": 5}})");
    RunFrames();
    const auto& mill = *stray.Get<Locator::LumberMill>();
    EXPECT_FALSE(mill.IsCompleted());
    EXPECT_EQ(mill.RequiredPoints(), 0);
    EXPECT_EQ(mill.Progress(), 0);

    // Points past the goal count only up to it; the level's own mill announces the completion once.
    level.MainObjectives().GetSubObjective(0, 0).SetValue(11);
    RunSeconds(1.0);
    const auto mills =
        Locator::LocatorsOf<Locator::LumberMill>(LevelManager::Instance()->Locators(), Locator::Type::LumberMill);
    ASSERT_EQ(mills.size(), 1u);
    EXPECT_TRUE(mills.front()->IsCompleted());
    EXPECT_EQ(mills.front()->Progress(), 8);
    // That finished the map: its screen holds the toast back until the player drives on, past the rating prompt.
    Tap("SinglePlayerCompleteMenu/Panel/Buttons/ContinueBtn");
    Tap("NotNowBtn");
    RunSeconds(1.0);
    EXPECT_TRUE(SeesText("Delivery complete!"));
}

}  // namespace
}  // namespace Korvane::Level
