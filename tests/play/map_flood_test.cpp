// The flood, played: a casual game won by driving over the levees, the places that a player must get to, a hard
// game's logs, and the achievements that its meadows, crops, roads and hills are there for.
#include "bake/level/routes.h"
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "frontend/map/map_manager.h"
#include "interface/menus/menu_manager.h"
#include "levels/bonus/exploration.h"
#include "levels/breakables/breakable_object.h"
#include "levels/core/game_logic.h"
#include "levels/core/level_manager.h"
#include "levels/locators/attached_log_kiosk.h"
#include "levels/locators/attached_log_scavenge.h"
#include "levels/locators/garage.h"
#include "levels/locators/log_scavenge_manager.h"
#include "levels/locators/log_station.h"
#include "levels/locators/lumber_mill.h"
#include "levels/locators/manual_logs_manager.h"
#include "play/station_play.h"
#include "progress/achievements_manager.h"
#include "terrain/environment/day_time_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Level {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckAddon;
using Physics::Trucks::TrucksManager;
using LogsType = Physics::Trucks::TruckAddonData::LogsType;

class Flood : public Testing::StationPlay {
protected:
    static TrucksManager& Trucks() { return *TrucksManager::Instance(); }
    static std::string ModelOf(const Truck& truck) { return Trucks().GetTruckData(truck)->Name(); }
    static Vec3 Ground(float x, float z, float lift = 0.0f) {
        return {x, GameTerrain::TerrainWorld::Instance()->GetHeightInterpolated({x, z}) + lift, z};
    }
    static Achievements::AchievementData& Achievement(Achievements::AchievementType kind) {
        return *Achievements::AchievementsManager::Instance()->Find(kind);
    }
    static Truck& TruckOfModel(std::string_view model) {
        for (const auto& truck : Trucks().Trucks()) {
            if (!truck->Locked() && ModelOf(*truck) == model) {
                return *truck;
            }
        }
        throw Engine::Error("the flood has no {} to drive", model);
    }
    /// The locked trucks, the pumping station's two among them.
    static long LockedTrucks() {
        return std::ranges::count_if(Trucks().Trucks(), [](const auto& truck) { return truck->Locked(); });
    }
    static bool IsLoaded(const TruckAddon& bunk) { return bunk.PlacedLogsType() == LogsType::SHORT; }
    static TruckAddon& BunkOf(const Truck& truck) {
        for (const auto& addon : truck.AddonsManager().PlacedAddons()) {
            if (addon && addon->Name() == "zil_carriage") {
                return *addon;
            }
        }
        throw Engine::Error("the lorry has no bunk");
    }
    static auto Mill(int index) { return Level().MainObjectives().GetSubObjective(index, 0); }

    void StartTheEngine() {
        Tap("IgnitionBtn");
        WaitUntil("the engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
        Tap("ParkingBreakBtn");
    }
    /// From a stop short of a station, on the pedal into it and a stop at `place`: a station that serves a truck
    /// which is neither speeding up nor braking puts its menu over the controls, and shuts it for good when the truck
    /// then brakes, so a truck must not roll into one.
    void CreepInto(const Truck& truck, Vec2 place) {
        HoldKey("w");
        WaitUntil("the truck is in", [&] {
            const Vec2 ahead = place - XZ(truck.Owner().Position());
            return glm::length(ahead) < 1.5f || glm::dot(ahead, XZ(truck.Owner().Forward())) < 0.0f;
        });
        ReleaseKey("w");
        HoldKey("s");
        WaitUntil("the truck stops", [&] { return std::abs(truck.GetForwardLinVel()) < 0.2f; });
        ReleaseKey("s");
    }
    /// Drives the road as `DriveAlong` does, stops short of the station at its end and creeps in.
    void DriveInto(const Truck& truck, std::string_view road, float metresASecond, double limitSeconds = 300.0) {
        const Vec3 end = Bake::Levels::Routes::Load("level_flood").roads.at(std::string(road)).points.back();
        const auto toEnd = [&] { return glm::distance(XZ(truck.Owner().Position()), XZ(end)); };
        DriveAlong(truck.Owner(), road, metresASecond, limitSeconds, [&] { return toEnd() < 30.0f; });
        DriveAlong(truck.Owner(), road, 3.0f, 60.0, [&] { return toEnd() < 9.0f; });
        CreepInto(truck, XZ(end));
    }
    /// A truck that stops in a mill with logs on is offered to unload them there.
    void AcceptTheMillsOffer() {
        WaitUntil("the mill offers to unload", [] { return SeesText("Unload the logs at the mill?"); });
        Tap("MessageMenu/OkButton");
    }
};

// The lorry loads at the depot, takes the west levee to the north mill, fords the river to the high farm's logs and
// comes down the east side to the east mill. No lookout lies on that way, and the bunk only ever carries short logs.
TEST_F(Flood, ACasualGameIsWonOverTheLeveesWithShortLogsAndNoLookout) {
    Launch("level_flood");
    Vek::Services::ServicesManager::Instance()->CloudSave().SetBool("TutorialStarted", true);
    RunSeconds(1.0);
    Truck& lorry = *Trucks().ActiveTruck();
    ASSERT_EQ(ModelOf(lorry), "zil130");
    EXPECT_EQ(LockedTrucks(), 2 + 4) << "the pumping station's two and four random ones";
    TruckAddon& bunk = BunkOf(lorry);
    StartTheEngine();

    DriveAlong(lorry.Owner(), "to_logs", 4.0f);
    WaitUntil("the depot's logs are on", [&] { return IsLoaded(bunk); });
    DriveInto(lorry, "west_levee", 8.0f);
    AcceptTheMillsOffer();
    WaitUntil("the north mill has them", [&] { return Mill(0).IsCompleted(); });
    EXPECT_FALSE(IsLoaded(bunk));
    EXPECT_TRUE(Achievement(Achievements::AchievementType::SIZE_DOESNT_MATTER).IsCompleted())
        << "a mill filled with short logs alone";
    EXPECT_FALSE(Level().MainObjectives().IsAllCompleted());

    DriveInto(lorry, "north", 6.0f);
    WaitUntil("the high farm's logs are on", [&] { return IsLoaded(bunk); });
    DriveInto(lorry, "east", 8.0f);
    AcceptTheMillsOffer();
    WaitUntil("the level is won", [] { return Level().MainObjectives().IsAllCompleted(); });
    EXPECT_TRUE(Mill(1).IsCompleted());
    EXPECT_TRUE(Achievement(Achievements::AchievementType::BLIND_NAVIGATION).IsCompleted()) << "won without a lookout";
    WaitUntil("the map is finished",
              [] { return Gui::MenuManager::Instance()->IsMenuShowing("SinglePlayerCompleteMenu"); });
    RunSeconds(0.5);
    EXPECT_TRUE(SeesText("Finished in casual mode"));
    Screenshot("flood-won");

    // The level menu lists the flood as finished.
    LeaveTheCompleteScreenForTheLevels();
    ASSERT_NE(Engine::Scenes::FindObject("SinglePlayerMenu/Panel/Body/Levels/List/Viewport/Content/level_flood"),
              nullptr);

    // And a new game of it starts from there, in place of the finished one.
    // Its card lies below the first six, so the list is dragged up to bring it into view.
    Tap("ChooseLevelBtn");
    const Engine::Vec2 list = PositionOf("LevelChooseMenu/Panel/List/Viewport");
    Drag(list, list + Engine::Vec2(0, 300));
    Tap("LevelChooseMenu/Panel/List/Viewport/Content/level_flood");
    Tap("ContinueBtn");
    Tap("StartBtn");
    Tap("OkButton");
    Tap("Casual/PlayBtn");
    WaitForScene("level_flood");
    RunSeconds(1.0);
    EXPECT_FALSE(Mill(0).IsCompleted());
}

// The scout with the roof load, taken over from the map, climbs to the three lookouts in one drive: over the south
// hill from the depot to the west levee, over the west hill and back through the alder wood, squashing the big
// mushrooms in its ruts, and up the north hill. Each lookout clears the map around it, and the last one finishes the
// lookouts' goal.
TEST_F(Flood, TheRoofedScoutReachesEveryLookoutInOneDriveThroughTheMushroomWood) {
    Launch("level_flood");
    RunSeconds(1.0);
    Truck& scout = TruckOfModel("uaz469_roof");
    TakeFromTheMap(scout);
    StartTheEngine();
    const auto reached = [](int index) {
        return Level()
            .BonusObjectives()
            .GetSubObjective(LevelBonusObjectives::ObjectiveType::Watchpoints, index)
            .IsCompleted();
    };
    const auto near = [&](Vec2 place, float metres) {
        return [&scout, place, metres] { return glm::distance(XZ(scout.Owner().Position()), place) < metres; };
    };
    Gui::MapManager& map = *Gui::MapManager::Instance();
    ASSERT_FALSE(map.IsUncloaked(-112.0f, -200.0f));

    // Out of the yard at its south-east corner, where the south hill's track begins.
    const std::array<Vec2, 2> toTheTrack{{{-199.0f, -223.0f}, {-194.0f, -232.0f}}};
    DriveThrough(scout.Owner(), toTheTrack, 3.0f);
    DriveAlong(scout.Owner(), "lookout_south", 7.0f, 200.0);
    EXPECT_TRUE(reached(0)) << "the south hill";
    EXPECT_TRUE(map.IsUncloaked(-112.0f, -200.0f));
    DriveAlong(scout.Owner(), "west_levee", 8.0f, 200.0, near({-153.0f, -60.0f}, 3.0f));
    DriveAlong(scout.Owner(), "lookout_west", 7.0f, 200.0);
    EXPECT_TRUE(reached(1)) << "the west hill";
    DriveAlong(scout.Owner(), "wood", 6.0f, 200.0);
    EXPECT_TRUE(Achievement(Achievements::AchievementType::MUSHROOMER).IsCompleted()) << "the mushrooms in the ruts";
    DriveAlong(scout.Owner(), "west_levee", 8.0f, 200.0, near({-121.0f, 150.0f}, 3.0f));
    EXPECT_FALSE(reached(2));
    EXPECT_FALSE(Achievement(Achievements::AchievementType::EXPLORER).IsCompleted());
    DriveAlong(scout.Owner(), "lookout_north", 7.0f, 200.0);
    EXPECT_TRUE(reached(2)) << "the north hill";
    EXPECT_TRUE(Level().BonusObjectives().GetObjective(LevelBonusObjectives::ObjectiveType::Watchpoints).IsCompleted());
    EXPECT_TRUE(Achievement(Achievements::AchievementType::EXPLORER).IsCompleted());
    EXPECT_TRUE(Achievement(Achievements::AchievementType::LEVEL_CLOAKING_FLOOD).IsCompleted());
}

// A game played into the evening: after dark the scout takes the south levee across both wet meadows, then turns down
// the farm track, whose ruts are full of pumpkins.
TEST_F(Flood, AtNightTheScoutCrossesBothMeadowsAndThePumpkinField) {
    // A game that has been played for eight hours since noon, then closed and taken up again.
    Launch("level_flood");
    RunSeconds(1.0);
    Level().Status().SetTime(8.0f * DayTime::DayTimeManager::dayDuration / 24.0f);
    Relaunch("level_flood");
    RunSeconds(1.0);
    DayTime::DayTimeManager& clock = *DayTime::DayTimeManager::Instance();
    EXPECT_NEAR(clock.DayTime(), 20.0f, 0.1f);
    ASSERT_TRUE(clock.IsNight());

    Truck& scout = TruckOfModel("uaz469_roof");
    TakeFromTheMap(scout);
    StartTheEngine();
    const auto& plumber = Achievement(Achievements::AchievementType::PLUMBER);
    const auto& farmer = Achievement(Achievements::AchievementType::FARMER);
    const std::array<Vec2, 1> toTheLevee{{{-196.0f, -221.0f}}};
    DriveThrough(scout.Owner(), toTheLevee, 3.0f);
    DriveAlong(scout.Owner(), "south_levee", 8.0f, 200.0, [&] { return scout.Owner().Position().x > -10.0f; });
    EXPECT_FALSE(plumber.IsCompleted()) << "one meadow so far";
    DriveAlong(scout.Owner(), "south_levee", 8.0f, 200.0,
               [&] { return glm::distance(XZ(scout.Owner().Position()), Vec2(62.0f, -137.0f)) < 3.0f; });
    EXPECT_TRUE(plumber.IsCompleted()) << "both meadows by night";
    EXPECT_LT(farmer.Value(), 1.0f);
    DriveAlong(scout.Owner(), "farm", 5.0f, 100.0);
    EXPECT_TRUE(farmer.IsCompleted()) << farmer.Value() << " pumpkins";
    const auto pumpkins = [](bool isBroken) {
        return std::ranges::count_if(Engine::Scenes::FindComponents<PumpkinBreakHandler>(Engine::Search::WithInactive),
                                     [&](const PumpkinBreakHandler* pumpkin) {
                                         return isBroken
                                                    ? pumpkin->Owner().GetLayer() == Engine::Layer::Named("Default")
                                                    : !pumpkin->Owner().IsActiveSelf();
                                     });
    };
    const auto broken = pumpkins(true);
    EXPECT_GE(broken, 20);
    EXPECT_GT(clock.DayTime(), 20.0f) << "the clock runs";

    // The burst pumpkins are gone when the game is taken up again.
    Relaunch("level_flood");
    EXPECT_EQ(pumpkins(false), broken);
}

// The little saloon, taken over from the map at the depot, runs the length of the south levee to the east mill: a
// diagonal across the whole map, which is the world cruise.
TEST_F(Flood, TheSaloonCruisesTheSouthLeveeFromTheDepotToTheEastMill) {
    Launch("level_flood");
    RunSeconds(1.0);
    Truck& saloon = TruckOfModel("zaz968m");
    TakeFromTheMap(saloon);
    StartTheEngine();
    const auto& cruise = Achievement(Achievements::AchievementType::WORLD_CRUISE);
    const std::array<Vec2, 2> toTheLevee{{{-202.0f, -213.0f}, {-196.0f, -220.0f}}};
    DriveThrough(saloon.Owner(), toTheLevee, 3.0f);
    DriveAlong(saloon.Owner(), "south_levee", 10.0f, 300.0,
               [&] { return glm::distance(XZ(saloon.Owner().Position()), Vec2(262.0f, 0.0f)) < 14.0f; });
    EXPECT_TRUE(cruise.IsCompleted()) << cruise.Value() << " m";
}

// The causeway is the short way to the east mill, and the foul one: through half a metre of flood and the soft
// ground of the old field ditches, where the scout still gets across on all four wheels.
TEST_F(Flood, TheScoutTakesTheCausewayAcrossTheFlood) {
    Launch("level_flood");
    RunSeconds(1.0);
    const Bake::Levels::Routes routes = Bake::Levels::Routes::Load("level_flood");
    const auto length = [&](std::string_view road) {
        const auto& points = routes.roads.at(std::string(road)).points;
        float metres = 0.0f;
        for (size_t index = 1; index < points.size(); ++index) {
            metres += glm::distance(points[index - 1], points[index]);
        }
        return metres;
    };
    EXPECT_LT(length("causeway") + 80.0f, length("south_levee")) << "the short way";
    const Vec3 ford = routes.spots.at("drowned_causeway").position;
    EXPECT_GT(GameTerrain::TerrainWorld::Instance()->GetWaterHeight(XZ(ford)) - ford.y, 0.3f) << "under water";

    Truck& scout = TruckOfModel("uaz469_roof");
    TakeFromTheMap(scout);
    StartTheEngine();
    Tap("AllWheelsBtn");
    const std::array<Vec2, 1> toTheLevee{{{-196.0f, -221.0f}}};
    DriveThrough(scout.Owner(), toTheLevee, 3.0f);
    DriveAlong(scout.Owner(), "south_levee", 6.0f, 100.0,
               [&] { return glm::distance(XZ(scout.Owner().Position()), Vec2(-176.0f, -196.0f)) < 3.0f; });
    DriveAlong(scout.Owner(), "causeway", 5.0f, 300.0);
    EXPECT_LT(glm::distance(XZ(scout.Owner().Position()), Vec2(246.0f, -76.0f)), 4.0f);
}

// The lorry swaps its bunk for the garage cargo at the depot's garage and takes it along the south levee to the village
// garage, which the points open: the garages' goal is then done.
TEST_F(Flood, GarageCargoFromTheDepotOpensTheVillageGarage) {
    Launch("level_flood");
    RunSeconds(1.0);
    Truck& lorry = *Trucks().ActiveTruck();
    StartTheEngine();
    const auto garage = [](int index) {
        return Level().BonusObjectives().GetSubObjective(LevelBonusObjectives::ObjectiveType::Garages, index);
    };
    ASSERT_TRUE(garage(0).IsCompleted()) << "the depot's garage is open from the start";
    ASSERT_FALSE(garage(1).IsCompleted());

    const std::array<Vec2, 3> intoGarage{{{-221.0f, -225.0f}, {-228.0f, -229.0f}, {-229.0f, -236.0f}}};
    DriveThrough(lorry.Owner(), intoGarage, 3.0f);
    WaitUntil("the add-ons show", [] { return Gui::MenuManager::Instance()->IsMenuShowing("AddonsMenu"); });
    // The bunk comes off first, as the cargo needs its place.
    Tap("zil_carriage/Action");
    WaitUntil("the bunk is off", [&] {
        return std::ranges::none_of(lorry.AddonsManager().PlacedAddons(),
                                    [](const auto& addon) { return addon && addon->Name() == "zil_carriage"; });
    });
    Tap("GarageTab");
    Tap("garage_cargo/Action");
    const auto cargo = [&] {
        return std::ranges::any_of(lorry.AddonsManager().PlacedAddons(),
                                   [](const auto& addon) { return addon && addon->Name() == "garage_cargo"; });
    };
    WaitUntil("the cargo is on", cargo);
    Tap("CloseBtn");
    HoldKey("s");
    WaitUntil(
        "the lorry is out in the yard", [&] { return lorry.Owner().Position().z > -215.0f; }, 30.0);
    ReleaseKey("s");
    HoldKey("w");
    WaitUntil("the lorry stops backing", [&] { return lorry.GetForwardLinVel() > -0.2f; });
    ReleaseKey("w");
    const std::array<Vec2, 4> toTheLevee{
        {{-231.0f, -220.0f}, {-225.0f, -223.5f}, {-212.0f, -225.0f}, {-195.5f, -220.5f}}};
    DriveThrough(lorry.Owner(), toTheLevee, 3.0f);
    DriveAlong(lorry.Owner(), "south_levee", 8.0f, 200.0,
               [&] { return glm::distance(XZ(lorry.Owner().Position()), Vec2(10.0f, -138.6f)) < 3.0f; });
    DriveInto(lorry, "garage_village", 4.0f);
    WaitUntil("the village garage opens", [&] { return garage(1).IsCompleted(); });
    EXPECT_FALSE(cargo()) << "handed over";
    EXPECT_TRUE(Level().BonusObjectives().GetObjective(LevelBonusObjectives::ObjectiveType::Garages).IsCompleted());
    EXPECT_TRUE(Achievement(Achievements::AchievementType::LEVEL_GARAGES_FLOOD).IsCompleted());
    WaitUntil("it serves the lorry as an open garage",
              [] { return Gui::MenuManager::Instance()->IsMenuShowing("AddonsMenu"); });
}

// A hard game: no log station, two of the four piles filled, and the kiosk north of the depot's yard, which the scout
// drives into; its menu opens by itself and lays out bundles as often as they are ordered.
TEST_F(Flood, AHardGameHasItsLogsAtThePilesAndTheKiosk) {
    LaunchHard("level_flood");
    RunSeconds(1.0);
    EXPECT_EQ(LockedTrucks(), 2 + 2) << "the pumping station's two and two random ones";
    for (const auto* station :
         Locator::LocatorsOf<Locator::LogStation>(LevelManager::Instance()->Locators(), Locator::Type::LogStation)) {
        EXPECT_FALSE(station->Owner().IsActiveInTree()) << "a hard game has no log station";
    }
    const auto piles = Find<LogScavengeManager>().Scavenges();
    ASSERT_EQ(piles.size(), 4u);
    int filled = 0;
    int bundles = 0;
    for (const Locator::AttachedLogScavenge* pile : piles) {
        if (!pile->IsEmpty()) {
            ++filled;
            bundles += pile->LogsCount();
        }
    }
    EXPECT_EQ(filled, 2);
    EXPECT_GE(bundles, 4) << "two piles of two bundles at the least";

    Truck& scout = TruckOfModel("uaz469_roof");
    TakeFromTheMap(scout);
    StartTheEngine();
    // Round out of the yard to the kiosk's lane, on the side of its rack, and into it.
    const std::array<Vec2, 4> toTheKiosk{
        {{-197.0f, -212.0f}, {-195.0f, -202.0f}, {-198.0f, -196.0f}, {-201.0f, -195.0f}}};
    DriveThrough(scout.Owner(), toTheKiosk, 3.0f);
    CreepInto(scout, {-212.0f, -195.0f});
    WaitUntil("the kiosk's menu opens by itself",
              [] { return Gui::MenuManager::Instance()->IsMenuShowing("LogKioskMenu"); });
    const auto& kiosk = Find<Locator::AttachedLogKiosk>();
    const auto atTheRack = [&] {
        return std::ranges::count_if(ManualLogsManager::Instance()->Logs(), [&](const auto& bundle) {
            return bundle && bundle->Owner().IsActiveInTree() &&
                   glm::distance(bundle->Owner().Position(), kiosk.Spawner()->Position()) < 4.0f;
        });
    };
    Tap("LogKioskMenu/SpawnBtn");
    RunSeconds(1.0);
    Tap("LogKioskMenu/SpawnBtn");
    RunSeconds(2.0);
    EXPECT_EQ(atTheRack(), 4);
}

/// The start, the worst of the causeway, the drowned village, the ford and the night, as a player sees them.
TEST_F(Flood, ShotsOfTheFlood) {
    Launch("level_flood");
    RunSeconds(2.0);
    ShotFrom("flood-start", Ground(-190, -212, 3), Ground(-213, -225, 1));
    ShotFrom("flood-depot", Ground(-180, -200, 14), Ground(-225, -230, 0));
    ShotFrom("flood-causeway", Ground(-70, -95, 4), Ground(-30, -70, 0));
    ShotFrom("flood-causeway-mud", Ground(-132, -140, 4), Ground(-116, -120, 0));
    ShotFrom("flood-village", Ground(70, -136, 5), Ground(50, -100, 0));
    ShotFrom("flood-pumps", Ground(120, -140, 7), Ground(150, -102, 3));
    ShotFrom("flood-water", Ground(-116, 30, 3), Ground(0, 10, 0));
    ShotFrom("flood-ford", Ground(-40, 236, 4), Ground(-14, 246, 0));
    ShotFrom("flood-north-mill", Ground(-100, 185, 9), Ground(-120, 205, 3));
    ShotFrom("flood-east-mill", Ground(245, -30, 8), Ground(262, 0, 3));
    ShotFrom("flood-farm-log-station", Ground(100, 220, 6), Ground(120, 232, 2));
    DayTime::DayTimeManager::Instance()->SetDayTime(23.0f);
    RunSeconds(1.0);
    ShotFrom("flood-night", Ground(-190, -212, 3), Ground(-213, -225, 1));
    ShotFrom("flood-night-village", Ground(70, -136, 5), Ground(50, -100, 0));
}

}  // namespace
}  // namespace Korvane::Level
