// The hills: a new game as it starts, and the place as a player sees it.
#include <ranges>

#include "bake/level/routes.h"
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "interface/menus/menu_manager.h"
#include "levels/core/level_manager.h"
#include "levels/locators/attached_log_kiosk.h"
#include "levels/locators/attached_log_scavenge.h"
#include "levels/locators/garage.h"
#include "levels/locators/log_scavenge_manager.h"
#include "levels/locators/log_station.h"
#include "play/kiosk_play.h"
#include "play/mill_play.h"
#include "play/player/player.h"
#include "play/round_trip_play.h"
#include "progress/achievements_manager.h"
#include "terrain/environment/day_time_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Level {
namespace {

using Achievements::AchievementsManager;
using Achievements::AchievementType;
using Engine::Vec3;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckAddon;
using Physics::Trucks::TrucksManager;
using LogsType = Physics::Trucks::TruckAddonData::LogsType;

class Hills : public Testing::MillPlay {
protected:
    static TrucksManager& Trucks() { return *TrucksManager::Instance(); }
    static std::string ModelOf(const Truck& truck) { return Trucks().GetTruckData(truck)->Name(); }
    static Truck& TruckOf(std::string_view model) {
        for (const auto& truck : Trucks().Trucks()) {
            if (ModelOf(*truck) == model && !truck->Locked()) {
                return *truck;
            }
        }
        throw Engine::Error("no {} to drive", model);
    }
    static Vec3 Ground(float x, float z, float lift = 0.0f) {
        return {x, GameTerrain::TerrainWorld::Instance()->GetHeightInterpolated({x, z}) + lift, z};
    }
    static LevelConfiguration& Level() { return LevelManager::Instance()->Configuration(); }
    static auto Mill(int index) { return Level().MainObjectives().GetSubObjective(index, 0); }
    static TruckAddon* AddonOn(Truck& truck, std::string_view name) {
        for (const auto& addon : truck.AddonsManager().PlacedAddons()) {
            if (addon && addon->Name() == name) {
                return addon.Get();
            }
        }
        return nullptr;
    }
    static bool IsLoaded(const TruckAddon& bunk) { return bunk.PlacedLogsType() == LogsType::SHORT; }
    void StartTheEngine() {
        Tap("IgnitionBtn");
        WaitUntil("the engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
        if (Physics::Trucks::TruckControl::Instance()->IsHanbrakeEnabled()) {
            Tap("ParkingBreakBtn");
        }
    }
    /// Along a road whose end is a station's lane, slowing down for the lane and stopping in it.
    void DriveOnto(Truck& truck, std::string_view road, float metresASecond, Engine::Vec2 lane, double limitSeconds) {
        DriveAlong(truck.Owner(), road, metresASecond, limitSeconds,
                   [&] { return glm::distance(XZ(truck.Owner().Position()), lane) < 16.0f; });
        DriveAlong(truck.Owner(), road, 2.0f, 60.0,
                   [&] { return glm::distance(XZ(truck.Owner().Position()), lane) < 4.0f; });
    }
};

// The lorry comes to the depot without its log bunk, which the player fits at the depot's garage before the run: up
// the hairpins to the ridge mill with the depot's logs, along the plateau to the forest log station, and down the east
// saddle to the east mill.
TEST_F(Hills, ACasualGameIsWonByClimbingTheHairpinsToTheRidgeMillAndComingDownTheSaddleToTheEastMill) {
    Launch("level_hill");
    Vek::Services::ServicesManager::Instance()->CloudSave().SetBool("TutorialStarted", true);
    Truck& lorry = *Trucks().ActiveTruck();
    ASSERT_EQ(ModelOf(lorry), "zil130");
    if (TruckAddon* fitted = AddonOn(lorry, "zil_carriage")) {
        lorry.AddonsManager().RemoveAddonFromSlot(*fitted, true);
    }
    RunSeconds(1.0);
    ASSERT_EQ(AddonOn(lorry, "zil_carriage"), nullptr);
    StartTheEngine();

    // Across the yard and into the garage's bay, which opens its add-ons.
    const std::array<Engine::Vec2, 3> intoGarage{{{-158.0f, -182.0f}, {-165.0f, -186.0f}, {-166.0f, -193.0f}}};
    DriveThrough(lorry.Owner(), intoGarage, 3.0f);
    WaitUntil("the add-ons show", [] { return Gui::MenuManager::Instance()->IsMenuShowing("AddonsMenu"); });
    Tap("zil_carriage/Action");
    WaitUntil("the bunk is on", [&] { return AddonOn(lorry, "zil_carriage") != nullptr; });
    TruckAddon* bunk = AddonOn(lorry, "zil_carriage");
    Tap("CloseBtn");
    // Backed out of the bay and round, its nose to the log station.
    HoldKey("s");
    WaitUntil(
        "the lorry is out of the bay", [&] { return lorry.Owner().Position().z > -184.0f; }, 30.0);
    HoldKey("d");
    WaitUntil(
        "the lorry faces the log station", [&] { return lorry.Owner().Forward().x < -0.8f; }, 30.0);
    ReleaseKey("d");
    ReleaseKey("s");
    Tap("ParkingBreakBtn");
    RunSeconds(1.0);
    Tap("ParkingBreakBtn");
    const std::array<Engine::Vec2, 1> toRoad{{{-180.0f, -182.5f}}};
    DriveThrough(lorry.Owner(), toRoad, 3.0f);

    DriveAlong(lorry.Owner(), "to_logs", 4.0f);
    WaitUntil("the depot's logs are on", [&] { return IsLoaded(*bunk); });
    const float foot = lorry.Owner().Position().y;
    DriveOnto(lorry, "hairpins", 6.0f, {-36.0f, 148.0f}, 400.0);
    EXPECT_GT(lorry.Owner().Position().y, foot + 50.0f) << "the ridge mill stands high above the depot";
    AcceptTheMillsOffer();
    WaitUntil("the ridge mill has them", [&] { return Mill(0).IsCompleted(); });
    EXPECT_FALSE(IsLoaded(*bunk));
    EXPECT_FALSE(Level().MainObjectives().IsAllCompleted());

    DriveAlong(lorry.Owner(), "ridge", 5.0f);
    WaitUntil("the forest's logs are on", [&] { return IsLoaded(*bunk); });
    // The east mill ends the run, so the lorry may roll on through its lane.
    DriveAlong(lorry.Owner(), "saddle", 6.0f, 300.0);
    AcceptTheMillsOffer();
    WaitUntil("the level is won", [] { return Level().MainObjectives().IsAllCompleted(); });
    EXPECT_TRUE(Mill(1).IsCompleted());
    WaitUntil("the map is finished",
              [] { return Gui::MenuManager::Instance()->IsMenuShowing("SinglePlayerCompleteMenu"); });
    RunSeconds(0.5);
    EXPECT_TRUE(SeesText("Finished in casual mode"));
    Screenshot("hill-won");
    EXPECT_LT(Engine::Time::Now(), 600.0f) << "a few minutes of play";
}

/// Where each lookout, the quarry garage and the kiosk are reached: a scout set down on the road that leads there,
/// a short way before it, drives the rest. The mills and the depot's garage are reached in the whole game above.
struct Reach {
    const char* name;
    int watchpoint;  ///< Its sub-objective.
    Engine::Vec2 from;
    float heading;
    const char* road;
};
const std::array<Reach, 3> lookouts{{{"Cairn", 0, {-178.0f, 139.0f}, 324.0f, "cairn"},
                                     {"QuarryRim", 1, {177.0f, -160.2f}, 280.0f, "quarry_lookout"},
                                     {"ChuteHead", 2, {40.0f, 179.0f}, 150.0f, "chute_head"}}};

class HillsReach : public Hills, public testing::WithParamInterface<Reach> {};

TEST_P(HillsReach, TheLookoutIsReachedByDrivingAndItsGoalCompletes) {
    Launch("level_hill");
    Truck& scout = TruckOf("uaz469");
    Trucks().SetActiveTruck(&scout);
    const Reach& reach = GetParam();
    Physics::Trucks::TruckTools::MoveTruck(scout, Ground(reach.from.x, reach.from.y, 0.6f),
                                           Engine::FromEuler({0, reach.heading, 0}), true, false);
    RunSeconds(1.0);
    StartTheEngine();
    const auto goal =
        Level().BonusObjectives().GetSubObjective(LevelBonusObjectives::ObjectiveType::Watchpoints, reach.watchpoint);
    ASSERT_FALSE(goal.IsCompleted());
    DriveAlong(scout.Owner(), reach.road, 5.0f, 120.0, [&] { return goal.IsCompleted(); });
    WaitUntil("the lookout's goal completes", [&] { return goal.IsCompleted(); });
    ShotFrom(fmt::format("hill-lookout-{}", reach.name), scout.Owner().Position() + Vec3(-12, 10, -12),
             scout.Owner().Position());
}

INSTANTIATE_TEST_SUITE_P(Play, HillsReach, testing::ValuesIn(lookouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hills, TheQuarryGarageAndTheKioskAreReachedByDriving) {
    Launch("level_hill");
    Truck& scout = TruckOf("uaz469");
    Trucks().SetActiveTruck(&scout);
    RunSeconds(1.0);
    StartTheEngine();
    // From the depot's yard into the kiosk's lane.
    auto& kiosk = Find<Locator::AttachedLogKiosk>();
    const std::array<Engine::Vec2, 2> toTrack{{{-156.0f, -173.0f}, {-164.0f, -171.0f}}};
    DriveThrough(scout.Owner(), toTrack, 3.0f);
    DriveAlong(scout.Owner(), "kiosk", 3.0f);
    EXPECT_TRUE(kiosk.IsInside(scout));

    // Down the quarry's haul road from the east road, and into the locked garage on the pit floor.
    Physics::Trucks::TruckTools::MoveTruck(scout, Ground(188, -70, 0.6f), Engine::FromEuler({0, 190, 0}), true, false);
    RunSeconds(1.0);
    DriveAlong(scout.Owner(), "saddle", 5.0f, 60.0, [&] { return scout.Owner().Position().z < -78.0f; });
    DriveAlong(scout.Owner(), "quarry", 4.0f);
    const std::array<Engine::Vec2, 2> intoGarage{{{88.0f, -108.0f}, {86.0f, -115.0f}}};
    DriveThrough(scout.Owner(), intoGarage, 2.5f);
    const Locator::Garage* quarry = nullptr;
    for (const Locator::Garage* garage : Engine::Scenes::FindComponents<Locator::Garage>()) {
        quarry = garage->Owner().Name() == "GarageQuarry" ? garage : quarry;
    }
    ASSERT_NE(quarry, nullptr);
    EXPECT_TRUE(quarry->IsInside(scout));
    EXPECT_FALSE(
        Level().BonusObjectives().GetSubObjective(LevelBonusObjectives::ObjectiveType::Garages, 1).IsCompleted())
        << "it stays locked without garage points";
}

TEST_F(Hills, AHardGameHasNoLogStationsButPilesAndAKioskEnoughForBothMills) {
    Launch("level_hill");
    Level().ResetSaves();
    Vek::Services::ServicesManager::Instance()->CloudSave().SetString("SingleState_level_hill",
                                                                      R"({"time":0,"hard":1})");
    Vek::Services::ServicesManager::Instance()->CloudSave().Save();
    Quit();
    Launch("level_hill");
    ASSERT_TRUE(Level().IsHard());
    RunSeconds(1.0);
    for (const auto* station :
         Locator::LocatorsOf<Locator::LogStation>(LevelManager::Instance()->Locators(), Locator::Type::LogStation)) {
        EXPECT_FALSE(station->Owner().IsActiveInTree()) << "a hard game has no log station";
    }
    EXPECT_TRUE(Find<Locator::AttachedLogKiosk>().Owner().IsActiveInTree());
    // Each mill wants one bunk of short logs; the piles that start full hold more than both mills want.
    const auto& piles = Find<LogScavengeManager>(Engine::Search::WithInactive);
    ASSERT_EQ(piles.Scavenges().size(), 4u);
    int bundles = 0;
    int filled = 0;
    for (const Locator::AttachedLogScavenge* pile : piles.Scavenges()) {
        if (pile->GetLogsType() != LogsType::NONE) {
            ++filled;
            bundles += LogScavengeManager::GetLogsCount(pile->GetLogsType());
        }
    }
    EXPECT_EQ(filled, piles.MaxFullScavenges());
    EXPECT_GE(bundles, 4) << "the filled piles hold a load";
    // The lorry takes a crane and a bunk.
    const Truck& lorry = TruckOf("zil130");
    const auto offers = [&](std::string_view name) {
        return std::ranges::any_of(lorry.AddonsManager().AddonsList(),
                                   [&](const auto& addon) { return addon->Name() == name; });
    };
    EXPECT_TRUE(offers("k9000_forwarder_crane"));
    EXPECT_TRUE(offers("zil_carriage"));
}

// A hard game of the hills as a player wins it: the crane six-wheeler, chosen alone for the depot's first slot, comes
// with the slot's log bunk and has its crane fitted in the depot's garage. It crane-loads four short bundles from the
// kiosk behind the yard and takes them along the valley road to the east mill, comes back the same way for four more,
// and climbs the hairpins with them to the ridge mill.
class HardHills : public Testing::KioskPlay {
protected:
    /// From the west end of the yard, facing north, round to the right towards the kiosk's lane; the crane's creep
    /// along the lane straightens the truck up. It stops a little short of the lane, so that the creep has room to
    /// come round without ending up close to the rack.
    static constexpr std::array<Engine::Vec2, 3> roundToTheKiosk{
        {{-179.2f, -169.0f}, {-178.2f, -166.0f}, {-177.0f, -164.5f}}};
};

TEST_F(HardHills, AHardGameIsWonWithTheCraneSixWheelerFromTheKioskAlongTheValleyAndUpTheHairpins) {
    Truck& truck = StartAHardGame("level_hill", "kraz255");
    const TruckAddon& bunk = *Placed(truck, "zil_carriage");
    ASSERT_FALSE(IsEarned(AchievementType::LEVEL_SIM_HILL));
    StartTheEngine();

    // Across the yard into the garage's bay for the crane.
    const std::array<Engine::Vec2, 4> intoGarage{
        {{-156.0f, -182.0f}, {-162.0f, -184.5f}, {-165.5f, -188.0f}, {-166.0f, -191.5f}}};
    FitTheCraneAtTheGarage(truck, intoGarage);

    // Backed out of the bay and round to the north, and on into the kiosk's lane.
    BackUntil(truck, "the truck is out of the bay", [&] { return truck.Owner().Position().z > -180.0f; });
    TurnUntilFacing(truck, 1.0f, 0.0f, true);
    LoadAtTheKiosk(truck, bunk, roundToTheKiosk);
    ShotFrom("hill-hard-kiosk", truck.Owner().TransformPoint({-7, 6, -6}), truck.Owner().TransformPoint({0, 2, -2}));

    // On out of the lane, round onto the yard and along the valley road, over the ford, to the east mill, turning into
    // its lane past the corner of its shed.
    LetOffTheHandbrake();
    TurnOnAllWheels();
    const std::array<Engine::Vec2, 5> toTheValley{
        {{-151.0f, -163.0f}, {-146.0f, -168.0f}, {-141.0f, -177.0f}, {-132.0f, -183.0f}, {-122.0f, -188.5f}}};
    DriveThrough(truck.Owner(), toTheValley, 3.0f);
    DriveAlong(truck.Owner(), "valley", 5.0f, 200.0, [&] { return truck.Owner().Position().x > -30.0f; });
    // Slowly over the ford and through the soft ground beyond it, where a loaded truck in a hurry digs itself in.
    DriveAlong(truck.Owner(), "valley", 3.0f, 60.0, [&] { return truck.Owner().Position().x > 35.0f; });
    DriveAlong(truck.Owner(), "valley", 5.0f, 200.0, [&] { return truck.Owner().Position().x > 168.0f; });
    const std::array<Engine::Vec2, 8> intoTheEastMill{{{176.0f, -159.5f},
                                                       {183.0f, -157.0f},
                                                       {188.5f, -155.5f},
                                                       {192.0f, -157.5f},
                                                       {193.5f, -161.0f},
                                                       {193.0f, -165.0f},
                                                       {192.5f, -168.0f},
                                                       {192.5f, -171.0f}}};
    DriveThrough(truck.Owner(), intoTheEastMill, 2.5f);
    UnloadThroughTheMillsMenu(bunk, 1);
    EXPECT_FALSE(Level().MainObjectives().IsAllCompleted());
    Tap("LumberMillMenu/CloseBtn");

    // Backed out of the mill's lane and round to the west, and back along the valley road to the kiosk.
    BackUntil(truck, "the truck is out of the lane", [&] { return truck.Owner().Position().z > -161.0f; });
    TurnUntilFacing(truck, -1.0f, -90.0f, true);
    const std::array<Engine::Vec2, 3> ontoTheValley{{{190.0f, -153.0f}, {182.0f, -156.0f}, {176.0f, -160.0f}}};
    DriveThrough(truck.Owner(), ontoTheValley, 3.0f);
    // The road's end runs in by the fuel station's pumps: the truck leaves it short of there for the yard.
    DriveBackAlong(truck, "valley", 5.0f, 200.0, 14.0f);
    const std::array<Engine::Vec2, 8> acrossTheYard{{{-126.0f, -187.0f},
                                                     {-132.0f, -184.0f},
                                                     {-140.0f, -182.5f},
                                                     {-150.0f, -182.5f},
                                                     {-163.0f, -182.5f},
                                                     {-171.0f, -181.5f},
                                                     {-176.5f, -178.5f},
                                                     {-179.3f, -173.5f}}};
    DriveThrough(truck.Owner(), acrossTheYard, 3.0f);
    LoadAtTheKiosk(truck, bunk, roundToTheKiosk);

    // On out of the lane, round over the yard to the log station's end, and up the hairpins to the ridge mill.
    LetOffTheHandbrake();
    TurnOnAllWheels();
    const std::array<Engine::Vec2, 7> roundTheYard{{{-150.0f, -163.0f},
                                                    {-144.0f, -168.0f},
                                                    {-141.0f, -175.0f},
                                                    {-143.0f, -181.0f},
                                                    {-150.0f, -184.0f},
                                                    {-160.0f, -183.5f},
                                                    {-170.0f, -182.0f}}};
    DriveThrough(truck.Owner(), roundTheYard, 3.0f);
    DriveAlong(truck.Owner(), "to_logs", 4.0f);
    const float foot = truck.Owner().Position().y;
    DriveAlong(truck.Owner(), "hairpins", 6.0f, 400.0,
               [&] { return glm::distance(XZ(truck.Owner().Position()), Engine::Vec2(-36.0f, 148.0f)) < 16.0f; });
    DriveAlong(truck.Owner(), "hairpins", 2.0f, 60.0);
    EXPECT_GT(truck.Owner().Position().y, foot + 50.0f) << "the ridge mill stands high above the depot";
    UnloadThroughTheMillsMenu(bunk, 0);
    WaitUntil("the map is finished", [] { return Menus().IsMenuShowing("SinglePlayerCompleteMenu"); });
    RunSeconds(0.5);
    EXPECT_TRUE(SeesText("Finished in hard mode"));
    EXPECT_TRUE(IsEarned(AchievementType::LEVEL_SIM_HILL));
    Screenshot("hill-won-hard");
}

// The hill's own feats, each where the map offers it and with the player's own controls: a trip set down near the
// place, then driven.
class HillFeats : public Hills {
protected:
    static bool Earned(AchievementType kind) { return AchievementsManager::Instance()->Find(kind)->IsCompleted(); }
    /// The points of a road from its end back to its start, for a way driven uphill against its direction.
    static std::vector<Engine::Vec2> Backwards(std::string_view road) {
        const auto routes = Bake::Levels::Routes::Load("level_hill");
        std::vector<Engine::Vec2> points;
        for (const Vec3& point : routes.roads.at(std::string(road)).points) {
            points.emplace_back(point.x, point.z);
        }
        std::ranges::reverse(points);
        return points;
    }
    void SetDown(Truck& truck, Engine::Vec2 at, float heading) {
        Trucks().SetActiveTruck(&truck);
        Physics::Trucks::TruckTools::MoveTruck(truck, Ground(at.x, at.y, 0.8f), Engine::FromEuler({0, heading, 0}),
                                               true, false);
        RunSeconds(0.5);
        if (!Physics::Trucks::TruckControl::Instance()->IsEngineStarted()) {
            StartTheEngine();
        }
    }
};

// Down the quarry's haul road and on at full throttle into the fallen rock on the pit floor.
TEST_F(HillFeats, TheRockOnTheQuarryFloorGivesTheLorryAKnockOfAStudentDriver) {
    Launch("level_hill");
    Truck& lorry = TruckOf("zil130");
    ASSERT_GT(lorry.DamageData().Capacity(), AchievementsManager::studentDriverDamage);
    SetDown(lorry, {188.0f, -70.0f}, 190.0f);
    DriveAlong(lorry.Owner(), "saddle", 5.0f, 60.0, [&] { return lorry.Owner().Position().z < -78.0f; });
    DriveAlong(lorry.Owner(), "quarry", 8.0f, 60.0, [&] { return lorry.Owner().Position().x < 104.0f; });
    EXPECT_FALSE(Earned(AchievementType::STUDENT_DRIVER));
    const int before = lorry.DamageData().Value();
    HoldKey("w");
    WaitUntil(
        "the crash", [] { return Earned(AchievementType::STUDENT_DRIVER); }, 10.0);
    ReleaseKey("w");
    EXPECT_GT(lorry.DamageData().Value() - before, AchievementsManager::studentDriverDamage);
}

// From the head of the chute over its lip, and the park brake on: the lorry slides the length of the scree.
TEST_F(HillFeats, ALorryBrakedOverTheLipOfTheChuteSlidesTheMetresOfSisyphus) {
    Launch("level_hill");
    Truck& lorry = TruckOf("zil130");
    SetDown(lorry, {60.0f, 156.0f}, 135.0f);
    DriveAlong(lorry.Owner(), "chute_head", 3.0f);
    const float top = lorry.Owner().Position().y;
    HoldKey("w");
    WaitUntil(
        "the lorry noses over the lip", [&] { return lorry.Owner().Position().z < 98.0f; }, 20.0);
    ReleaseKey("w");
    Tap("ParkingBreakBtn");
    ASSERT_TRUE(Physics::Trucks::TruckControl::Instance()->IsHanbrakeEnabled());
    WaitUntil(
        "a hundred metres with the brake on", [] { return Earned(AchievementType::SISYPHUS); }, 60.0);
    EXPECT_LT(lorry.Owner().Position().y, top - 40.0f) << "it came down the scree";
}

// The old six-wheeler by the foot of the hairpins, found by the scout, grinds up them in its lowest gear and on along
// the plateau on one press of the accelerator.
TEST_F(HillFeats, TheOldSixWheelerClimbsTheHairpinsOnOnePressOfTheAccelerator) {
    Launch("level_hill");
    Truck* old = nullptr;
    for (const auto& truck : Trucks().Trucks()) {
        if (ModelOf(*truck) == "kraz255" &&
            glm::distance(XZ(truck->Owner().Position()), Engine::Vec2(-200, -118)) < 2.0f) {
            old = truck.Get();
        }
    }
    ASSERT_NE(old, nullptr);
    Truck& scout = TruckOf("uaz469");
    SetDown(scout, {-212.0f, -160.0f}, 0.0f);
    ASSERT_TRUE(old->Locked());
    DriveAlong(scout.Owner(), "hairpins", 4.0f, 60.0, [&] { return scout.Owner().Position().z > -136.0f; });
    const std::array<Engine::Vec2, 2> toTheOldTruck{{{-206.0f, -130.0f}, {-201.0f, -126.0f}}};
    DriveThrough(scout.Owner(), toTheOldTruck, 2.0f);
    WaitUntil("the old six-wheeler is found", [&] { return !old->Locked(); });

    TakeFromTheMap(*old);
    StartTheEngine();
    // All wheels and the lowest gear, to grind up the climb.
    PressKey("q");
    HoldKey("left shift");
    RunSeconds(0.2);
    PressKey("down");
    RunSeconds(0.1);
    ReleaseKey("left shift");
    ASSERT_TRUE(Physics::Trucks::TruckControl::Instance()->IsAllWheelDrive());
    ASSERT_EQ(Physics::Trucks::TruckControl::Instance()->Gear(), 1);
    const float fuel = old->Fuel().Current();
    const float foot = old->Owner().Position().y;
    HoldKey("w");
    const std::array<Engine::Vec2, 2> ontoTheHairpins{{{-201.0f, -104.0f}, {-203.0f, -88.0f}}};
    DriveThrough(old->Owner(), ontoTheHairpins, 8.0f);
    const auto isEarned = [] { return Earned(AchievementType::RISE_OF_MACHINES); };
    DriveAlong(old->Owner(), "hairpins", 8.0f, 600.0, isEarned);
    // Up on the plateau, through the ridge mill's yard and on along the plateau road, the foot still down.
    if (!isEarned()) {
        DriveAlong(old->Owner(), "ridge", 8.0f, 300.0, isEarned);
    }
    EXPECT_TRUE(Earned(AchievementType::RISE_OF_MACHINES)) << fuel - old->Fuel().Current() << " l burnt";
    ReleaseKey("w");
    EXPECT_GT(old->Owner().Position().y, foot + 20.0f) << "well up the climb";
}

// Along the sidling track at a lick, then off it down the bank: the lorry tips, and the bank rolls it over and over.
TEST_F(HillFeats, TheLorryDrivenOffTheSidlingTrackRollsDownTheBankForACarChase) {
    Launch("level_hill");
    Truck& lorry = TruckOf("zil130");
    SetDown(lorry, {-10.0f, 61.0f}, 90.0f);
    const float track = lorry.Owner().Position().y;
    Drive(0.0f, 1.0f, 0.0f);
    RunSeconds(4.0);
    ASSERT_FALSE(Earned(AchievementType::CAR_CHASE));
    ASSERT_GT(lorry.Owner().Forward().x, 0.9f) << "still along the track";
    Drive(0.7f, 1.0f, 0.0f);
    RunSeconds(1.5);
    Drive(0.0f, 0.0f, 0.0f);
    const auto isEarned = [] { return Earned(AchievementType::CAR_CHASE); };
    for (int shot = 0; shot < 40 && !isEarned(); ++shot) {
        RunSeconds(0.25);
        const Vec3 at = lorry.Owner().Position();
        ShotFrom(fmt::format("hill-roll-{:02}", shot), at + Vec3(-24.0f, 7.0f, -4.0f), at);
    }
    EXPECT_TRUE(isEarned()) << "rolled over three quarters of a turn";
    EXPECT_LT(lorry.Owner().Position().y, track - 10.0f) << "it went down the bank";
}

class HillsRound : public ::Testing::RoundTrip<Hills> {};

// The scout climbs to the three lookouts in one drive from the depot: through the depot's log station onto the
// hairpins and up the cairn's track, back down and on up past the ridge mill to the plateau and out along the chute's
// head, then back and down the east saddle to the quarry's rim.
TEST_F(HillsRound, TheScoutReachesEveryLookoutInOneDriveFromTheDepot) {
    Launch("level_hill");
    RunSeconds(1.0);
    Truck& scout = TruckOf("uaz469");
    TakeFromTheMap(scout);
    StartTheEngine();
    const auto lookout = [](int index) {
        return Level().BonusObjectives().GetSubObjective(LevelBonusObjectives::ObjectiveType::Watchpoints, index);
    };
    const auto near = [&](Engine::Vec2 place) {
        return [&scout, place] { return glm::distance(XZ(scout.Owner().Position()), place) < 3.0f; };
    };
    // Through the log station's lane without stopping, so that it has nothing to offer, and onto the hairpins.
    const std::array<Engine::Vec2, 4> ontoTheHairpins{
        {{-160.0f, -175.0f}, {-178.0f, -182.0f}, {-196.0f, -182.0f}, {-204.0f, -179.0f}}};
    DriveThrough(scout.Owner(), ontoTheHairpins, 4.0f);
    // Just past where the cairn's track doubles back from the hairpins, round and up it.
    DriveAlong(scout.Owner(), "hairpins", 6.0f, 300.0, near({-163.0f, 129.5f}));
    TurnAbout(scout.Owner(), {-0.6f, 0.8f});
    const std::array<Engine::Vec2, 1> ontoTheCairnTrack{{{-178.0f, 139.0f}}};
    DriveThrough(scout.Owner(), ontoTheCairnTrack, 3.0f);
    DriveAlong(scout.Owner(), "cairn", 5.0f, 120.0);
    WaitUntil("the cairn is reached", [&] { return lookout(0).IsCompleted(); });
    TurnAbout(scout.Owner(), {0.3f, -1.0f});
    DriveBackAlong(scout.Owner(), "cairn", 5.0f);
    // Back onto the hairpins, and up past the ridge mill without stopping in its lane.
    DriveAlong(scout.Owner(), "hairpins", 6.0f, 200.0, near({-60.0f, 146.0f}));
    const std::array<Engine::Vec2, 2> pastTheMill{{{-36.0f, 148.0f}, {-14.0f, 148.0f}}};
    DriveThrough(scout.Owner(), pastTheMill, 4.0f);
    DriveAlong(scout.Owner(), "ridge", 5.0f, 120.0, near({31.0f, 187.0f}));
    DriveAlong(scout.Owner(), "chute_head", 5.0f, 120.0);
    WaitUntil("the chute's head is reached", [&] { return lookout(2).IsCompleted(); });
    TurnAbout(scout.Owner(), {-0.6f, 0.8f});
    // Back up to the plateau, round, and on through the forest log station's lane without stopping onto the saddle.
    DriveBackAlong(scout.Owner(), "chute_head", 5.0f);
    TurnAbout(scout.Owner(), {1.0f, 0.1f});
    const std::array<Engine::Vec2, 2> ontoTheRidge{{{34.0f, 191.0f}, {46.0f, 192.0f}}};
    DriveThrough(scout.Owner(), ontoTheRidge, 3.0f);
    DriveAlong(scout.Owner(), "ridge", 5.0f, 120.0, near({69.0f, 183.0f}));
    const std::array<Engine::Vec2, 2> throughTheLogStation{{{70.0f, 173.0f}, {72.0f, 161.0f}}};
    DriveThrough(scout.Owner(), throughTheLogStation, 4.0f);
    DriveAlong(scout.Owner(), "saddle", 7.0f, 300.0, near({186.0f, -133.0f}));
    const std::array<Engine::Vec2, 2> ontoTheRimTrack{{{183.0f, -150.0f}, {175.0f, -159.0f}}};
    DriveThrough(scout.Owner(), ontoTheRimTrack, 3.0f);
    DriveAlong(scout.Owner(), "quarry_lookout", 4.0f);
    WaitUntil("the quarry's rim is reached", [&] { return lookout(1).IsCompleted(); });
    EXPECT_TRUE(Level().BonusObjectives().GetObjective(LevelBonusObjectives::ObjectiveType::Watchpoints).IsCompleted());
    EXPECT_TRUE(AchievementsManager::Instance()->Find(AchievementType::LEVEL_CLOAKING_HILL)->IsCompleted());
}

// The lorry swaps its bunk for the garage cargo at the depot's garage and takes the valley road east, up the east
// road to the quarry's turning, round into it, and down the haul road to the quarry garage, which the points open.
TEST_F(HillsRound, GaragePointsFromTheDepotOpenTheQuarryGarage) {
    Launch("level_hill");
    Truck& lorry = *Trucks().ActiveTruck();
    const auto garage = [](int index) {
        return Level().BonusObjectives().GetSubObjective(LevelBonusObjectives::ObjectiveType::Garages, index);
    };
    ASSERT_TRUE(garage(0).IsCompleted()) << "the depot's garage is open from the start";
    ASSERT_FALSE(garage(1).IsCompleted());
    RunSeconds(1.0);
    StartTheEngine();
    const std::array<Engine::Vec2, 3> intoGarage{{{-158.0f, -182.0f}, {-165.0f, -186.0f}, {-166.0f, -193.0f}}};
    DriveThrough(lorry.Owner(), intoGarage, 3.0f);
    WaitUntil("the add-ons show", [] { return Gui::MenuManager::Instance()->IsMenuShowing("AddonsMenu"); });
    // The bunk comes off first, as the cargo needs its place.
    Tap("zil_carriage/Action");
    WaitUntil("the bunk is off", [&] { return AddonOn(lorry, "zil_carriage") == nullptr; });
    Tap("GarageTab");
    Tap("garage_cargo/Action");
    WaitUntil("the cargo is on", [&] { return AddonOn(lorry, "garage_cargo") != nullptr; });
    Tap("CloseBtn");
    // Backed out of the bay and round, its nose to the valley road.
    HoldKey("s");
    WaitUntil(
        "the lorry is out of the bay", [&] { return lorry.Owner().Position().z > -184.0f; }, 30.0);
    HoldKey("a");
    WaitUntil(
        "the lorry faces the valley road", [&] { return lorry.Owner().Forward().x > 0.8f; }, 30.0);
    ReleaseKey("a");
    ReleaseKey("s");
    HoldKey("w");
    WaitUntil("the lorry stops backing", [&] { return lorry.GetForwardLinVel() > -0.2f; });
    ReleaseKey("w");
    // Along the yard's north side, clear of the fuel station's lane, and down onto the valley road.
    const std::array<Engine::Vec2, 3> ontoTheValleyRoad{{{-150.0f, -182.0f}, {-132.0f, -182.0f}, {-118.0f, -190.5f}}};
    DriveThrough(lorry.Owner(), ontoTheValleyRoad, 3.0f);
    const auto near = [&](Engine::Vec2 place) {
        return [&lorry, place] { return glm::distance(XZ(lorry.Owner().Position()), place) < 3.0f; };
    };
    DriveAlong(lorry.Owner(), "valley", 7.0f, 300.0, near({176.0f, -160.0f}));
    // Onto the east road short of the east mill's lane, up it to the quarry's turning, and round into the haul road.
    const std::array<Engine::Vec2, 2> ontoTheEastRoad{{{185.0f, -146.0f}, {185.5f, -131.0f}}};
    DriveThrough(lorry.Owner(), ontoTheEastRoad, 3.0f);
    DriveBackAlong(lorry.Owner(), "saddle", 5.0f, 120.0, Engine::Vec2(184.0f, -80.0f));
    TurnAbout(lorry.Owner(), {-0.95f, -0.3f});
    const std::array<Engine::Vec2, 1> ontoTheHaulRoad{{{160.0f, -87.5f}}};
    DriveThrough(lorry.Owner(), ontoTheHaulRoad, 3.0f);
    DriveAlong(lorry.Owner(), "quarry", 4.0f);
    const std::array<Engine::Vec2, 2> intoTheQuarryGarage{{{88.0f, -108.0f}, {86.0f, -115.0f}}};
    DriveThrough(lorry.Owner(), intoTheQuarryGarage, 2.5f);
    WaitUntil("the quarry garage opens", [&] { return garage(1).IsCompleted(); });
    EXPECT_EQ(AddonOn(lorry, "garage_cargo"), nullptr) << "handed over";
    EXPECT_TRUE(Level().BonusObjectives().GetObjective(LevelBonusObjectives::ObjectiveType::Garages).IsCompleted());
    EXPECT_TRUE(AchievementsManager::Instance()->Find(AchievementType::LEVEL_GARAGES_HILL)->IsCompleted());
}

/// The start, the worst of the mud, the water, the hill's own places, and the start at night, as a player sees them.
TEST_F(Hills, ShotsOfTheHills) {
    Launch("level_hill");
    RunSeconds(2.0);
    ShotFrom("hill-start", Ground(-126, -194, 3), Ground(-152, -182, 1));
    ShotFrom("hill-depot", Ground(-120, -160, 14), Ground(-170, -186, 0));
    ShotFrom("hill-face", Ground(-40, -110, 20), Ground(-40, 80, 0));
    ShotFrom("hill-gully-mud", Ground(-82, -78, 5), Ground(-70, -60, 0));
    ShotFrom("hill-gully-top", Ground(-44, 20, 6), Ground(-34, 45, 0));
    ShotFrom("hill-tarn", Ground(-70, -150, 8), Ground(-30, -122, 0));
    ShotFrom("hill-ford", Ground(-10, -190, 5), Ground(10, -172, 0));
    ShotFrom("hill-hairpins", Ground(-120, -30, 25), Ground(-150, 70, 0));
    ShotFrom("hill-ridge-mill", Ground(-70, 130, 9), Ground(-36, 148, 3));
    ShotFrom("hill-plateau", Ground(-20, 175, 6), Ground(70, 176, 2));
    ShotFrom("hill-chute", Ground(60, 0, 12), Ground(112, 70, 0));
    ShotFrom("hill-quarry", Ground(165, -78, 10), Ground(100, -108, 0));
    ShotFrom("hill-east-mill", Ground(214, -146, 10), Ground(192, -172, 2));
    ShotFrom("hill-saddle", Ground(190, 60, 25), Ground(208, 0, 0));
    DayTime::DayTimeManager::Instance()->SetDayTime(23.0f);
    RunSeconds(1.0);
    ShotFrom("hill-night", Ground(-126, -194, 3), Ground(-152, -182, 1));
}

}  // namespace
}  // namespace Korvane::Level
