// The coast: a new game as it starts, the place as a player sees it, and the drives that its jobs and finds take.
#include "engine/ui/graphics/image.h"
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "frontend/front_end.h"
#include "interface/menus/menu_manager.h"
#include "levels/core/level_manager.h"
#include "levels/locators/attached_log_scavenge.h"
#include "levels/locators/log_scavenge_manager.h"
#include "levels/locators/log_station.h"
#include "levels/locators/manual_logs_manager.h"
#include "levels/locators/random_truck.h"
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
#include "trucks/winch/winch_manager.h"

namespace Korvane::Level {
namespace {

using Achievements::AchievementsManager;
using Achievements::AchievementType;
using Engine::Vec2;
using Engine::Vec3;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckAddon;
using Physics::Trucks::TrucksManager;
using Physics::Trucks::WinchManager;
using LogsType = Physics::Trucks::TruckAddonData::LogsType;

class Coast : public Testing::MillPlay {
protected:
    static TrucksManager& Trucks() { return *TrucksManager::Instance(); }
    static LevelConfiguration& Level() { return LevelManager::Instance()->Configuration(); }
    static std::string ModelOf(const Truck& truck) { return Trucks().GetTruckData(truck)->Name(); }
    static TruckAddon* AddonOn(const Truck& truck, std::string_view name) {
        for (const auto& addon : truck.AddonsManager().PlacedAddons()) {
            if (addon && addon->Name() == name) {
                return addon.Get();
            }
        }
        return nullptr;
    }
    static bool IsLoaded(const TruckAddon& bunk) { return bunk.PlacedLogsType() == LogsType::SHORT; }
    static auto Mill(int index) { return Level().MainObjectives().GetSubObjective(index, 0); }

    /// Starts the driven truck's engine, if it is not running, and lets off its parking brake.
    void StartTheEngine() {
        const auto& control = *Physics::Trucks::TruckControl::Instance();
        if (!control.IsEngineStarted()) {
            Tap("IgnitionBtn");
            WaitUntil("the engine runs", [&] { return control.IsEngineStarted(); });
        }
        if (control.IsHanbrakeEnabled()) {
            Tap("ParkingBreakBtn");
        }
    }
    static const Achievements::AchievementData& Achievement(AchievementType type) {
        return *AchievementsManager::Instance()->Find(type);
    }
    static Truck& TruckOf(std::string_view model) {
        for (const auto& truck : Trucks().Trucks()) {
            if (ModelOf(*truck) == model) {
                return *truck;
            }
        }
        throw Engine::Error("the coast has no {}", model);
    }
    static float WaterDepthAt(const Vec3& at) {
        const auto& world = *GameTerrain::TerrainWorld::Instance();
        return world.GetWaterHeight(XZ(at)) - world.GetHeight(XZ(at));
    }
    /// Takes over `truck` where the test puts it, on the ground at `at` facing `heading`, with its engine running.
    void DriveFrom(Truck& truck, Vec2 at, float heading) {
        Trucks().SetActiveTruck(&truck);
        Physics::Trucks::TruckTools::MoveTruck(truck, Ground(at.x, at.y, 0.5f), Engine::FromEuler({0, heading, 0}),
                                               true, false);
        RunSeconds(1.0);
        StartTheEngine();
    }
    /// Rolls the driven truck on until `isIn` holds, then brakes it to a stop, as a driver pulls into a station so that
    /// its menu opens once the truck stands.
    void RollIn(const Truck& truck, const std::function<bool()>& isIn) {
        HoldKey("w");
        WaitUntil("the truck is in", isIn, 20.0);
        ReleaseKey("w");
        HoldKey("s");
        WaitUntil("the truck stops", [&] { return std::abs(truck.GetForwardLinVel()) < 0.2f; });
        ReleaseKey("s");
    }
    /// Drives the kiosk's track from the harbour mill and into the kiosk's lane.
    void DriveIntoTheKiosk(Truck& truck) {
        DriveFrom(truck, {103.0f, -207.0f}, 200.0f);
        DriveAlong(truck.Owner(), "kiosk", 3.0f, 60.0, [&] { return truck.Owner().Position().z < -235.0f; });
        RollIn(truck, [&] { return truck.Owner().Position().z < -244.0f; });
        WaitUntil("the kiosk's menu shows", [] { return Gui::MenuManager::Instance()->IsMenuShowing("LogKioskMenu"); });
    }
    /// A point of the ground, `lift` metres above it.
    static Vec3 Ground(float x, float z, float lift = 0.0f) {
        return {x, GameTerrain::TerrainWorld::Instance()->GetHeightInterpolated({x, z}) + lift, z};
    }
};

TEST_F(Coast, ANewCasualGameHasTheQuaysTrucksTheSunkSixWheelerAndFourRandomTrucks) {
    Launch("level_coast");
    RunSeconds(1.0);
    EXPECT_EQ(ModelOf(*Trucks().ActiveTruck()), "zil130");
    EXPECT_FALSE(TruckOf("uaz469_roof").Locked());
    // The six-wheeler lies at the foot of the slipway with its origin under the surface, its place marked.
    const auto locked =
        Locator::LocatorsOf<Locator::LockedTruck>(LevelManager::Instance()->Locators(), Locator::Type::LockedTruck);
    ASSERT_EQ(locked.size(), 2u);
    Truck* sunk = locked.front()->AssosiatedTruck();
    ASSERT_NE(sunk, nullptr);
    EXPECT_EQ(ModelOf(*sunk), "kraz255");
    EXPECT_TRUE(sunk->Locked());
    EXPECT_GT(WaterDepthAt(sunk->Owner().Position()), 1.0f);
    EXPECT_LT(sunk->Owner().Position().y,
              GameTerrain::TerrainWorld::Instance()->GetWaterHeight(XZ(sunk->Owner().Position())));
    ASSERT_NE(locked.back()->AssosiatedTruck(), nullptr);
    EXPECT_EQ(ModelOf(*locked.back()->AssosiatedTruck()), "ural4320");

    const auto spots =
        Locator::LocatorsOf<Locator::RandomTruck>(LevelManager::Instance()->Locators(), Locator::Type::RandomTruck);
    ASSERT_EQ(spots.size(), 5u);
    EXPECT_EQ(std::ranges::count_if(spots, [](const Locator::RandomTruck* spot) { return spot->AssosiatedTruck(); }),
              4);
    EXPECT_EQ(Trucks().Trucks().size(), 2u + 2u + 4u);
}

// The lorry starts on the quay with its log bunk. Empty, it takes the short way over the salt marsh to the timber
// yard; loaded, the blockpost keeps it to the long way over the heath.
TEST_F(Coast, ACasualGameIsWonByHaulingLogsFromTheTimberYardAndUpTheBeachToBothMills) {
    Launch("level_coast");
    Vek::Services::ServicesManager::Instance()->CloudSave().SetBool("TutorialStarted", true);
    Truck& lorry = *Trucks().ActiveTruck();
    ASSERT_EQ(ModelOf(lorry), "zil130");
    ASSERT_NE(AddonOn(lorry, "zil_carriage"), nullptr);
    TruckAddon& bunk = *AddonOn(lorry, "zil_carriage");
    RunSeconds(1.0);
    StartTheEngine();
    const std::array<Vec2, 2> offTheQuay{{{124.0f, -242.3f}, {114.0f, -242.8f}}};
    DriveThrough(lorry.Owner(), offTheQuay, 3.0f);
    DriveAlong(lorry.Owner(), "marsh", 5.0f, 300.0);
    DriveAlong(lorry.Owner(), "to_logs", 4.0f);
    WaitUntil("the timber yard's logs are on", [&] { return IsLoaded(bunk); });
    // Slowly into the mill's lane, to stop in it.
    DriveAlong(lorry.Owner(), "heath", 7.0f, 300.0, [&] { return lorry.Owner().Position().x > 90.0f; });
    DriveAlong(lorry.Owner(), "heath", 3.0f, 60.0, [&] { return lorry.Owner().Position().x > 118.0f; });
    AcceptTheMillsOffer();
    WaitUntil("the harbour mill has them", [&] { return Mill(0).IsCompleted(); });
    EXPECT_FALSE(IsLoaded(bunk));
    EXPECT_TRUE(Achievement(AchievementType::OLD_STILL_GOOD).IsCompleted()) << "a mill filled by the old lorry alone";

    // Up the beach, through the creek's mouth, to the forest log station and on up to the headland. The lorry stands
    // in the mill's lane a few metres short of where the beach road begins, so it first pulls onto the road.
    const std::array<Vec2, 2> ontoTheBeach{{{122.0f, -212.0f}, {126.0f, -212.0f}}};
    DriveThrough(lorry.Owner(), ontoTheBeach, 3.0f);
    DriveAlong(lorry.Owner(), "beach", 6.0f);
    // The creek's mouth is deep enough to wet the engine, and short enough to be through before it drowns.
    ASSERT_FALSE(Achievement(AchievementType::DIVER).IsCompleted());
    DriveAlong(lorry.Owner(), "creek_ford", 3.0f);
    EXPECT_TRUE(Physics::Trucks::TruckControl::Instance()->IsEngineStarted());
    WaitUntil("the dive is over", [] { return Achievement(AchievementType::DIVER).IsCompleted(); });
    DriveAlong(lorry.Owner(), "shore", 7.0f, 200.0);
    WaitUntil("the forest's logs are on", [&] { return IsLoaded(bunk); });
    DriveAlong(lorry.Owner(), "headland", 6.0f, 120.0, [&] { return lorry.Owner().Position().x > 120.0f; });
    DriveAlong(lorry.Owner(), "headland", 3.0f, 60.0, [&] { return lorry.Owner().Position().x > 137.0f; });
    AcceptTheMillsOffer();
    WaitUntil("the level is won", [] { return Level().MainObjectives().IsAllCompleted(); });
    EXPECT_TRUE(Mill(1).IsCompleted());
    // Won with the truck that the game started with, the add-ons that it came with, and never a look at the map.
    EXPECT_TRUE(Achievement(AchievementType::ONLY_LOVE).IsCompleted());
    EXPECT_TRUE(Achievement(AchievementType::ALL_I_NEED).IsCompleted());
    EXPECT_TRUE(Achievement(AchievementType::FORESTER).IsCompleted());
    WaitUntil("the map is finished",
              [] { return Gui::MenuManager::Instance()->IsMenuShowing("SinglePlayerCompleteMenu"); });
    RunSeconds(0.5);
    EXPECT_TRUE(SeesText("Finished in casual mode"));
    Screenshot("coast-won");
}

// The lorry, brought to the top of the slipway, winches the six-wheeler up out of the harbour's deep water.
TEST_F(Coast, TheSixWheelerSunkOffTheSlipwayIsWinchedOutForTheFisherman) {
    Launch("level_coast");
    Truck& lorry = *Trucks().ActiveTruck();
    Truck& sunk = TruckOf("kraz255");
    ASSERT_TRUE(sunk.Locked());
    DriveFrom(lorry, {149.5f, -250.0f}, 100.0f);
    const auto lorryHook = [&] { return lorry.TruckWinchSockets().front()->Owner().Position(); };
    DriveAlong(lorry.Owner(), "slipway", 2.0f, 60.0, [&] { return lorryHook().x > 157.0f; });
    EXPECT_LT(WaterDepthAt(lorry.Owner().Position()), 0.3f) << "it stands on the bank";
    Tap("ParkingBreakBtn");
    ShotFrom("coast-slipway", Ground(150, -240, 6), sunk.Owner().Position());

    Tap("WinchBtn");
    TapWinchSocket(*lorry.TruckWinchSockets().front());
    TapWinchSocket(*sunk.TruckWinchSockets().front());
    WaitUntil("the winch is made", [] { return WinchManager::Instance()->HasCurrentWinch(); });
    EXPECT_FALSE(sunk.Locked()) << "a winch from close by frees it";
    EXPECT_TRUE(AchievementsManager::Instance()->IsAchievementTrackingInProgress(AchievementType::FISHERMAN));
    PickFunction("WINCH_PULL_MODE");
    Tap("WinchBtn");
    WaitUntil(
        "the six-wheeler is out of the deep water",
        [] { return Achievement(AchievementType::FISHERMAN).IsCompleted(); }, 60.0);
    EXPECT_LE(WaterDepthAt(sunk.Owner().Position()), 1.0f);
    ShotFrom("coast-slipway-winched", Ground(150, -240, 6), sunk.Owner().Position());
}

// The scout drives the beach up from the creek's mouth and back down by the water's edge, three times over.
TEST_F(Coast, DrivingTheBeachUpAndDownEarnsABeautifulTan) {
    Launch("level_coast");
    Truck& scout = TruckOf("uaz469_roof");
    DriveFrom(scout, {182.0f, -100.0f}, 10.0f);
    const auto tan = [] { return Achievement(AchievementType::BEAUTIFUL_TAN).Value(); };
    const auto lap = [&] {
        DriveAlong(scout.Owner(), "shore", 9.0f, 120.0, [&] { return scout.Owner().Position().z > 108.0f; });
        const std::array<Vec2, 5> down{
            {{194.0f, 116.0f}, {199.0f, 104.0f}, {200.0f, 80.0f}, {201.0f, 30.0f}, {197.0f, -48.0f}}};
        DriveThrough(scout.Owner(), down, 9.0f);
        // Round on the open sand and back onto the track.
        const std::array<Vec2, 5> round{
            {{195.0f, -64.0f}, {189.0f, -75.0f}, {182.0f, -73.0f}, {182.0f, -62.0f}, {188.0f, -50.0f}}};
        DriveThrough(scout.Owner(), round, 4.0f);
    };
    lap();
    const float once = tan();
    EXPECT_GT(once, 300.0f) << "the beach is driven both ways";
    EXPECT_FALSE(Achievement(AchievementType::BEAUTIFUL_TAN).IsCompleted());
    lap();
    EXPECT_GT(tan(), once + 300.0f);
    lap();
    WaitUntil("the tan is earned", [] { return Achievement(AchievementType::BEAUTIFUL_TAN).IsCompleted(); });
}

// Each place that a player goes to, in short drives from near it: the open garage from the quay, the locked one in
// the dunes from the beach, the kiosk from the harbour mill, and the three lookouts up their tracks.
TEST_F(Coast, EachGarageLookoutAndTheKioskCanBeDrivenTo) {
    Launch("level_coast");
    auto& menus = *Gui::MenuManager::Instance();
    Truck& scout = TruckOf("uaz469_roof");
    Trucks().SetActiveTruck(&scout);
    RunSeconds(1.0);
    StartTheEngine();
    const std::array<Vec2, 4> intoGarage{{{126.0f, -249.5f}, {120.5f, -251.0f}, {118.2f, -254.0f}, {118.0f, -258.0f}}};
    DriveThrough(scout.Owner(), intoGarage, 3.0f);
    WaitUntil("the harbour garage's add-ons show", [&] { return menus.IsMenuShowing("AddonsMenu"); });
    Tap("CloseBtn");

    DriveFrom(scout, {194.0f, -4.0f}, 0.0f);
    DriveAlong(scout.Owner(), "garage_dunes", 4.0f, 60.0, [&] { return scout.Owner().Position().x < 128.0f; });
    RollIn(scout, [&] { return scout.Owner().Position().x < 119.0f; });
    WaitUntil("the locked garage asks for garage points", [&] { return menus.IsMenuShowing("GarageMenu"); });
    Tap("CloseBtn");

    DriveIntoTheKiosk(scout);
    Tap("LogKioskMenu/CloseBtn");

    const auto lookout = [](int index) {
        return Level().BonusObjectives().GetSubObjective(LevelBonusObjectives::ObjectiveType::Watchpoints, index);
    };
    DriveFrom(scout, {190.0f, -40.0f}, 280.0f);
    DriveAlong(scout.Owner(), "dune_lookout", 4.0f);
    WaitUntil("the dune's lookout is reached", [&] { return lookout(0).IsCompleted(); });
    DriveFrom(scout, {-226.0f, -129.0f}, 330.0f);
    DriveAlong(scout.Owner(), "west_hill", 5.0f);
    WaitUntil("the western hill's lookout is reached", [&] { return lookout(1).IsCompleted(); });
    DriveFrom(scout, {157.0f, 236.0f}, 70.0f);
    DriveAlong(scout.Owner(), "lighthouse", 4.0f);
    WaitUntil("the cliff's lookout is reached", [&] { return lookout(2).IsCompleted(); });
    ShotFrom("coast-lighthouse", Ground(176, 232, 4), Ground(206, 262, 8));
}

// The garage in the dunes wants three garage points: the lorry fits the garage's cargo at the harbour, leaves the quay
// round the fuel station and takes it up the beach.
TEST_F(Coast, GaragePointsFromTheHarbourOpenTheGarageInTheDunes) {
    Launch("level_coast");
    const auto dunesGarage = [] {
        return Level().BonusObjectives().GetSubObjective(LevelBonusObjectives::ObjectiveType::Garages, 1);
    };
    ASSERT_FALSE(dunesGarage().IsCompleted());
    Truck& lorry = *Trucks().ActiveTruck();
    RunSeconds(1.0);
    StartTheEngine();
    const std::array<Vec2, 4> intoGarage{{{126.0f, -242.2f}, {120.5f, -244.5f}, {118.2f, -250.0f}, {118.0f, -258.0f}}};
    DriveThrough(lorry.Owner(), intoGarage, 2.5f);
    WaitUntil("the add-ons show", [] { return Gui::MenuManager::Instance()->IsMenuShowing("AddonsMenu"); });
    // The bunk takes the bed, so it comes off first.
    Tap("LogsTab");
    Tap("zil_carriage/Action");
    WaitUntil("the bunk is off", [&] { return AddonOn(lorry, "zil_carriage") == nullptr; });
    Tap("GarageTab");
    Tap("garage_cargo/Action");
    WaitUntil("the cargo is on", [&] { return AddonOn(lorry, "garage_cargo") != nullptr; });
    Tap("CloseBtn");
    // On out of the bay, round behind the fuel station and up through its lane, into the mill's yard.
    const std::array<Vec2, 11> offTheQuay{{{118.0f, -265.0f},
                                           {121.0f, -271.0f},
                                           {128.0f, -274.0f},
                                           {136.0f, -272.0f},
                                           {140.0f, -266.0f},
                                           {140.0f, -250.0f},
                                           {138.0f, -238.0f},
                                           {134.0f, -228.0f},
                                           {134.0f, -220.0f},
                                           {138.0f, -213.0f},
                                           {146.0f, -211.5f}}};
    DriveThrough(lorry.Owner(), offTheQuay, 3.0f);
    DriveAlong(lorry.Owner(), "beach", 6.0f);
    DriveAlong(lorry.Owner(), "creek_ford", 3.0f);
    DriveAlong(lorry.Owner(), "shore", 6.0f, 120.0, [&] { return lorry.Owner().Position().z > -4.0f; });
    DriveAlong(lorry.Owner(), "garage_dunes", 4.0f, 60.0, [&] { return lorry.Owner().Position().x < 128.0f; });
    RollIn(lorry, [&] { return lorry.Owner().Position().x < 119.0f; });
    WaitUntil("the garage opens", [&] { return dunesGarage().IsCompleted(); });
    EXPECT_TRUE(Level().BonusObjectives().GetObjective(LevelBonusObjectives::ObjectiveType::Garages).IsCompleted())
        << "the harbour's garage is open from the start";
    EXPECT_TRUE(Achievement(AchievementType::LEVEL_GARAGES_COAST).IsCompleted());
}

// A hard game has no log stations: its logs come from the piles, two of which are filled, and from the kiosk, whose
// bundles a crane loads; the six-wheeler in the harbour brings the crane.
TEST_F(Coast, AHardGameHasLogsAtThePilesAndTheKioskAndACraneInTheHarbour) {
    Launch("level_coast");
    Level().ResetSaves();
    auto& store = Vek::Services::ServicesManager::Instance()->CloudSave();
    store.SetString("SingleState_level_coast", R"({"time":0,"hard":1})");
    store.Save();
    Quit();
    Launch("level_coast");
    ASSERT_TRUE(Level().IsHard());
    RunSeconds(1.0);
    for (const auto* station :
         Locator::LocatorsOf<Locator::LogStation>(LevelManager::Instance()->Locators(), Locator::Type::LogStation)) {
        EXPECT_FALSE(station->Owner().IsActiveInTree());
    }
    int bundles = 0;
    int filled = 0;
    for (const Locator::AttachedLogScavenge* pile : Find<LogScavengeManager>().Scavenges()) {
        if (!pile->IsEmpty()) {
            ++filled;
            bundles += pile->LogsCount();
        }
    }
    EXPECT_EQ(filled, 2);
    EXPECT_GE(bundles, 4) << "two bunks' worth at least";
    EXPECT_NE(AddonOn(TruckOf("kraz255"), "crane_support"), nullptr);

    // The kiosk's menu opens by itself, and an order lays two short bundles on its rack.
    Truck& lorry = *Trucks().ActiveTruck();
    DriveIntoTheKiosk(lorry);
    const std::size_t before = ManualLogsManager::Instance()->Logs().size();
    Tap("LogKioskMenu/SpawnBtn");
    RunSeconds(1.0);
    EXPECT_EQ(ManualLogsManager::Instance()->Logs().size(), before + 2);
}

// A hard game of the coast as a player wins it: the crane six-wheeler, chosen for the quay's first slot, comes with
// the slot's log bunk and has its crane fitted in the harbour's garage. It crane-loads four short bundles from the
// kiosk for the harbour mill, comes back round for four more, and takes them up the beach to the headland.
class HardCoast : public Testing::KioskPlay {
protected:
    /// Back up the kiosk's lane onto the quay, and round to the left until the truck faces the harbour.
    void TurnOutOfTheKiosk(const Truck& truck) {
        BackUntil(truck, "the truck is back up the lane", [&] { return truck.Owner().Position().z > -226.0f; });
        TurnUntilFacing(truck, -1.0f, 90.0f, false);
    }
};

TEST_F(HardCoast, AHardGameIsWonWithTheCraneSixWheelerFromTheKioskToBothMills) {
    Truck& truck = StartAHardGame("level_coast", "kraz255");
    const TruckAddon& bunk = *Placed(truck, "zil_carriage");
    ASSERT_FALSE(IsEarned(AchievementType::LEVEL_SIM_COAST));
    StartTheEngine();

    // Round on the quay and into the harbour garage's bay for the crane.
    const std::array<Vec2, 4> intoGarage{{{127.0f, -242.0f}, {121.0f, -245.0f}, {118.5f, -250.0f}, {118.0f, -255.0f}}};
    FitTheCraneAtTheGarage(truck, intoGarage);

    // Backed out of the bay and round to the west, and over the quay to the kiosk.
    BackUntil(truck, "the truck is out of the bay", [&] { return truck.Owner().Position().z > -247.0f; });
    TurnUntilFacing(truck, -1.0f, -90.0f, true);
    const std::array<Vec2, 13> toTheKiosk{{{116.0f, -236.0f},
                                           {110.0f, -232.0f},
                                           {106.0f, -226.0f},
                                           {104.5f, -220.0f},
                                           {102.0f, -215.0f},
                                           {98.0f, -212.0f},
                                           {95.0f, -212.5f},
                                           {92.0f, -214.5f},
                                           {89.5f, -217.5f},
                                           {87.0f, -221.0f},
                                           {85.5f, -225.5f},
                                           {85.0f, -229.0f},
                                           {85.0f, -232.0f}}};
    LoadAtTheKiosk(truck, bunk, toTheKiosk);
    ShotFrom("coast-hard-kiosk", truck.Owner().TransformPoint({-7, 6, -6}), truck.Owner().TransformPoint({0, 2, -2}));

    // Round over the quay into the harbour mill's lane from its far end.
    TurnOutOfTheKiosk(truck);
    const std::array<Vec2, 6> intoTheMill{{{110.0f, -235.0f},
                                           {124.0f, -234.0f},
                                           {132.0f, -231.0f},
                                           {137.0f, -224.0f},
                                           {135.0f, -216.0f},
                                           {130.0f, -212.5f}}};
    DriveThrough(truck.Owner(), intoTheMill, 3.0f);
    CreepAlong(truck, {140.0f, -212.0f}, {100.0f, -212.0f}, [&] { return truck.Owner().Position().x - 122.0f; });
    UnloadThroughTheMillsMenu(bunk, 0);
    EXPECT_FALSE(Level().MainObjectives().IsAllCompleted());
    Tap("LumberMillMenu/CloseBtn");

    // On out of the lane to the west and back down to the kiosk.
    LetOffTheHandbrake();
    const std::array<Vec2, 10> backToTheKiosk{{{110.0f, -212.0f},
                                               {104.0f, -211.0f},
                                               {99.0f, -210.5f},
                                               {95.0f, -211.5f},
                                               {92.0f, -214.0f},
                                               {89.5f, -217.5f},
                                               {87.0f, -221.0f},
                                               {85.5f, -225.5f},
                                               {85.0f, -229.0f},
                                               {85.0f, -232.0f}}};
    LoadAtTheKiosk(truck, bunk, backToTheKiosk);

    // Round over the quay past the finished mill and up the beach, through the creek's mouth, to the headland, in
    // all-wheel drive for the creek's far bank.
    TurnOutOfTheKiosk(truck);
    TurnOnAllWheels();
    const std::array<Vec2, 4> toTheBeach{{{110.0f, -235.0f}, {126.0f, -232.0f}, {140.0f, -224.0f}, {148.0f, -214.0f}}};
    DriveThrough(truck.Owner(), toTheBeach, 3.0f);
    DriveAlong(truck.Owner(), "beach", 5.0f, 120.0);
    DriveAlong(truck.Owner(), "creek_ford", 3.0f);
    DriveAlong(truck.Owner(), "shore", 6.0f, 200.0);
    DriveAlong(truck.Owner(), "headland", 5.0f, 120.0, [&] { return truck.Owner().Position().x > 120.0f; });
    CreepAlong(truck, {124.0f, 236.0f}, {150.0f, 236.0f}, [&] { return 140.0f - truck.Owner().Position().x; });
    UnloadThroughTheMillsMenu(bunk, 1);
    WaitUntil("the map is finished", [] { return Menus().IsMenuShowing("SinglePlayerCompleteMenu"); });
    RunSeconds(0.5);
    EXPECT_TRUE(SeesText("Finished in hard mode"));
    EXPECT_TRUE(IsEarned(AchievementType::LEVEL_SIM_COAST));
    Screenshot("coast-won-hard");
}

class CoastRound : public ::Testing::RoundTrip<Coast> {};

// The roofed scout, taken over on the quay, climbs to the three lookouts in one drive: up the beach and through the
// creek's mouth to the high dune, on along the shore to the headland and out to the lighthouse, then back over the
// heath's north track and down the forest track to the western hill.
TEST_F(CoastRound, TheRoofedScoutReachesEveryLookoutInOneDriveFromTheQuay) {
    Launch("level_coast");
    RunSeconds(1.0);
    Truck& scout = TruckOf("uaz469_roof");
    TakeFromTheMap(scout);
    StartTheEngine();
    const auto lookout = [](int index) {
        return Level().BonusObjectives().GetSubObjective(LevelBonusObjectives::ObjectiveType::Watchpoints, index);
    };
    const auto near = [&](Vec2 place) {
        return [&scout, place] { return glm::distance(XZ(scout.Owner().Position()), place) < 3.0f; };
    };
    // Past the lorry's bonnet and up the quay into the harbour mill's yard, where the beach begins.
    const std::array<Vec2, 5> offTheQuay{
        {{122.0f, -248.0f}, {121.0f, -240.0f}, {122.0f, -228.0f}, {125.0f, -218.0f}, {132.0f, -213.0f}}};
    DriveThrough(scout.Owner(), offTheQuay, 3.0f);
    DriveAlong(scout.Owner(), "beach", 6.0f);
    DriveAlong(scout.Owner(), "creek_ford", 3.0f);
    DriveAlong(scout.Owner(), "shore", 7.0f, 120.0, near({191.0f, -41.0f}));
    DriveAlong(scout.Owner(), "dune_lookout", 4.0f);
    WaitUntil("the dune's lookout is reached", [&] { return lookout(0).IsCompleted(); });
    TurnAbout(scout.Owner(), {1.0f, -0.2f});
    DriveBackAlong(scout.Owner(), "dune_lookout", 4.0f, 60.0, Vec2(172.0f, -36.0f));
    const std::array<Vec2, 3> ontoTheShore{{{184.0f, -37.0f}, {190.0f, -32.0f}, {192.0f, -24.0f}}};
    DriveThrough(scout.Owner(), ontoTheShore, 3.0f);
    DriveAlong(scout.Owner(), "shore", 7.0f, 200.0);
    DriveAlong(scout.Owner(), "headland", 6.0f, 120.0, near({124.0f, 236.0f}));
    const std::array<Vec2, 2> pastTheMill{{{140.0f, 236.5f}, {157.0f, 237.0f}}};
    DriveThrough(scout.Owner(), pastTheMill, 3.0f);
    DriveAlong(scout.Owner(), "lighthouse", 4.0f);
    WaitUntil("the cliff's lookout is reached", [&] { return lookout(2).IsCompleted(); });
    EXPECT_FALSE(Achievement(AchievementType::EXPLORER).IsCompleted());
    TurnAbout(scout.Owner(), {-1.0f, -0.4f});
    DriveBackAlong(scout.Owner(), "lighthouse", 4.0f);
    // Back round the headland, and off it before the forest's log station, whose menu would stop a truck in it.
    DriveBackAlong(scout.Owner(), "headland", 5.0f, 120.0, Vec2(46.0f, 180.0f));
    const std::array<Vec2, 3> ontoTheTrack{{{44.0f, 172.0f}, {40.0f, 166.5f}, {30.0f, 165.5f}}};
    DriveThrough(scout.Owner(), ontoTheTrack, 3.0f);
    DriveBackAlong(scout.Owner(), "heath_north", 7.0f, 200.0);
    DriveBackAlong(scout.Owner(), "forest", 7.0f, 200.0, Vec2(-164.0f, -35.0f));
    const std::array<Vec2, 2> ontoTheHeath{{{-166.0f, -56.0f}, {-174.0f, -66.5f}}};
    DriveThrough(scout.Owner(), ontoTheHeath, 3.0f);
    // Down the heath past where the western hill's track doubles back from it, round on the flat below, and up again.
    DriveBackAlong(scout.Owner(), "heath", 5.0f, 120.0, Vec2(-230.0f, -148.0f));
    TurnAbout(scout.Owner(), {0.0f, 1.0f});
    const std::array<Vec2, 2> upTheTrack{{{-228.0f, -136.0f}, {-231.0f, -122.0f}}};
    DriveThrough(scout.Owner(), upTheTrack, 3.0f);
    DriveAlong(scout.Owner(), "west_hill", 5.0f, 200.0);
    WaitUntil("the western hill's lookout is reached", [&] { return lookout(1).IsCompleted(); });
    EXPECT_TRUE(Level().BonusObjectives().GetObjective(LevelBonusObjectives::ObjectiveType::Watchpoints).IsCompleted());
    EXPECT_TRUE(Achievement(AchievementType::EXPLORER).IsCompleted());
    EXPECT_TRUE(Achievement(AchievementType::LEVEL_CLOAKING_COAST).IsCompleted());
}

class CoastFromTheMenu : public ::Testing::FrontEnd {};

// The coast's card stands among the maps with its picture, and a casual game starts from it.
TEST_F(CoastFromTheMenu, IsChosenOnItsCardAndStartedInCasualMode) {
    ReachMainMenuReadyToPlay();
    Tap("FreeGameBtn");
    Tap("ChooseLevelBtn");
    const auto picture = Engine::Scenes::FindObject("LevelChooseMenu/Panel/List/Viewport/Content/level_coast/Picture");
    ASSERT_NE(picture, nullptr);
    const auto* image = picture->Get<Engine::Ui::Image>();
    EXPECT_TRUE(image && image->GetSprite() && image->GetSprite()->texture);
    Tap("LevelChooseMenu/Panel/List/Viewport/Content/level_coast");
    EXPECT_TRUE(SeesText("The Coast"));
    Tap("StartBtn");
    Tap("Casual/PlayBtn");
    WaitForScene("level_coast");
    RunSeconds(1.0);
    EXPECT_EQ(TrucksManager::Instance()->GetTruckData(*TrucksManager::Instance()->ActiveTruck())->Name(), "zil130");
    EXPECT_FALSE(LevelManager::Instance()->Configuration().IsHard());
}

/// The start, the worst of the salt marsh, the harbour, the beach and the cliffs, by day and at night.
TEST_F(Coast, ShotsOfTheCoast) {
    Launch("level_coast");
    RunSeconds(2.0);
    ShotFrom("coast-start", Ground(112, -228, 5), Ground(140, -250, 1));
    ShotFrom("coast-timber-yard", Ground(-160, -160, 6), Ground(-200, -170, 1));
    ShotFrom("coast-marsh", Ground(-100, -190, 5), Ground(-60, -204, 0));
    ShotFrom("coast-lagoon", Ground(40, -200, 6), Ground(10, -232, 0));
    ShotFrom("coast-harbour", Ground(120, -226, 10), Ground(172, -252, 0));
    ShotFrom("coast-beach", Ground(170, -60, 6), Ground(196, 20, 0));
    ShotFrom("coast-creek-ford", Ground(160, -150, 5), Ground(180, -126, 0));
    ShotFrom("coast-cliffs", Vec3(240, 22, 160), Ground(200, 250, 8));
    ShotFrom("coast-headland-mill", Ground(100, 220, 8), Ground(140, 236, 3));
    DayTime::DayTimeManager::Instance()->SetDayTime(23.0f);
    RunSeconds(1.0);
    ShotFrom("coast-harbour-night", Ground(120, -226, 10), Ground(172, -252, 0));
    ShotFrom("coast-start-night", Ground(112, -228, 5), Ground(140, -250, 1));
}

}  // namespace
}  // namespace Korvane::Level
