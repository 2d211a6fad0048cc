// The plains, the first real map: a new game as it starts, and the place as a player sees it.
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "frontend/map/cloaking_data.h"
#include "frontend/map/map_manager.h"
#include "interface/menus/menu_manager.h"
#include "levels/core/game_logic.h"
#include "levels/core/level_manager.h"
#include "levels/locators/garage.h"
#include "levels/locators/log_station.h"
#include "levels/locators/lumber_mill.h"
#include "levels/locators/random_truck.h"
#include "play/mill_play.h"
#include "play/player/player.h"
#include "progress/achievements_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Level {
namespace {

using Engine::Vec3;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckAddon;
using Physics::Trucks::TrucksManager;
using LogsType = Physics::Trucks::TruckAddonData::LogsType;

class Plains : public Testing::MillPlay {
protected:
    static TrucksManager& Trucks() { return *TrucksManager::Instance(); }
    static LevelConfiguration& Level() { return LevelManager::Instance()->Configuration(); }
    static std::string ModelOf(const Truck& truck) { return Trucks().GetTruckData(truck)->Name(); }
    /// The locked trucks other than the level's own two at the old depot.
    static std::vector<Truck*> RandomTrucks() {
        std::vector<Truck*> found;
        for (const auto& truck : Trucks().Trucks()) {
            const Engine::Vec2 at = XZ(truck->Owner().Position());
            if (truck->Locked() && glm::distance(at, Engine::Vec2(-100, -206)) > 1.0f &&
                glm::distance(at, Engine::Vec2(-91.5f, -208)) > 1.0f) {
                found.push_back(truck.Get());
            }
        }
        return found;
    }
    static long CountOf(std::span<Truck* const> trucks, std::string_view model) {
        return std::ranges::count_if(trucks, [&](const Truck* truck) { return ModelOf(*truck) == model; });
    }

    static bool IsLoaded(const TruckAddon& bunk) { return bunk.PlacedLogsType() == LogsType::SHORT; }

    /// A point of the ground, `lift` metres above it.
    static Vec3 Ground(float x, float z, float lift = 0.0f) {
        return {x, GameTerrain::TerrainWorld::Instance()->GetHeightInterpolated({x, z}) + lift, z};
    }
};

TEST_F(Plains, ANewCasualGameHasTheSlotTrucksAndFourLockedRandomOnes) {
    Launch("level_plains");
    RunSeconds(1.0);
    std::vector<std::string> unlocked;
    for (const auto& truck : Trucks().Trucks()) {
        if (!truck->Locked()) {
            unlocked.push_back(ModelOf(*truck));
        }
    }
    EXPECT_EQ(unlocked, (std::vector<std::string>{"zil130", "uaz469"}));
    EXPECT_EQ(ModelOf(*Trucks().ActiveTruck()), "zil130");
    const std::vector<Truck*> random = RandomTrucks();
    ASSERT_EQ(random.size(), 4u);
    ASSERT_EQ(Trucks().Trucks().size(), 4u + 4u) << "the level's own locked trucks are there too";

    // Each random truck stands on a spot of its own, whose sign names it; the spot that got none has gone.
    const auto spots =
        Locator::LocatorsOf<Locator::RandomTruck>(LevelManager::Instance()->Locators(), Locator::Type::RandomTruck);
    ASSERT_EQ(spots.size(), 5u);
    int taken = 0;
    for (const Locator::RandomTruck* spot : spots) {
        if (const Truck* truck = spot->AssosiatedTruck()) {
            ++taken;
            EXPECT_TRUE(std::ranges::find(random, truck) != random.end());
            EXPECT_EQ(spot->Owner().Find("Label/Name")->Require<Engine::Ui::Text>().GetText(),
                      Vek::Services::Localize(Trucks().GetTruckData(*truck)->LocalizationID()));
        } else {
            EXPECT_FALSE(spot->Owner().IsActiveSelf());
        }
    }
    EXPECT_EQ(taken, 4);
    // The first comes from the second pools, which hold only the lorry; the second from the third, which hold the
    // six-wheeler but at the meadow; the others from the first, which hold the scout but at the lake.
    EXPECT_GE(CountOf(random, "zil130"), 1);
    EXPECT_LE(CountOf(random, "kraz255"), 1);
    EXPECT_GE(CountOf(random, "uaz469"), 1);
    EXPECT_LE(CountOf(random, "uaz469"), 2);
    // Each comes part-used, and so do the add-ons that it was given; those that it comes with are as they are.
    const auto between = [](float low, float high) { return testing::AllOf(testing::Ge(low), testing::Le(high)); };
    int given = 0;
    for (const Truck* truck : random) {
        EXPECT_THAT(truck->DamageData().Progress(), between(0.24f, 0.5f));
        EXPECT_THAT(truck->Fuel().Percentage(), between(0.25f, 0.75f));
        for (const auto& addon : truck->AddonsManager().PlacedAddons()) {
            if (addon->Owner().Get<Physics::Trucks::AutoInstallAddon>()) {
                continue;
            }
            ++given;
            if (addon->FuelCapacity() > 0.0f) {
                EXPECT_THAT(addon->Fuel() / addon->FuelCapacity(), between(0.25f, 0.75f)) << addon->Name();
            }
            if (addon->RepairCapacity() > 0) {
                EXPECT_THAT(static_cast<float>(addon->Repair()) / static_cast<float>(addon->RepairCapacity()),
                            between(0.24f, 0.75f))
                    << addon->Name();
            }
        }
    }

    EXPECT_GT(given, 0) << "the lorry's sets are all of one add-on but at the bog";

    // They come back from the saved list, still locked, with no more random ones.
    Relaunch("level_plains");
    EXPECT_EQ(Trucks().Trucks().size(), 8u);
    EXPECT_EQ(RandomTrucks().size(), 4u);
}

TEST_F(Plains, ANewHardGameHasTwoRandomTrucks) {
    Launch("level_plains");
    Level().ResetSaves();
    Vek::Services::ServicesManager::Instance()->CloudSave().SetString("SingleState_level_plains",
                                                                      R"({"time":0,"hard":1})");
    Vek::Services::ServicesManager::Instance()->CloudSave().Save();
    Quit();
    Launch("level_plains");
    ASSERT_TRUE(Level().IsHard());
    const std::vector<Truck*> random = RandomTrucks();
    ASSERT_EQ(random.size(), 2u);
    // The first is the lorry or the six-wheeler, the second the scout but at the lake.
    EXPECT_LE(CountOf(random, "uaz469"), 1);
    EXPECT_LE(CountOf(random, "kraz255"), 1);
}

TEST_F(Plains, DrivingUpToALockedTruckUnlocksItUncoversItOnTheMapAndSaysSo) {
    Launch("level_plains");
    const auto spots =
        Locator::LocatorsOf<Locator::LockedTruck>(LevelManager::Instance()->Locators(), Locator::Type::LockedTruck);
    ASSERT_EQ(spots.size(), 2u) << "the old six-wheeler's and the army truck's";
    EXPECT_EQ(ModelOf(*spots.back()->AssosiatedTruck()), "ural4320");
    Locator::LockedTruck& spot = *spots.front();
    Truck* old = spot.AssosiatedTruck();
    ASSERT_TRUE(old);
    EXPECT_EQ(ModelOf(*old), "kraz255");
    const Engine::Vec2 at = XZ(old->Owner().Position());
    Gui::MapManager& map = *Gui::MapManager::Instance();
    map.SetCloaking(at.x, at.y, 40.0f, Gui::Cloak::hidden);

    // The scout, brought to the old depot's track, drives up to it.
    Truck& scout = *Trucks().Trucks()[1];
    ASSERT_EQ(ModelOf(scout), "uaz469");
    Trucks().SetActiveTruck(&scout);
    Physics::Trucks::TruckTools::MoveTruck(scout, Ground(-88, -189, 0.5f), Engine::FromEuler({0, 225, 0}), true, false);
    RunSeconds(1.0);
    ShotFrom("plains-locked-truck", Ground(-90, -192, 3), Ground(-100, -206, 3));
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
    Tap("ParkingBreakBtn");
    ASSERT_TRUE(old->Locked());
    DriveAlong(scout.Owner(), "old_depot", 3.0f);
    HoldKey("w");
    WaitUntil("it is unlocked", [&] { return !old->Locked(); });
    ReleaseKey("w");
    HoldKey("s", 1.0);
    EXPECT_FALSE(spot.Owner().IsActiveSelf());
    EXPECT_TRUE(map.IsUncloaked(at.x, at.y));
    EXPECT_FALSE(map.IsUncloaked(at.x + 20.0f, at.y)) << "only 10 m around it";
    WaitUntil("the find is announced", [] { return SeesText("Aurochs 6x6 unlocked!"); });

    // It stays unlocked, and its place stays empty.
    Relaunch("level_plains");
    EXPECT_FALSE(Trucks().Trucks()[2]->Locked());
    RunFrames();
    EXPECT_FALSE(
        Locator::LocatorsOf<Locator::LockedTruck>(LevelManager::Instance()->Locators(), Locator::Type::LockedTruck)
            .front()
            ->Owner()
            .IsActiveSelf());
}

// The lorry comes to the depot without its log bunk, which the player fits at the depot's garage before the run.
TEST_F(Plains, ACasualGameIsWonByFittingABunkAtTheGarageAndDrivingLogsFromTheLogStationsToBothMills) {
    Launch("level_plains");
    // A player who has been through the tutorial's offer, so that the main menu's play buttons work afterwards.
    Vek::Services::ServicesManager::Instance()->CloudSave().SetBool("TutorialStarted", true);
    Truck& lorry = *Trucks().ActiveTruck();
    ASSERT_EQ(ModelOf(lorry), "zil130");
    const auto bunkOn = [&]() -> TruckAddon* {
        for (const auto& addon : lorry.AddonsManager().PlacedAddons()) {
            if (addon && addon->Name() == "zil_carriage") {
                return addon.Get();
            }
        }
        return nullptr;
    };
    if (TruckAddon* fitted = bunkOn()) {
        lorry.AddonsManager().RemoveAddonFromSlot(*fitted, true);
    }
    RunSeconds(1.0);
    ASSERT_EQ(bunkOn(), nullptr);
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
    Tap("ParkingBreakBtn");

    // Across the yard and into the garage's bay, which opens its add-ons.
    const std::array<Engine::Vec2, 3> intoGarage{{{-158.0f, -162.0f}, {-165.0f, -166.0f}, {-166.0f, -173.0f}}};
    DriveThrough(lorry.Owner(), intoGarage, 3.0f);
    WaitUntil("the add-ons show", [] { return Gui::MenuManager::Instance()->IsMenuShowing("AddonsMenu"); });
    Tap("zil_carriage/Action");
    WaitUntil("the bunk is on", [&] { return bunkOn() != nullptr; });
    TruckAddon* bunk = bunkOn();
    Tap("CloseBtn");
    // Backed out into the yard, and round onto the road to the log station.
    HoldKey("s");
    WaitUntil(
        "the lorry is out in the yard", [&] { return lorry.Owner().Position().z > -156.0f; }, 30.0);
    ReleaseKey("s");
    const std::array<Engine::Vec2, 3> toRoad{{{-168.0f, -160.0f}, {-173.0f, -162.0f}, {-178.0f, -162.0f}}};
    DriveThrough(lorry.Owner(), toRoad, 3.0f);

    const auto mill = [](int index) { return Level().MainObjectives().GetSubObjective(index, 0); };
    DriveAlong(lorry.Owner(), "to_logs", 4.0f);
    WaitUntil("the depot's logs are on", [&] { return IsLoaded(*bunk); });
    DriveAlong(lorry.Owner(), "safe", 7.0f, 300.0);
    AcceptTheMillsOffer();
    WaitUntil("the north mill has them", [&] { return mill(0).IsCompleted(); });
    EXPECT_FALSE(IsLoaded(*bunk));
    EXPECT_FALSE(Level().MainObjectives().IsAllCompleted());

    DriveAlong(lorry.Owner(), "forest", 4.0f);
    WaitUntil("the forest's logs are on", [&] { return IsLoaded(*bunk); });
    DriveAlong(lorry.Owner(), "east_mill", 7.0f, 200.0);
    AcceptTheMillsOffer();
    WaitUntil("the level is won", [] { return Level().MainObjectives().IsAllCompleted(); });
    EXPECT_TRUE(mill(1).IsCompleted());
    EXPECT_FALSE(Find<Game::GameLogic>(Engine::Search::WithInactive).Owner().IsActiveInTree())
        << "the level did not end";
    WaitUntil("the map is finished",
              [] { return Gui::MenuManager::Instance()->IsMenuShowing("SinglePlayerCompleteMenu"); });
    RunSeconds(0.5);
    EXPECT_TRUE(SeesText("Finished in casual mode"));
    Screenshot("plains-won");

    // Back at the menu, the plains' card says that they are finished and shows the line-up as the best result.
    LeaveTheCompleteScreenForTheLevels();
    EXPECT_TRUE(SeesText("Finished, casual"));
    const auto stars =
        Engine::Scenes::FindObject("SinglePlayerMenu/Panel/Body/Levels/List/Viewport/Content/level_plains/Info/Stars");
    ASSERT_NE(stars, nullptr);
    EXPECT_FALSE(stars->Children().empty()) << "the best line-up's points";
}

// The lorry, with the bunk that it starts with, loads at the depot and takes the long safe road to the north mill
// without a scrape: the load comes with care.
TEST_F(Plains, TheSafeRoadTakesALoadToTheNorthMillWithoutAScratch) {
    Launch("level_plains");
    Truck& lorry = *Trucks().ActiveTruck();
    TruckAddon* bunk = nullptr;
    for (const auto& addon : lorry.AddonsManager().PlacedAddons()) {
        bunk = addon && addon->Name() == "zil_carriage" ? addon.Get() : bunk;
    }
    ASSERT_NE(bunk, nullptr);
    RunSeconds(1.0);
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
    Tap("ParkingBreakBtn");
    const auto& careful =
        *Achievements::AchievementsManager::Instance()->Find(Achievements::AchievementType::DRIVE_CAREFULLY);
    DriveAlong(lorry.Owner(), "to_logs", 4.0f);
    WaitUntil("the depot's logs are on", [&] { return IsLoaded(*bunk); });
    const int damage = lorry.DamageData().Value();
    DriveAlong(lorry.Owner(), "safe", 6.0f, 300.0);
    EXPECT_EQ(lorry.DamageData().Value(), damage);
    EXPECT_FALSE(careful.IsCompleted()) << "not until the mill has the logs";
    AcceptTheMillsOffer();
    WaitUntil("the north mill has them", [] { return Level().MainObjectives().GetSubObjective(0, 0).IsCompleted(); });
    EXPECT_TRUE(careful.IsCompleted());
}

// The lorry swaps its bunk for the garage cargo at the depot's garage, goes through the log station's lane without
// stopping and along the safe road to the north garage's track, and the cargo's points open the north garage.
TEST_F(Plains, GaragePointsFromTheDepotOpenTheNorthGarage) {
    Launch("level_plains");
    Truck& lorry = *Trucks().ActiveTruck();
    const auto placed = [&](std::string_view name) {
        return std::ranges::any_of(lorry.AddonsManager().PlacedAddons(),
                                   [&](const auto& addon) { return addon && addon->Name() == name; });
    };
    const auto garage = [](int index) {
        return Level().BonusObjectives().GetSubObjective(LevelBonusObjectives::ObjectiveType::Garages, index);
    };
    ASSERT_TRUE(garage(0).IsCompleted()) << "the depot's garage is open from the start";
    ASSERT_FALSE(garage(1).IsCompleted());
    RunSeconds(1.0);
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
    Tap("ParkingBreakBtn");
    const std::array<Engine::Vec2, 3> intoGarage{{{-158.0f, -162.0f}, {-165.0f, -166.0f}, {-166.0f, -173.0f}}};
    DriveThrough(lorry.Owner(), intoGarage, 3.0f);
    WaitUntil("the add-ons show", [] { return Gui::MenuManager::Instance()->IsMenuShowing("AddonsMenu"); });
    // The bunk comes off first, as the cargo needs its place.
    Tap("zil_carriage/Action");
    WaitUntil("the bunk is off", [&] { return !placed("zil_carriage"); });
    Tap("GarageTab");
    Tap("garage_cargo/Action");
    WaitUntil("the cargo is on", [&] { return placed("garage_cargo"); });
    Tap("CloseBtn");
    HoldKey("s");
    WaitUntil(
        "the lorry is out in the yard", [&] { return lorry.Owner().Position().z > -156.0f; }, 30.0);
    ReleaseKey("s");
    HoldKey("w");
    WaitUntil("the lorry stops backing", [&] { return lorry.GetForwardLinVel() > -0.2f; });
    ReleaseKey("w");
    const std::array<Engine::Vec2, 5> throughTheLogStation{
        {{-168.0f, -160.0f}, {-173.0f, -162.0f}, {-192.0f, -162.0f}, {-204.0f, -159.0f}, {-212.0f, -146.0f}}};
    DriveThrough(lorry.Owner(), throughTheLogStation, 4.0f);
    DriveAlong(lorry.Owner(), "safe", 7.0f, 300.0,
               [&] { return glm::distance(XZ(lorry.Owner().Position()), Engine::Vec2(20.0f, 135.0f)) < 3.0f; });
    DriveAlong(lorry.Owner(), "garage_north", 4.0f);
    WaitUntil("the north garage opens", [&] { return garage(1).IsCompleted(); });
    EXPECT_FALSE(placed("garage_cargo")) << "handed over";
    EXPECT_TRUE(Level().BonusObjectives().GetObjective(LevelBonusObjectives::ObjectiveType::Garages).IsCompleted());
    EXPECT_TRUE(Achievements::AchievementsManager::Instance()
                    ->Find(Achievements::AchievementType::LEVEL_GARAGES_PLAINS)
                    ->IsCompleted());
}

/// The start, the worst of the bog and the ford, as a player sees them.
TEST_F(Plains, ShotsOfThePlains) {
    Launch("level_plains");
    RunSeconds(2.0);
    ShotFrom("plains-start", Ground(-128, -150, 3), Ground(-150, -160, 1));
    ShotFrom("plains-depot", Ground(-120, -140, 14), Ground(-170, -166, 0));
    ShotFrom("plains-log-station", Ground(-176, -150, 5), Ground(-190, -162, 2));
    ShotFrom("plains-bog", Ground(-45, -80, 5), Ground(-10, -55, 0));
    ShotFrom("plains-ford", Ground(75, -150, 5), Ground(98, -138, 0));
    ShotFrom("plains-lake", Ground(-120, 20, 8), Ground(-165, 50, 0));
    ShotFrom("plains-north-mill", Ground(126, 150, 9), Ground(152, 166, 3));
    ShotFrom("plains-forest-log-station", Ground(200, 140, 6), Ground(212, 120, 2));
    ShotFrom("plains-east-mill", Ground(150, -95, 8), Ground(165, -120, 3));
    ShotFrom("plains-north-garage", Ground(22, 150, 5), Ground(30, 176, 2));
}

// The lorry rolls into the depot's log station with the pedal up, takes its load, and from the next press the
// accelerator stays down all the way along the safe road into the north mill's lane: the load is unstoppable.
TEST_F(Plains, AnAcceleratorHeldFromTheLoadIntoTheNorthMillIsUnstoppable) {
    Launch("level_plains");
    Truck& lorry = *Trucks().ActiveTruck();
    TruckAddon* bunk = nullptr;
    for (const auto& addon : lorry.AddonsManager().PlacedAddons()) {
        bunk = addon && addon->Name() == "zil_carriage" ? addon.Get() : bunk;
    }
    ASSERT_NE(bunk, nullptr);
    auto& achievements = *Achievements::AchievementsManager::Instance();
    const auto& unstoppable = *achievements.Find(Achievements::AchievementType::UNSTOPPABLE);
    const auto& control = *Physics::Trucks::TruckControl::Instance();
    RunSeconds(1.0);
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [&] { return control.IsEngineStarted(); });
    Tap("ParkingBreakBtn");
    // Up to the lane's mouth and a stop there: the station loads while neither pedal is down.
    DriveAlong(lorry.Owner(), "to_logs", 4.0f, 120.0, [&] { return achievements.IsLogStationNearby(); });
    WaitUntil("the depot's logs are on", [&] { return IsLoaded(*bunk); });
    ASSERT_TRUE(achievements.IsAchievementTrackingInProgress(Achievements::AchievementType::UNSTOPPABLE))
        << "the load waits for the accelerator";

    // The foot goes down on the key and stays there. The driver's hands only steer and brake: their accelerator is
    // moved to a key that does nothing while driving.
    HoldKey("w");
    drivingControls.accelerate = "f12";
    RunFrames(2);
    ASSERT_TRUE(control.IsAccelerating());
    DriveAlong(lorry.Owner(), "to_logs", 4.0f);
    DriveAlong(lorry.Owner(), "safe", 6.0f, 300.0, [&] { return achievements.IsLumberMillNearby(); });
    EXPECT_TRUE(control.IsAccelerating()) << "never let go";
    EXPECT_TRUE(unstoppable.IsCompleted());
    ReleaseKey("w");
}

}  // namespace
}  // namespace Korvane::Level
