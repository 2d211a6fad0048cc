// The river valley: a new game as it starts, the place as a player sees it, and a game won by driving.
#include "bake/level/routes.h"
#include "engine/render/scene/camera.h"
#include "engine/ui/layout/rectangle.h"
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "frontend/map/map_menu_handler.h"
#include "interface/hud/game_hud.h"
#include "interface/menus/menu_manager.h"
#include "levels/bonus/exploration.h"
#include "levels/core/game_logic.h"
#include "levels/core/level_manager.h"
#include "levels/locators/attached_log_kiosk.h"
#include "levels/locators/attached_log_scavenge.h"
#include "levels/locators/garage.h"
#include "levels/locators/log_scavenge_manager.h"
#include "levels/locators/log_station.h"
#include "levels/locators/lumber_mill.h"
#include "levels/locators/manual_logs_manager.h"
#include "levels/locators/random_truck.h"
#include "play/crane_play.h"
#include "play/mill_play.h"
#include "play/player/player.h"
#include "play/round_trip_play.h"
#include "progress/achievements_manager.h"
#include "terrain/environment/day_time_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/addons/truck_addon_data.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Level {
namespace {

using Engine::Vec3;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckAddon;
using Physics::Trucks::TrucksManager;
using LogsType = Physics::Trucks::TruckAddonData::LogsType;
using Achievements::AchievementType;
using Locator::BonusObjective::Watchpoint;
using Physics::Trucks::WinchManager;

class RiverMap : public Testing::MillPlay {
protected:
    static TrucksManager& Trucks() { return *TrucksManager::Instance(); }
    static LevelConfiguration& Level() { return LevelManager::Instance()->Configuration(); }
    static std::string ModelOf(const Truck& truck) { return Trucks().GetTruckData(truck)->Name(); }

    /// The log bunk that the truck came with.
    static TruckAddon& BunkOf(const Truck& truck) {
        for (const auto& addon : truck.AddonsManager().PlacedAddons()) {
            if (addon && addon->Name() == "zil_carriage") {
                return *addon;
            }
        }
        throw Engine::Error("{} has no log bunk", ModelOf(truck));
    }
    static bool IsLoaded(const TruckAddon& bunk) { return bunk.PlacedLogsType() == LogsType::SHORT; }
    static bool IsMillFilled(int index) { return Level().MainObjectives().GetSubObjective(index, 0).IsCompleted(); }

    /// Starts the driven truck's engine and lets its parking brake go.
    void StartUp() {
        Tap("IgnitionBtn");
        WaitUntil("the engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
        Tap("ParkingBreakBtn");
    }
    /// Into the far end of the depot's long log station, leaving room for a second truck behind.
    void IntoTheDepotsLogStation(const Truck& truck, float upTo = -135.0f) {
        DriveAlong(truck.Owner(), "to_logs", 4.0f, 60.0, [&] { return truck.Owner().Position().x > upTo; });
    }
    /// From the port over the long bridge to its northern foot. The road meets the bridge's ramp at a slant, so the
    /// driver leaves it short of the foot and lines up between the railings before going up.
    void OverTheBridge(const Truck& truck, float metresASecond = 4.0f) {
        const Engine::Vec2 foot(205.0f, -20.0f);
        DriveAlong(truck.Owner(), "to_bridge", metresASecond, 120.0,
                   [&] { return glm::distance(XZ(truck.Owner().Position()), foot) < 9.0f; });
        const std::array<Engine::Vec2, 3> deck{{{205.0f, -16.0f}, {205.0f, -8.0f}, {205.0f, 28.0f}}};
        DriveThrough(truck.Owner(), deck, 4.0f);
    }

    static bool IsEarned(AchievementType kind) {
        return Achievements::AchievementsManager::Instance()->Find(kind)->IsCompleted();
    }
    static Truck& TruckOfModel(std::string_view model) {
        for (const auto& truck : Trucks().Trucks()) {
            if (ModelOf(*truck) == model) {
                return *truck;
            }
        }
        throw Engine::Error("the valley has no {}", model);
    }
    static bool IsInView(const Vec3& point) {
        const Engine::Object& eye = Engine::Camera::Main()->Owner();
        return glm::dot(Engine::Normalized(point - eye.Position()), eye.Forward()) > 0.8f;
    }
    /// Swings the view round with drags across the screen until it looks at `point`.
    void LookTowards(const Vec3& point) {
        for (int drag = 0; drag < 16 && !IsInView(point); ++drag) {
            Drag({500, 300}, {700, 300});
            RunSeconds(0.3);
        }
        ASSERT_TRUE(IsInView(point)) << "the view cannot be turned there";
    }
    /// The winch button, the driven truck's socket `own`, and then the other truck's socket `theirs`, with the view
    /// turned towards it first.
    void HookUp(const Truck& truck, int own, const Truck& other, int theirs) {
        LookTowards(other.TruckWinchSockets().at(theirs)->Owner().Position());
        Tap("WinchBtn");
        TapWinchSocket(*truck.TruckWinchSockets().at(own));
        TapWinchSocket(*other.TruckWinchSockets().at(theirs));
        WaitUntil("the winch is made", [] { return WinchManager::Instance()->HasCurrentWinch(); });
    }

    /// A point of the ground, `lift` metres above it.
    static Vec3 Ground(float x, float z, float lift = 0.0f) {
        return {x, GameTerrain::TerrainWorld::Instance()->GetHeightInterpolated({x, z}) + lift, z};
    }
};

TEST_F(RiverMap, ANewCasualGameHasTheDepotsTwoLoggersTheWreckTheScoutAndFourRandomTrucks) {
    Launch("level_river");
    RunSeconds(1.0);
    std::vector<std::string> unlocked;
    for (const auto& truck : Trucks().Trucks()) {
        if (!truck->Locked()) {
            unlocked.push_back(ModelOf(*truck));
        }
    }
    EXPECT_EQ(unlocked, (std::vector<std::string>{"zil130", "kraz255"}));
    for (const char* model : {"zil130", "kraz255"}) {
        EXPECT_FALSE(BunkOf(TruckOfModel(model)).IsHasPlacedLog()) << model << " starts empty";
    }
    // The level's own two locked trucks stand on their spots: the wreck, and the scout at the ferry landing.
    const auto own =
        Locator::LocatorsOf<Locator::LockedTruck>(LevelManager::Instance()->Locators(), Locator::Type::LockedTruck);
    ASSERT_EQ(own.size(), 2u);
    ASSERT_TRUE(own[0]->AssosiatedTruck() && own[1]->AssosiatedTruck());
    EXPECT_EQ(ModelOf(*own[0]->AssosiatedTruck()), "ural4320");
    EXPECT_TRUE(own[0]->AssosiatedTruck()->DamageData().IsFull()) << "a wreck";
    EXPECT_EQ(ModelOf(*own[1]->AssosiatedTruck()), "uaz469_roof");
    // Four of the five random spots have a locked truck; the one left over has gone.
    const auto spots =
        Locator::LocatorsOf<Locator::RandomTruck>(LevelManager::Instance()->Locators(), Locator::Type::RandomTruck);
    ASSERT_EQ(spots.size(), 5u);
    EXPECT_EQ(std::ranges::count_if(spots, [](const Locator::RandomTruck* spot) { return spot->AssosiatedTruck(); }),
              4);
    EXPECT_EQ(Trucks().Trucks().size(), 2u + 2u + 4u);
}

// A hard game switches the log stations off; the kiosk and the piles hold the logs instead. Two orders at the kiosk
// fill a bunk, which is one mill's order, and the piles hold more.
TEST_F(RiverMap, AHardGameHasNoLogStationsButTheKioskAndThePilesHaveLogsEnoughForBothMills) {
    Launch("level_river");
    Level().ResetSaves();
    auto& store = Vek::Services::ServicesManager::Instance()->CloudSave();
    store.SetString("SingleState_level_river", R"({"time":0,"hard":1})");
    store.Save();
    Quit();
    Launch("level_river");
    ASSERT_TRUE(Level().IsHard());
    RunSeconds(3.0);
    for (const auto* station :
         Locator::LocatorsOf<Locator::LogStation>(LevelManager::Instance()->Locators(), Locator::Type::LogStation)) {
        EXPECT_FALSE(station->Owner().IsActiveInTree()) << "a hard game has no log station";
    }
    int random = 0;
    for (const auto& truck : Trucks().Trucks()) {
        random += truck->Locked() && !truck->DamageData().IsFull() && ModelOf(*truck) != "uaz469_roof" ? 1 : 0;
    }
    EXPECT_EQ(random, 2) << "two random trucks";

    const int needed = Level().MainObjectives().GetSubObjective(0, 0).Configuration().completeValue +
                       Level().MainObjectives().GetSubObjective(1, 0).Configuration().completeValue;
    const int bunkLoad = Physics::Trucks::TruckAddonData::GetLoadPoints(LogsType::SHORT, "zil_carriage");
    ASSERT_GT(bunkLoad, 0);
    EXPECT_GE(bunkLoad * 2, needed) << "a bunk for each mill";

    const auto shortOnes = [](const Vec3& near) {
        return std::ranges::count_if(ManualLogsManager::Instance()->Logs(), [&](const auto& bundle) {
            return bundle && bundle->GetLogsType() == LogsType::SHORT &&
                   glm::distance(bundle->Owner().Position(), near) < 6.0f;
        });
    };
    auto& kiosk = Find<Locator::AttachedLogKiosk>();
    kiosk.SpawnLog(LogsType::SHORT);
    RunSeconds(1.0);
    kiosk.SpawnLog(LogsType::SHORT);
    RunSeconds(1.0);
    EXPECT_EQ(shortOnes(kiosk.Spawner()->Position()), 4) << "a bunk's worth on the kiosk's rack";

    const std::vector<Locator::AttachedLogScavenge*> piles = Find<LogScavengeManager>().Scavenges();
    ASSERT_EQ(piles.size(), 4u);
    int filled = 0;
    for (const Locator::AttachedLogScavenge* pile : piles) {
        if (!pile->IsEmpty()) {
            ++filled;
            EXPECT_EQ(pile->LogsCount(), Locator::AttachedLogScavenge::GetLogsCount(pile->GetLogsType()))
                << pile->Owner().Name() << " holds its whole pile";
        }
    }
    EXPECT_GE(filled, 2);
}

// The lorry loads at the depot, takes the terrace road to the port, crosses the bridge, loads again at the forest
// landing and brings that to the upper mill.
TEST_F(RiverMap, ACasualGameIsWonByDrivingLogsToThePortAndOverTheBridgeToTheUpperMill) {
    Launch("level_river");
    // A player who has been through the tutorial's offer, so that the main menu's play buttons work afterwards.
    Vek::Services::ServicesManager::Instance()->CloudSave().SetBool("TutorialStarted", true);
    Truck& lorry = *Trucks().ActiveTruck();
    ASSERT_EQ(ModelOf(lorry), "zil130");
    const TruckAddon& bunk = BunkOf(lorry);
    RunSeconds(1.0);
    StartUp();

    IntoTheDepotsLogStation(lorry);
    WaitUntil("the depot's logs are on", [&] { return IsLoaded(bunk); });
    DriveAlong(lorry.Owner(), "terrace", 5.0f, 300.0);
    AcceptTheMillsOffer();
    WaitUntil("the port mill has them", [] { return IsMillFilled(0); });
    EXPECT_FALSE(IsLoaded(bunk));
    EXPECT_FALSE(Level().MainObjectives().IsAllCompleted());

    // The mill shows its menu again for the empty lorry; the player closes it and drives on, slower from where the
    // lorry stopped in the mill's lane, for the turn onto the road.
    RunSeconds(1.0);
    if (Gui::MenuManager::Instance()->IsMenuShowing("LumberMillMenu")) {
        Tap("LumberMillMenu/CloseBtn");
    }
    OverTheBridge(lorry, 3.0f);
    DriveAlong(lorry.Owner(), "north_bank", 5.0f);
    WaitUntil("the forest's logs are on", [&] { return IsLoaded(bunk); });
    DriveAlong(lorry.Owner(), "forest", 6.0f, 200.0);
    AcceptTheMillsOffer();
    WaitUntil("the level is won", [] { return Level().MainObjectives().IsAllCompleted(); });
    EXPECT_TRUE(IsMillFilled(1));
    WaitUntil("the map is finished",
              [] { return Gui::MenuManager::Instance()->IsMenuShowing("SinglePlayerCompleteMenu"); });
    RunSeconds(0.5);
    EXPECT_TRUE(SeesText("Finished in casual mode"));
    Screenshot("river-won");

    // Back at the menu, the valley's card says that it is finished.
    Tap("SinglePlayerCompleteMenu/Panel/Buttons/MainMenuBtn");
    WaitUntil("the complete screen goes",
              [] { return !Gui::MenuManager::Instance()->IsMenuShowing("SinglePlayerCompleteMenu"); });
    if (Gui::MenuManager::Instance()->IsMenuShowing("RateMeMenu")) {
        Tap("NotNowBtn");
    }
    WaitForScene("MainMenu");
    WaitUntil("the progress has loaded", [] { return CanTap("FreeGameBtn"); });
    Tap("FreeGameBtn");
    const auto card =
        Engine::Scenes::FindObject("SinglePlayerMenu/Panel/Body/Levels/List/Viewport/Content/level_river");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(SeesText("Finished, casual"));
}

// Both of the depot's trucks are loaded in its long log station, one behind the other. The lorry in front winches the
// six-wheeler behind it, which follows on the cable all the way down the terrace road to the port mill.
TEST_F(RiverMap, TwoLoadedTrucksWinchedTogetherInTheDepotsLogStationAndTowedToThePortEarnTheBull) {
    Launch("level_river");
    Truck& lorry = TruckOfModel("zil130");
    Truck& six = TruckOfModel("kraz255");
    ASSERT_TRUE(lorry.Active());
    RunSeconds(1.0);
    StartUp();
    IntoTheDepotsLogStation(lorry, -134.0f);
    WaitUntil("the lorry is loaded", [&] { return IsLoaded(BunkOf(lorry)); });

    TakeFromTheMap(six);
    StartUp();
    IntoTheDepotsLogStation(six, -148.0f);
    WaitUntil("the six-wheeler is loaded behind it", [&] { return IsLoaded(BunkOf(six)); });

    TakeFromTheMap(lorry);
    if (!Physics::Trucks::TruckControl::Instance()->IsEngineStarted()) {
        Tap("IgnitionBtn");
        WaitUntil("the engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
    }
    if (Physics::Trucks::TruckControl::Instance()->IsHanbrakeEnabled()) {
        Tap("ParkingBreakBtn");
    }
    // The lorry's rear winch to the six-wheeler's front bumper.
    HookUp(lorry, 1, six, 0);
    EXPECT_FALSE(IsEarned(AchievementType::BULL));
    Tap("WinchBtn");
    WaitUntil(
        "the six-wheeler's engine runs", [&] { return six.IsEngineEnabled(true); }, 15.0);
    DriveAlong(lorry.Owner(), "terrace", 4.0f, 400.0, [] { return IsEarned(AchievementType::BULL); });
    EXPECT_TRUE(IsEarned(AchievementType::BULL));
    EXPECT_TRUE(WinchManager::Instance()->HasCurrentWinch()) << "the six-wheeler came all the way on the cable";
    EXPECT_LT(glm::distance(six.Owner().Position(), lorry.Owner().Position()), 20.0f);
    EXPECT_TRUE(IsLoaded(BunkOf(six)));
}

// The lorry finds the wrecked Bison below the terrace's crest, far from the depot, winches it up onto the road in pull
// mode and drags it on down the terrace to the port's garage.
TEST_F(RiverMap, TheWreckBelowTheTerracesCrestDraggedToThePortsGarageEarnsTheRescueAndTheDavid) {
    Launch("level_river");
    Truck& lorry = TruckOfModel("zil130");
    Truck& wreck = TruckOfModel("ural4320");
    ASSERT_TRUE(wreck.Locked());
    EXPECT_TRUE(wreck.DamageData().IsFull());
    RunSeconds(1.0);
    StartUp();
    IntoTheDepotsLogStation(lorry, -134.0f);
    DriveAlong(lorry.Owner(), "terrace", 6.0f, 200.0, [&] { return lorry.Owner().Position().z > -111.0f; });
    HookUp(lorry, 1, wreck, 1);
    Screenshot("river-wreck-hooked");
    EXPECT_FALSE(wreck.Locked()) << "a winch from close by frees it";
    EXPECT_FALSE(IsEarned(AchievementType::RESCUE));
    // A wreck cannot drive itself; the winch pulls it, and goes on pulling while the lorry drags it.
    PickFunction("WINCH_DRIVE_MODE");
    PickFunction("WINCH_PULL_MODE");
    Tap("WinchBtn");
    WaitUntil(
        "the wreck is up on the road", [&] { return wreck.Owner().Position().x < 128.0f; }, 40.0);
    DriveAlong(lorry.Owner(), "terrace", 3.0f, 300.0, [] { return IsEarned(AchievementType::RESCUE); });
    EXPECT_TRUE(IsEarned(AchievementType::RESCUE));
    EXPECT_TRUE(IsEarned(AchievementType::DAVID));
}

// The lorry swaps its bunk for the garage container at the depot's garage, backs out round onto the depot's road and
// takes the container down the terrace to the port's garage, which it opens; there it takes a second container over
// the long bridge to the ferry landing's garage, and with that every garage is open.
TEST_F(RiverMap, GaragePointsFittedAtTheDepotOpenThePortsGarage) {
    Launch("level_river");
    Truck& lorry = *Trucks().ActiveTruck();
    RunSeconds(1.0);
    StartUp();
    const std::array<Engine::Vec2, 3> intoGarage{{{-172.0f, -151.0f}, {-163.0f, -154.0f}, {-162.0f, -164.0f}}};
    DriveThrough(lorry.Owner(), intoGarage, 3.0f);
    WaitUntil("the add-ons show", [] { return Gui::MenuManager::Instance()->IsMenuShowing("AddonsMenu"); });
    Tap("zil_carriage/Action");
    WaitUntil("the bunk is off", [&] {
        return std::ranges::none_of(lorry.AddonsManager().PlacedAddons(),
                                    [](const auto& addon) { return addon && addon->Name() == "zil_carriage"; });
    });
    for (int tab = 0; tab < 6 && !CanTap("garage_cargo/Action"); ++tab) {
        Tap("NextTab");
        RunSeconds(0.3);
    }
    Tap("garage_cargo/Action");
    WaitUntil("the container is on", [&] {
        return std::ranges::any_of(lorry.AddonsManager().PlacedAddons(),
                                   [](const auto& addon) { return addon && addon->Name() == "garage_cargo"; });
    });
    Tap("CloseBtn");
    // Backed out into the yard with the wheel over, so that it comes round to face the depot's road.
    HoldKey("s");
    WaitUntil(
        "the lorry is out of the bay", [&] { return lorry.Owner().Position().z > -151.0f; }, 30.0);
    HoldKey("d");
    WaitUntil(
        "the lorry faces the road", [&] { return lorry.Owner().Forward().x > 0.7f; }, 30.0);
    ReleaseKey("d");
    ReleaseKey("s");
    HoldKey("w", 0.5);
    RunSeconds(1.0);
    const std::array<Engine::Vec2, 1> toRoad{{{-150.0f, -150.0f}}};
    DriveThrough(lorry.Owner(), toRoad, 3.0f);
    DriveAlong(lorry.Owner(), "to_logs", 4.0f, 60.0, [&] { return lorry.Owner().Position().x > -135.0f; });
    DriveAlong(lorry.Owner(), "terrace", 5.0f, 300.0,
               [&] { return glm::distance(XZ(lorry.Owner().Position()), Engine::Vec2(128, -88)) < 3.0f; });
    const auto portGarage = Level().BonusObjectives().GetSubObjective(LevelBonusObjectives::ObjectiveType::Garages, 2);
    ASSERT_FALSE(portGarage.IsCompleted());
    DriveAlong(lorry.Owner(), "port_garage", 3.0f);
    WaitUntil("the port's garage opens", [&] { return portGarage.IsCompleted(); });

    // Open now, the port's garage serves the lorry at once: a second container, for the ferry landing's garage, over
    // the long bridge.
    WaitUntil("the port garage's add-ons show",
              [] { return Gui::MenuManager::Instance()->IsMenuShowing("AddonsMenu"); });
    for (int tab = 0; tab < 6 && !CanTap("garage_cargo/Action"); ++tab) {
        Tap("NextTab");
        RunSeconds(0.3);
    }
    Tap("garage_cargo/Action");
    WaitUntil("the second container is on", [&] {
        return std::ranges::any_of(lorry.AddonsManager().PlacedAddons(),
                                   [](const auto& addon) { return addon && addon->Name() == "garage_cargo"; });
    });
    Tap("CloseBtn");
    HoldKey("s");
    WaitUntil(
        "the lorry is out of the port's bay", [&] { return lorry.Owner().Position().x < 141.0f; }, 30.0);
    HoldKey("d");
    WaitUntil(
        "the lorry faces up the terrace", [&] { return lorry.Owner().Forward().z > 0.7f; }, 30.0);
    ReleaseKey("d");
    ReleaseKey("s");
    HoldKey("w");
    WaitUntil("the lorry stops backing", [&] { return lorry.GetForwardLinVel() > -0.2f; });
    ReleaseKey("w");
    const std::array<Engine::Vec2, 1> upToTheTerrace{{{126.0f, -54.0f}}};
    DriveThrough(lorry.Owner(), upToTheTerrace, 3.0f);
    DriveAlong(lorry.Owner(), "terrace", 4.0f, 60.0,
               [&] { return glm::distance(XZ(lorry.Owner().Position()), Engine::Vec2(136.0f, -41.0f)) < 3.0f; });
    // The container's load settles at the bridge's foot before the lorry takes the deck.
    DriveAlong(lorry.Owner(), "to_bridge", 4.0f);
    RunSeconds(1.0);
    OverTheBridge(lorry);
    DriveAlong(lorry.Owner(), "north_bank", 4.0f, 60.0,
               [&] { return glm::distance(XZ(lorry.Owner().Position()), Engine::Vec2(204.0f, 40.0f)) < 3.0f; });
    const auto landingGarage =
        Level().BonusObjectives().GetSubObjective(LevelBonusObjectives::ObjectiveType::Garages, 1);
    ASSERT_FALSE(landingGarage.IsCompleted());
    DriveAlong(lorry.Owner(), "landing", 4.0f, 120.0);
    WaitUntil("the landing's garage opens", [&] { return landingGarage.IsCompleted(); });
    EXPECT_TRUE(Level().BonusObjectives().GetObjective(LevelBonusObjectives::ObjectiveType::Garages).IsCompleted());
    EXPECT_TRUE(IsEarned(AchievementType::LEVEL_GARAGES_RIVER));
}

/// A hard game of the valley, started from the main menu as a player starts one.
class HardRiver : public Testing::CranePlay {
protected:
    /// From the first start of the game: past the tutorial's offer to the free roam, the level's card picked from the
    /// list of maps, brought into view if it lies further down, the six-wheeler and the lorry chosen, and a new game
    /// started on it in hard mode.
    void StartAHardGame(std::string_view scene) {
        ReachMainMenuReadyToPlay();
        Tap("FreeGameBtn");
        Tap("ChooseLevelBtn");
        const std::string card = fmt::format("LevelChooseMenu/Panel/List/Viewport/Content/{}", scene);
        RunSeconds(0.5);
        for (int drags = 0; drags < 4 && !CanTap(card); ++drags) {
            const Engine::Vec2 list = PositionOf("LevelChooseMenu/Panel/List/Viewport");
            Drag(list, list + Engine::Vec2(0.0f, 300.0f));
            RunSeconds(0.5);
        }
        Tap(card);
        Tap("TruckSlot1");
        Tap("kraz255");
        Tap("TruckSlot2");
        Tap("zil130");
        Tap("StartBtn");
        Tap("Hard/PlayBtn");
        WaitForScene(scene);
        WaitUntil("the trucks stand",
                  [] { return Physics::Trucks::TrucksManager::Instance()->ActiveTruck() != nullptr; });
        ASSERT_TRUE(Level().IsHard());
    }

    /// The engine started and the parking brake let go.
    void StartTheEngine() {
        if (!Control().IsEngineStarted()) {
            Tap("IgnitionBtn");
            WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
        }
        if (Control().IsHanbrakeEnabled()) {
            Tap("ParkingBreakBtn");
        }
    }

    /// Backs up at a walk with the wheel at `wheel` (-1 full left, 1 full right) until `until` holds, and stops: a
    /// crane raises a truck's weight, and a quick turn in reverse rolls it.
    void BackAtAWalk(const Truck& truck, float wheel, const std::function<bool()>& until) {
        for (int frame = 0; !until(); ++frame) {
            if (frame * frameSeconds > 30.0) {
                throw Engine::Error("did not get back there: stopped at ({:.1f}, {:.1f})", truck.Owner().Position().x,
                                    truck.Owner().Position().z);
            }
            Drive(wheel, 0.0f, -truck.GetForwardLinVel() < 1.5f ? 1.0f : 0.0f);
            RunFrames(1);
        }
        // The pedal that stops it, held on until the gearbox takes a forward gear again.
        for (int frame = 0; frame * frameSeconds < 10.0 && (truck.GetForwardLinVel() < -0.05f || truck.IsReverseGear());
             ++frame) {
            Drive(wheel, 1.0f, 0.0f);
            RunFrames(1);
        }
        Drive(0.0f, 0.0f, 0.0f);
    }

    static TruckAddon* PlacedOn(const Truck& truck, std::string_view name) {
        for (const auto& addon : truck.AddonsManager().PlacedAddons()) {
            if (addon && addon->Name() == name) {
                return addon.Get();
            }
        }
        return nullptr;
    }
    static const Locator::LumberMill& Mill(std::string_view name) {
        for (auto* mill : Locator::LocatorsOf<Locator::LumberMill>(LevelManager::Instance()->Locators(),
                                                                   Locator::Type::LumberMill)) {
            if (mill->Owner().Name() == name) {
                return *mill;
            }
        }
        throw Engine::Error("the valley has no {}", name);
    }
    static bool Within(const Truck& truck, const Locator::LumberMill& mill, float metres) {
        return glm::distance(XZ(truck.Owner().Position()), XZ(mill.Owner().Position())) < metres;
    }
    /// A hard game opens a station's menu by itself once the truck stands still; else the HUD's station button does.
    void OpenStationMenu(std::string_view menu) {
        RunSeconds(1.0);
        if (Menus().IsMenuShowing(menu)) {
            return;
        }
        WaitUntil("the station offers its menu",
                  [&] { return Gui::GameHud::Instance()->AvailableLocatorMenuName() == menu; });
        Tap("LocatorsMenusBtn");
        WaitUntil("the station's menu shows", [&] { return Menus().IsMenuShowing(menu); });
    }
    /// The mill's menu takes the load.
    void UnloadThroughTheMillsMenu() {
        OpenStationMenu("LumberMillMenu");
        Tap("LumberMillMenu/UnloadBtn");
    }
    /// With the truck standing in the kiosk's lane by its rack: two orders of short bundles through the kiosk's menu,
    /// each bundle laid on the truck's log bunk with its crane, topmost first, and the bunk loaded with the crane's
    /// button; then the crane folded and its menu closed.
    void LoadAtTheKiosk(const Truck& truck, const Crane& crane, const Locator::AttachedLogKiosk& kiosk,
                        const TruckAddon& bunk) {
        OpenStationMenu("LogKioskMenu");
        Tap("LogKioskMenu/SpawnBtn");
        RunSeconds(1.0);
        Tap("LogKioskMenu/SpawnBtn");
        RunSeconds(2.0);
        const Engine::Object& bay = kiosk.Owner();
        std::vector<ManualLogs*> ordered;
        for (const auto& bundle : ManualLogsManager::Instance()->Logs()) {
            if (bundle && bundle->Owner().IsActiveInTree() &&
                glm::distance(bundle->Owner().Position(), kiosk.Spawner()->Position()) < 4.0f) {
                ordered.push_back(bundle.Get());
            }
        }
        ASSERT_EQ(ordered.size(), 4u);
        Tap("LogKioskMenu/CloseBtn");

        OpenCraneFromRing("CRANE");
        PressKey("x");
        PressKey("z");
        RunSeconds(1.0);
        const auto& spots = bunkSpots;
        const auto onRack = [&] {
            std::vector<ManualLogs*> left;
            for (ManualLogs* bundle : ordered) {
                const Vec3 at = bay.InverseTransformPoint(bundle->Owner().Position());
                if (std::abs(at.z - kiosk.Spawner()->LocalPosition().z) < 1.2f && at.y < 3.5f) {
                    left.push_back(bundle);
                }
            }
            return left;
        };
        const auto isTaken = [&](const Vec3& spot) {
            return std::ranges::any_of(ordered, [&](const ManualLogs* bundle) {
                return glm::distance(truck.Owner().InverseTransformPoint(bundle->Owner().Position()), spot) < 0.4f;
            });
        };
        for (int carry = 0; carry < 4 && !onRack().empty(); ++carry) {
            const std::vector<ManualLogs*> left = onRack();
            ManualLogs& top =
                **std::ranges::max_element(left, {}, [](const ManualLogs* each) { return each->Owner().Position().y; });
            const auto spot = std::ranges::find_if(spots, [&](const Vec3& each) { return !isTaken(each); });
            ASSERT_NE(spot, spots.end()) << "the bunk has no free spot";
            CarryBundle(truck, crane, top, *spot, 1.0f);
        }
        EXPECT_TRUE(onRack().empty());
        WaitUntil("the crane offers to load them", [] { return CanTap("ManualLogsButton"); });
        Tap("ManualLogsButton");
        WaitUntil("the bundles are loaded", [&] { return bunk.IsHasPlacedLog(); });
        EXPECT_EQ(bunk.PlacedLogsType(), LogsType::SHORT);
        PressKey("y");
        PressKey("z");
        PressKey("x");
        RunSeconds(3.0);
        Tap("CraneMenu/FinishBtn");
        WaitUntil("the crane menu closes", [] { return !IsCraneMenuShowing(); });
    }
    /// A point of the ground, `lift` metres above it.
    static Vec3 Ground(float x, float z, float lift = 0.0f) {
        return {x, GameTerrain::TerrainWorld::Instance()->GetHeightInterpolated({x, z}) + lift, z};
    }
    static float Facing(const Truck& truck) {
        const Vec3 forward = truck.Owner().Forward();
        return glm::degrees(std::atan2(forward.x, forward.z));
    }
    /// On at a walk with the wheel at `wheel` until `until` holds, and a stop.
    void OnAtAWalk(const Truck& truck, float wheel, const std::function<bool()>& until) {
        for (int frame = 0; !until(); ++frame) {
            if (frame * frameSeconds > 30.0) {
                throw Engine::Error("did not get on there: stopped at ({:.1f}, {:.1f})", truck.Owner().Position().x,
                                    truck.Owner().Position().z);
            }
            Drive(wheel, truck.GetForwardLinVel() < 1.5f ? 0.7f : 0.0f, 0.0f);
            RunFrames(1);
        }
        for (int frame = 0; frame * frameSeconds < 10.0 && truck.GetForwardLinVel() > 0.05f; ++frame) {
            Drive(wheel, 0.0f, 1.0f);
            RunFrames(1);
        }
        Drive(0.0f, 0.0f, 0.0f);
    }
    /// Round in a yard, as a driver turns a long truck: a few cuts of a tenth of a turn, on at full lock to the
    /// `side` (-1 left, 1 right) and back at full lock the other way, until it faces back the way it came.
    void TurnRound(const Truck& truck, float side) {
        const float start = Facing(truck);
        const auto turned = [&] { return std::abs(Engine::DeltaAngle(start, Facing(truck))); };
        for (int cut = 0; cut < 10 && turned() < 172.0f; ++cut) {
            const float target = std::min(172.0f, turned() + 35.0f);
            if (cut % 2 == 0) {
                OnAtAWalk(truck, side, [&] { return turned() >= target; });
            } else {
                BackAtAWalk(truck, -side, [&] { return turned() >= target; });
            }
        }
    }
    /// Along a road of the level the other way, from its point nearest the truck back to the one nearest `to`.
    void DriveBack(const Truck& truck, std::string_view road, Engine::Vec2 to, float metresASecond) {
        const auto routes = Bake::Levels::Routes::Load("level_river");
        std::vector<Engine::Vec2> points;
        for (const Vec3& point : routes.roads.at(std::string(road)).points) {
            points.emplace_back(point.x, point.z);
        }
        std::ranges::reverse(points);
        const auto nearestTo = [&](Engine::Vec2 place) {
            return std::ranges::min_element(points, {},
                                            [&](Engine::Vec2 point) { return glm::distance(point, place); });
        };
        const auto from = nearestTo(XZ(truck.Owner().Position()));
        const auto end = nearestTo(to);
        DriveThrough(truck.Owner(), std::span(from, end + 1), metresASecond, 300.0);
    }
    /// Creeps on straight towards `towards` at a walk, steering back onto the line from where it stands, until `until`
    /// holds; then a stop.
    void CreepTowards(const Truck& truck, Engine::Vec2 towards, const std::function<bool()>& until) {
        const Engine::Vec2 from = XZ(truck.Owner().Position());
        const Engine::Vec2 along = Engine::Normalized(towards - from);
        for (int frame = 0; !until(); ++frame) {
            if (frame * frameSeconds > 30.0) {
                throw Engine::Error("did not creep there: stopped at ({:.1f}, {:.1f})", truck.Owner().Position().x,
                                    truck.Owner().Position().z);
            }
            const Engine::Vec2 at = XZ(truck.Owner().Position()) - from;
            const float aside = at.x * along.y - at.y * along.x;  // Metres to the right of the line.
            const float wanted =
                glm::degrees(std::atan2(along.x, along.y)) - Engine::Clamp(8.0f * aside, -15.0f, 15.0f);
            const float wheel = Engine::Clamp(Engine::DeltaAngle(Facing(truck), wanted) / 20.0f, -1.0f, 1.0f);
            Drive(wheel, truck.GetForwardLinVel() < 1.5f ? 0.6f : 0.0f, 0.0f);
            RunFrames(1);
        }
        for (int frame = 0; frame * frameSeconds < 10.0 && truck.GetForwardLinVel() > 0.05f; ++frame) {
            Drive(0.0f, 0.0f, 1.0f);
            RunFrames(1);
        }
        Drive(0.0f, 0.0f, 0.0f);
    }
    /// A point of the kiosk's ground, in its own space: x along its lane, z across it towards the hut.
    static Engine::Vec2 AtTheKiosk(const Locator::AttachedLogKiosk& kiosk, float along, float across) {
        return XZ(kiosk.Owner().TransformPoint({along, 0.0f, across}));
    }
};

// A hard game as a player starts it from the main menu, with the six-wheeler in the first slot: the loader crane fitted
// at the depot's garage, two loads of bundles ordered at the kiosk on the terrace road and craned onto the bunk, one
// for the port mill and one taken back past the depot and over the ford to the upper mill.
TEST_F(HardRiver, AHardGameIsWonWithTheSixWheelersCraneFromTheKiosk) {
    StartAHardGame("level_river");
    Truck& lorry = Driven();
    ASSERT_EQ(TrucksManager::Instance()->GetTruckData(lorry)->Name(), "kraz255");
    RunSeconds(1.0);
    StartTheEngine();

    // Into the depot's garage, whose add-ons menu opens by itself in a hard game, for the loader crane.
    const std::array<Engine::Vec2, 3> intoGarage{{{-172.0f, -151.0f}, {-163.0f, -154.0f}, {-162.0f, -160.0f}}};
    DriveThrough(lorry.Owner(), intoGarage, 3.0f);
    WaitUntil("the add-ons show", [] { return Menus().IsMenuShowing("AddonsMenu"); });
    Tap("crane_support/Action");
    WaitUntil("the crane is on", [&] { return PlacedOn(lorry, "crane_support") != nullptr; });
    Tap("AddonsMenu/CloseBtn");
    TruckAddon& bunk = *PlacedOn(lorry, "zil_carriage");
    const Crane& crane = CraneOf(lorry);

    // Out of the bay backwards at a walk, and round onto the depot's road.
    BackAtAWalk(lorry, 0.0f, [&] { return lorry.Owner().Position().z > -152.0f; });
    BackAtAWalk(lorry, 1.0f, [&] { return lorry.Owner().Forward().x > 0.8f; });
    const std::array<Engine::Vec2, 1> toRoad{{{-150.0f, -150.0f}}};
    DriveThrough(lorry.Owner(), toRoad, 3.0f);
    DriveAlong(lorry.Owner(), "to_logs", 4.0f, 60.0, [&] { return lorry.Owner().Position().x > -135.0f; });

    auto& kiosk = Find<Locator::AttachedLogKiosk>();
    // On round the terrace to the kiosk, whose rack stands by the road's south side: the driver slows down before it
    // and creeps on until the crane stands level with the middle of the rack, and puts the parking brake on. It brakes
    // a metre short of the middle, as the truck rolls on about that far while it stops.
    const auto craneAlong = [&] { return kiosk.Owner().InverseTransformPoint(crane.Arm1()->Owner().Position()).x; };
    DriveAlong(lorry.Owner(), "terrace", 6.0f, 300.0, [&] { return craneAlong() > -16.0f && craneAlong() < 6.0f; });
    DriveAlong(lorry.Owner(), "terrace", 1.5f, 30.0, [&] { return craneAlong() > -1.0f; });
    Tap("ParkingBreakBtn");
    LoadAtTheKiosk(lorry, crane, kiosk, bunk);

    // On round the terrace to the port mill, into its lane at a crawl.
    StartTheEngine();
    const auto& port = Mill("MillPort");
    DriveAlong(lorry.Owner(), "terrace", 6.0f, 300.0, [&] { return Within(lorry, port, 16.0f); });
    DriveAlong(lorry.Owner(), "terrace", 2.0f, 30.0, [&] { return Within(lorry, port, 3.0f); });
    UnloadThroughTheMillsMenu();
    WaitUntil("the port mill has them", [] { return Level().MainObjectives().GetSubObjective(0, 0).IsCompleted(); });
    Tap("LumberMillMenu/CloseBtn");

    // Back out of the mill's lane and round in the port's yard towards the river, back along the terrace to the
    // kiosk, whose rack is now on the left, and another load.
    const float stoppedAt = lorry.Owner().Position().x;
    BackAtAWalk(lorry, 0.0f, [&] { return lorry.Owner().Position().x < stoppedAt - 4.0f; });
    TurnRound(lorry, -1.0f);
    DriveBack(lorry, "terrace", AtTheKiosk(kiosk, 24.0f, -4.1f), 6.0f);
    CreepTowards(lorry, AtTheKiosk(kiosk, -20.0f, -4.3f), [&] { return craneAlong() < 2.4f; });
    Tap("ParkingBreakBtn");
    LoadAtTheKiosk(lorry, crane, kiosk, bunk);

    // On back along the terrace to the depot, round onto the ford and over it to the upper mill.
    StartTheEngine();
    DriveBack(lorry, "terrace", {-138.0f, -150.0f}, 6.0f);
    const std::array<Engine::Vec2, 4> ontoTheFord{
        {{-152.0f, -150.0f}, {-160.0f, -149.0f}, {-164.0f, -145.0f}, {-162.0f, -140.0f}}};
    DriveThrough(lorry.Owner(), ontoTheFord, 3.0f);
    const auto& upper = Mill("MillUpper");
    DriveAlong(lorry.Owner(), "ford", 5.0f, 300.0, [&] { return lorry.Owner().Position().z > 120.0f; });
    const std::array<Engine::Vec2, 3> intoTheMill{{{-64.0f, 140.0f}, {-68.0f, 150.0f}, {-76.0f, 152.0f}}};
    DriveThrough(lorry.Owner(), intoTheMill, 2.5f);
    EXPECT_TRUE(Within(lorry, upper, 6.0f));
    UnloadThroughTheMillsMenu();
    WaitUntil("the level is won", [] { return Level().MainObjectives().IsAllCompleted(); });
    WaitUntil("the map is finished", [] { return Menus().IsMenuShowing("SinglePlayerCompleteMenu"); });
    EXPECT_TRUE(Achievements::AchievementsManager::Instance()->Find(AchievementType::LEVEL_SIM_RIVER)->IsCompleted());
    RunSeconds(0.5);
    EXPECT_TRUE(SeesText("Finished in hard mode"));
    Screenshot("river-won-hard");
}

/// One leg of a drive: along a road to its end, or until the truck is within 3 m of `stopAt`. A few are not roads:
/// "bridge" is the way from the port's mill over the long bridge, "garage" into the depot's garage, and "unload" takes
/// the offer of the mill that the loaded truck stopped in.
struct Leg {
    std::string_view road;
    std::optional<Engine::Vec2> stopAt;
};

/// A drive from the depot to a place that the level needs reached: a watchpoint, a garage or the kiosk, by the name of
/// its locator.
struct Trip {
    std::string_view place;
    std::vector<Leg> legs;
};

std::ostream& operator<<(std::ostream& out, const Trip& trip) {
    return out << trip.place;
}

class RiverMapTrip : public RiverMap, public testing::WithParamInterface<Trip> {
protected:
    template <class T>
    static T& Named(std::string_view name) {
        for (T* found : Engine::Scenes::FindComponents<T>(Engine::Search::WithInactive)) {
            if (found->Owner().Name() == name) {
                return *found;
            }
        }
        throw Engine::Error("the valley has no {}", name);
    }
};

TEST_P(RiverMapTrip, ReachesItByDrivingFromTheDepot) {
    Launch("level_river");
    Truck& lorry = *Trucks().ActiveTruck();
    RunSeconds(1.0);
    StartUp();
    for (const Leg& leg : GetParam().legs) {
        if (leg.road == "bridge") {
            OverTheBridge(lorry, 5.0f);
        } else if (leg.road == "unload") {
            AcceptTheMillsOffer();
        } else if (leg.road == "garage") {
            // Across the yard and into the depot garage's bay.
            const std::array<Engine::Vec2, 3> intoGarage{{{-172.0f, -151.0f}, {-163.0f, -154.0f}, {-162.0f, -164.0f}}};
            DriveThrough(lorry.Owner(), intoGarage, 3.0f);
        } else if (leg.stopAt) {
            const Engine::Vec2 stop = *leg.stopAt;
            DriveAlong(lorry.Owner(), leg.road, 5.0f, 300.0,
                       [&] { return glm::distance(XZ(lorry.Owner().Position()), stop) < 3.0f; });
        } else {
            DriveAlong(lorry.Owner(), leg.road, 5.0f, 300.0);
        }
    }
    const std::string_view place = GetParam().place;
    if (place.starts_with("Watchpoint")) {
        const auto& watchpoint = Named<Watchpoint>(place);
        WaitUntil("the lookout is reached", [&] { return !watchpoint.Owner().IsActiveSelf(); });
        EXPECT_TRUE(
            Level().BonusObjectives().GetObjective(1).GetSubObjective(watchpoint.SubObjectiveIndex()).IsCompleted());
    } else if (place.starts_with("Garage")) {
        const auto& garage = Named<Locator::Garage>(place);
        WaitUntil("the lorry is in the garage", [&] { return garage.IsInside(lorry); });
    } else {
        const auto& kiosk = Named<Locator::AttachedLogKiosk>(place);
        WaitUntil("the lorry is at the kiosk", [&] { return kiosk.IsInside(lorry); });
    }
}

const Leg toTheLogStation{"to_logs", Engine::Vec2(-135.0f, -150.0f)};
const std::vector<Leg> overTheBridge{toTheLogStation, {"terrace"}, {"unload"}, {"bridge"}};

std::vector<Leg> Then(std::vector<Leg> first, std::initializer_list<Leg> more) {
    first.insert(first.end(), more);
    return first;
}

INSTANTIATE_TEST_SUITE_P(
    RiverMap, RiverMapTrip,
    testing::Values(Trip{"WatchpointSouthRidge", {toTheLogStation, {"terrace", Engine::Vec2(-58, -188.3f)}, {"ridge"}}},
                    Trip{"WatchpointNorthWestHill",
                         {{"to_logs", Engine::Vec2(-166, -150)}, {"ford", Engine::Vec2(-104, 78)}, {"hill"}}},
                    Trip{"WatchpointEastBluff",
                         Then(overTheBridge, {{"north_bank", Engine::Vec2(196, 58)}, {"bluff"}})},
                    Trip{"GarageDepot", {{"garage"}}},
                    Trip{"GaragePort", {toTheLogStation, {"terrace", Engine::Vec2(128, -80)}, {"port_garage"}}},
                    Trip{"GarageLanding", Then(overTheBridge, {{"north_bank", Engine::Vec2(204, 40)}, {"landing"}})},
                    Trip{"LogKiosk", {toTheLogStation, {"terrace", Engine::Vec2(12, -194)}}}),
    [](const auto& info) { return std::string(info.param.place); });

class RiverMapRound : public ::Testing::RoundTrip<RiverMap> {};

// The depot's two trucks take turns to climb to the three lookouts. The lorry takes the depot's logs to the port mill
// and crosses the long bridge to the east bluff; then the player takes the six-wheeler at the depot along the terrace
// and up the south ridge, back to the depot's yard, and over the ford's track to the north-west hill.
TEST_F(RiverMapRound, TheDepotsTrucksReachEveryLookoutInTurnFromTheDepot) {
    Launch("level_river");
    Truck& lorry = *Trucks().ActiveTruck();
    RunSeconds(1.0);
    StartUp();
    const auto lookout = [](int index) {
        return Level().BonusObjectives().GetSubObjective(LevelBonusObjectives::ObjectiveType::Watchpoints, index);
    };
    const auto near = [](const Truck& truck, Engine::Vec2 place) {
        return [&truck, place] { return glm::distance(XZ(truck.Owner().Position()), place) < 3.0f; };
    };
    IntoTheDepotsLogStation(lorry);
    WaitUntil("the depot's logs are on", [&] { return IsLoaded(BunkOf(lorry)); });
    DriveAlong(lorry.Owner(), "terrace", 5.0f, 300.0);
    AcceptTheMillsOffer();
    WaitUntil("the port mill has them", [] { return IsMillFilled(0); });
    // The mill shows its menu again for the empty lorry; the player closes it and drives on.
    RunSeconds(1.0);
    if (Gui::MenuManager::Instance()->IsMenuShowing("LumberMillMenu")) {
        Tap("LumberMillMenu/CloseBtn");
    }
    OverTheBridge(lorry, 3.0f);
    DriveAlong(lorry.Owner(), "north_bank", 5.0f, 60.0, near(lorry, {196.0f, 58.0f}));
    DriveAlong(lorry.Owner(), "bluff", 5.0f, 120.0);
    WaitUntil("the east bluff is reached", [&] { return lookout(2).IsCompleted(); });

    Truck& sixWheeler = TruckOfModel("kraz255");
    TakeFromTheMap(sixWheeler);
    StartUp();
    // Through the log station without stopping, and along the terrace to the ridge's track.
    const std::array<Engine::Vec2, 3> pastTheLogStation{{{-128.0f, -150.0f}, {-114.0f, -150.0f}, {-100.0f, -164.0f}}};
    DriveThrough(sixWheeler.Owner(), pastTheLogStation, 5.0f);
    DriveAlong(sixWheeler.Owner(), "terrace", 5.0f, 60.0, near(sixWheeler, {-58.0f, -188.3f}));
    DriveAlong(sixWheeler.Owner(), "ridge", 5.0f, 120.0);
    WaitUntil("the south ridge is reached", [&] { return lookout(0).IsCompleted(); });
    EXPECT_FALSE(lookout(1).IsCompleted());
    TurnAbout(sixWheeler.Owner(), {-0.2f, 1.0f});
    DriveBackAlong(sixWheeler.Owner(), "ridge", 4.0f, 120.0, Engine::Vec2(-60.0f, -188.0f));
    DriveBackAlong(sixWheeler.Owner(), "terrace", 5.0f, 120.0);
    // On through the log station's lane into the yard, round, and up the ford's track.
    const std::array<Engine::Vec2, 2> intoTheYard{{{-150.0f, -150.0f}, {-172.0f, -150.0f}}};
    DriveThrough(sixWheeler.Owner(), intoTheYard, 4.0f);
    TurnAbout(sixWheeler.Owner(), {0.5f, 0.85f});
    const std::array<Engine::Vec2, 1> ontoTheTrack{{{-156.0f, -133.0f}}};
    DriveThrough(sixWheeler.Owner(), ontoTheTrack, 3.0f);
    DriveAlong(sixWheeler.Owner(), "ford", 5.0f, 300.0, near(sixWheeler, {-104.0f, 78.0f}));
    DriveAlong(sixWheeler.Owner(), "hill", 5.0f, 120.0);
    WaitUntil("the north-west hill is reached", [&] { return lookout(1).IsCompleted(); });
    EXPECT_TRUE(Level().BonusObjectives().GetObjective(LevelBonusObjectives::ObjectiveType::Watchpoints).IsCompleted());
    EXPECT_TRUE(IsEarned(AchievementType::LEVEL_CLOAKING_RIVER));
}

/// The start, the worst of the meadows, the water and the valley at night, as a player sees them.
TEST_F(RiverMap, ShotsOfTheValley) {
    Launch("level_river");
    RunSeconds(2.0);
    ShotFrom("river-start", Ground(-166, -138, 3), Ground(-186, -150, 1));
    ShotFrom("river-depot", Ground(-150, -120, 16), Ground(-190, -152, 0));
    ShotFrom("river-log-station", Ground(-120, -136, 6), Ground(-140, -150, 2));
    ShotFrom("river-meadow-bog", Ground(-62, -100, 5), Ground(-36, -80, 0));
    ShotFrom("river-water-meadow", Ground(-4, -40, 4), Ground(28, -52, 0));
    ShotFrom("river-ford", Ground(-110, -40, 6), Ground(-121, 0, 0));
    ShotFrom("river-bridge", Ground(172, -22, 6), Ground(205, 4, 0));
    ShotFrom("river-port", Ground(120, -70, 12), Ground(150, -30, 0));
    ShotFrom("river-landing", Ground(150, 46, 6), Ground(120, 40, 1));
    ShotFrom("river-forest-log-station", Ground(160, 110, 6), Ground(172, 128, 2));
    ShotFrom("river-upper-mill", Ground(-58, 151, 6), Ground(-80, 154, 3));
    ShotFrom("river-valley", Ground(110, -60, 16), Ground(200, 0, 0));
    DayTime::DayTimeManager::Instance()->SetDayTime(23.0f);
    RunSeconds(2.0);
    ShotFrom("river-night-bridge", Ground(172, -22, 6), Ground(205, 4, 0));
    ShotFrom("river-night-depot", Ground(-166, -132, 3), Ground(-186, -145, 1));
}

}  // namespace
}  // namespace Korvane::Level
