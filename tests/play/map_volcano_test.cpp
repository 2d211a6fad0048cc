// The ash highlands, played: the place as a player sees it, a casual game won with the lorry's short logs, a hard game
// won with the crane six-wheeler, the places that must be reached, and the achievements that the map is made for.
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
#include "play/crane_play.h"
#include "play/round_trip_play.h"
#include "progress/achievements_manager.h"
#include "terrain/environment/day_time_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Level {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Physics::Trucks::LogsType;
using Physics::Trucks::TrucksManager;

class Highlands : public Testing::CranePlay {
protected:
    static constexpr std::string_view scene = "level_volcano";

    static TrucksManager& Trucks() { return *TrucksManager::Instance(); }
    static std::string ModelOf(const Truck& truck) { return Trucks().GetTruckData(truck)->Name(); }
    static Truck& SlotTruck(std::string_view model) {
        for (const auto& truck : Trucks().Trucks()) {
            if (truck && !truck->Locked() && ModelOf(*truck) == model) {
                return *truck;
            }
        }
        throw Engine::Error("no unlocked {} in the highlands", model);
    }
    static TruckAddon* Placed(const Truck& truck, std::string_view name) {
        for (const auto& addon : truck.AddonsManager().PlacedAddons()) {
            if (addon && addon->Name() == name) {
                return addon.Get();
            }
        }
        return nullptr;
    }
    static Achievements::AchievementData& Achievement(Achievements::AchievementType type) {
        return *Achievements::AchievementsManager::Instance()->Find(type);
    }
    static bool IsMillDone(int index) { return Level().MainObjectives().GetSubObjective(index, 0).IsCompleted(); }

    /// A point of the ground, `lift` metres above it.
    static Vec3 Ground(float x, float z, float lift = 0.0f) {
        return {x, GameTerrain::TerrainWorld::Instance()->GetHeightInterpolated({x, z}) + lift, z};
    }

    void StartTheEngine() {
        if (!Control().IsEngineStarted()) {
            Tap("IgnitionBtn");
            WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
        }
        if (Control().IsHanbrakeEnabled()) {
            Tap("ParkingBreakBtn");
        }
    }
    /// Drives the road up to the mill, stops short of it and creeps into its lane, stopping level with the shed: the
    /// mill offers to unload as soon as the truck rolls without the pedals, and a driver who came in fast would roll
    /// on past it while reading the offer.
    void DriveIntoMill(std::string_view road, std::string_view mill, float metresASecond, double limitSeconds) {
        const Locator::LumberMill& station = Mill(mill);
        const auto within = [&](float metres) {
            return [&, metres] {
                return glm::distance(XZ(Driven().Owner().Position()), XZ(station.Owner().Position())) < metres;
            };
        };
        DriveAlong(Driven().Owner(), road, metresASecond, limitSeconds, within(16.0f));
        DriveAlong(Driven().Owner(), road, 2.0f, 30.0, within(3.0f));
    }
    static Locator::LumberMill& Mill(std::string_view name) {
        for (auto* mill : Locator::LocatorsOf<Locator::LumberMill>(LevelManager::Instance()->Locators(),
                                                                   Locator::Type::LumberMill)) {
            if (mill->Owner().Name() == name) {
                return *mill;
            }
        }
        throw Engine::Error("the highlands have no {}", name);
    }
    static Locator::BonusObjective::Watchpoint& Lookout(int index) {
        for (auto* watchpoint :
             Engine::Scenes::FindComponents<Locator::BonusObjective::Watchpoint>(Engine::Search::WithInactive)) {
            if (watchpoint->SubObjectiveIndex() == index) {
                return *watchpoint;
            }
        }
        throw Engine::Error("the highlands have no lookout {}", index);
    }
    static bool IsLookoutReached(int index) {
        return Level()
            .BonusObjectives()
            .GetSubObjective(LevelBonusObjectives::ObjectiveType::Watchpoints, index)
            .IsCompleted();
    }
    /// Starts a new game of the highlands in hard mode.
    void LaunchHardHighlands() {
        Launch(scene);
        Level().ResetSaves();
        auto& store = Vek::Services::ServicesManager::Instance()->CloudSave();
        store.SetString(fmt::format("SingleState_{}", scene), R"({"time":0,"hard":1})");
        store.Save();
        Quit();
        Launch(scene);
        ASSERT_TRUE(Level().IsHard());
    }
    /// Picks `truck` from the map's list of trucks and goes over to it, as the player would to drive it.
    void TakeFromTheMap(Truck& truck) {
        Tap("MapBtn");
        Tap("TrucksTab");
        RunSeconds(0.3);
        const auto cards = Engine::Scenes::FindComponents<Gui::MapTruckCard>();
        const auto card = std::ranges::find(cards, &truck, &Gui::MapTruckCard::GetTruck);
        ASSERT_NE(card, cards.end()) << "the map lists the truck";
        const auto& rectangle = (*card)->Owner().Require<Engine::Ui::Rectangle>();
        TapAt(rectangle.LocalToScreen(rectangle.LocalRect().Center()));
        if (!truck.Active()) {
            WaitUntil("the map asks", [] { return CanTap("NoButton"); });
            Tap("NoButton");
        }
        WaitUntil("the truck is driven", [&] { return truck.Active(); });
    }
    /// The loose bundle that lies nearest the point of the ground.
    static ManualLogs& BundleNear(Vec2 at) {
        ManualLogs* nearest = nullptr;
        for (const auto& bundle : ManualLogsManager::Instance()->Logs()) {
            if (bundle && (!nearest || glm::distance(XZ(bundle->Owner().Position()), at) <
                                           glm::distance(XZ(nearest->Owner().Position()), at))) {
                nearest = bundle.Get();
            }
        }
        if (!nearest || glm::distance(XZ(nearest->Owner().Position()), at) > 2.0f) {
            throw Engine::Error("no bundle lies at {}, {}", at.x, at.y);
        }
        return *nearest;
    }
    /// Scrolls the add-on's card into view, as a player would, dragging the list up by a card that shows, and taps
    /// its button.
    void TapCardAction(std::string_view addon) {
        const std::string control = fmt::format("{}/Action", addon);
        RunSeconds(0.5);
        for (int drags = 0; drags < 6 && !CanTap(control); ++drags) {
            std::optional<Vec2> card;
            for (const auto& [path, at] : TappableControls()) {
                if (path.find("AddonsMenu/Panel/List/Viewport/Content/") != std::string::npos &&
                    path.ends_with("/Info")) {
                    card = at;
                }
            }
            ASSERT_TRUE(card) << "the add-ons list shows a card";
            Drag(*card, *card + Vec2(0.0f, 200.0f));
            RunSeconds(0.5);
        }
        Tap(control);
    }
    /// The crane opened from the ring and its stabilisers turned out and put down.
    void SetUpTheCrane() {
        OpenCraneFromRing("CRANE");
        PressKey("x");
        PressKey("z");
        RunSeconds(1.0);
    }
    /// The laid bundles loaded with a bundle's button, the crane folded, its stabilisers raised and its menu closed.
    void LoadAndCloseTheCrane(const TruckAddon& bunk) {
        WaitUntil("the crane offers to load them", [] { return CanTap("ManualLogsButton"); });
        Tap("ManualLogsButton");
        WaitUntil("the bundles are loaded", [&] { return bunk.IsHasPlacedLog(); });
        PressKey("y");
        PressKey("z");
        PressKey("x");
        RunSeconds(3.0);
        Tap("CraneMenu/FinishBtn");
        WaitUntil("the crane menu closes", [] { return !IsCraneMenuShowing(); });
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
    /// A truck that stops in a mill's lane with logs on is offered to unload them there; when the offer does not come,
    /// the driver opens the mill's menu from the HUD and unloads there.
    void UnloadAtTheMill() {
        for (double waited = 0.0; waited < 3.0 && !SeesText(unloadOffer); waited += 0.1) {
            RunSeconds(0.1);
        }
        if (SeesText(unloadOffer)) {
            Tap("MessageMenu/OkButton");
        } else {
            UnloadThroughTheMillsMenu();
            Tap("LumberMillMenu/CloseBtn");
        }
    }
    static constexpr std::string_view unloadOffer = "Unload the logs at the mill?";
};

/// The camp, the worst of the ash, the crater lake, the lava field and the mills, by day and by night.
TEST_F(Highlands, ShotsOfTheHighlands) {
    Launch(scene);
    RunSeconds(2.0);
    ShotFrom("volcano-start", Ground(-128, -150, 3), Ground(-150, -160, 1));
    ShotFrom("volcano-camp", Ground(-120, -140, 14), Ground(-170, -166, 0));
    ShotFrom("volcano-from-camp", Ground(-118, -138, 6), Ground(40, 20, 10));
    ShotFrom("volcano-ash-drift", Ground(-80, -80, 5), Ground(-99, -50, 0));
    ShotFrom("volcano-crater-lake", Ground(14, 16, 6), Ground(40, 22, 0));
    ShotFrom("volcano-lava-field", Ground(20, -160, 8), Ground(90, -110, 0));
    ShotFrom("volcano-spill", Ground(-180, -68, 5), Ground(-170, -54, 0));
    ShotFrom("volcano-north-mill", Ground(-90, 170, 9), Ground(-62, 186, 3));
    ShotFrom("volcano-kiosk", Ground(40, 188, 6), Ground(60, 198, 2));
    ShotFrom("volcano-east-mill", Ground(205, -45, 8), Ground(185, -70, 3));
    DayTime::DayTimeManager::Instance()->SetDayTime(0.0f);
    RunSeconds(1.0);
    ShotFrom("volcano-night-camp", Ground(-128, -150, 3), Ground(-150, -160, 1));
    ShotFrom("volcano-night-lava", Ground(20, -160, 8), Ground(90, -110, 0));
}

// The lorry starts with its log bunk on: the camp's log station, the firm road to the north mill, on past the kiosk
// to the quarry's log station, and down the east road to the east mill.
TEST_F(Highlands, ACasualGameIsWonByDrivingShortLogsFromBothLogStationsToBothMills) {
    Launch(scene);
    // A player who has been through the tutorial's offer, so that the main menu's play buttons work afterwards.
    Vek::Services::ServicesManager::Instance()->CloudSave().SetBool("TutorialStarted", true);
    Truck& lorry = Driven();
    ASSERT_EQ(ModelOf(lorry), "zil130");
    TruckAddon* bunk = Placed(lorry, "zil_carriage");
    ASSERT_NE(bunk, nullptr);
    const auto isLoaded = [&] { return bunk->PlacedLogsType() == LogsType::SHORT; };
    RunSeconds(1.0);
    StartTheEngine();

    DriveAlong(lorry.Owner(), "to_logs", 4.0f);
    WaitUntil("the camp's logs are on", isLoaded);
    DriveIntoMill("firm", "MillNorth", 7.0f, 300.0);
    UnloadAtTheMill();
    WaitUntil("the north mill has them", [] { return IsMillDone(0); });
    EXPECT_FALSE(isLoaded());
    EXPECT_FALSE(Level().MainObjectives().IsAllCompleted());

    DriveAlong(lorry.Owner(), "north_logs", 7.0f, 200.0);
    WaitUntil("the quarry's logs are on", isLoaded);
    DriveIntoMill("east_mill", "MillEast", 7.0f, 200.0);
    UnloadAtTheMill();
    WaitUntil("the level is won", [] { return Level().MainObjectives().IsAllCompleted(); });
    EXPECT_TRUE(IsMillDone(1));
    WaitUntil("the map is finished", [] { return Menus().IsMenuShowing("SinglePlayerCompleteMenu"); });
    RunSeconds(0.5);
    EXPECT_TRUE(SeesText("Finished in casual mode"));
    Screenshot("volcano-won");

    // Back at the menu, the highlands' card in the level list says that they are finished.
    Tap("SinglePlayerCompleteMenu/Panel/Buttons/MainMenuBtn");
    WaitUntil("the complete screen goes", [] { return !Menus().IsMenuShowing("SinglePlayerCompleteMenu"); });
    if (Menus().IsMenuShowing("RateMeMenu")) {
        Tap("NotNowBtn");
    }
    WaitForScene("MainMenu");
    WaitUntil("the progress has loaded", [] { return CanTap("FreeGameBtn"); });
    Tap("FreeGameBtn");
    const auto card =
        Engine::Scenes::FindObject("SinglePlayerMenu/Panel/Body/Levels/List/Viewport/Content/level_volcano");
    ASSERT_NE(card, nullptr) << "the level list holds the highlands";
    EXPECT_FALSE(card->Find("Info/Stars")->Children().empty()) << "the best line-up's points";
}

// A hard game has no log stations. The crane six-wheeler lifts the burnt-out lorry's spilled bundles onto its bunk for
// the north mill, then orders bundles at the kiosk on the way to the quarry and cranes them on for the east mill.
TEST_F(Highlands, AHardGameIsWonWithTheCraneFromTheSpilledLoadAndTheKiosk) {
    LaunchHardHighlands();
    for (const auto* station :
         Locator::LocatorsOf<Locator::LogStation>(LevelManager::Instance()->Locators(), Locator::Type::LogStation)) {
        EXPECT_FALSE(station->Owner().IsActiveInTree()) << "a hard game has no log station";
    }
    Truck& kraz = SlotTruck("kraz255");
    TakeFromTheMap(kraz);
    TruckAddon* bunk = Placed(kraz, "zil_carriage");
    ASSERT_NE(bunk, nullptr);
    const Crane& crane = CraneOf(kraz);
    StartTheEngine();

    // Out of the camp by the log station's road and up the firm road to the spur with the spill.
    const std::array<Vec2, 3> toRoad{{{-160.0f, -156.0f}, {-170.0f, -160.0f}, {-176.0f, -162.0f}}};
    DriveThrough(kraz.Owner(), toRoad, 3.0f);
    DriveAlong(kraz.Owner(), "to_logs", 4.0f);
    DriveAlong(kraz.Owner(), "firm", 6.0f, 120.0,
               [&] { return glm::distance(XZ(kraz.Owner().Position()), Vec2(-211.0f, -100.0f)) < 3.0f; });
    DriveAlong(kraz.Owner(), "spill", 6.0f);
    const std::array<Vec2, 4> spilled{
        {{-166.77f, -54.49f}, {-166.55f, -52.8f}, {-173.12f, -53.13f}, {-172.62f, -51.5f}}};
    std::vector<ManualLogs*> heap;
    for (const Vec2& at : spilled) {
        heap.push_back(&BundleNear(at));
        EXPECT_TRUE(heap.back()->IsHeap());
        EXPECT_TRUE(heap.back()->IsScattered()) << "it lies on the ground";
    }
    ShotFrom("volcano-spill-reached", Ground(-180, -68, 6), Ground(-170, -53, 1));

    SetUpTheCrane();
    for (size_t index = 0; index < heap.size(); ++index) {
        SCOPED_TRACE(index);
        CarryBundle(kraz, crane, *heap[index], bunkSpots[index], 0.85f, false);
    }
    ShotFrom("volcano-spill-laid", kraz.Owner().TransformPoint({-7, 6, -6}),
             kraz.Owner().TransformPoint({0, 2, -2.5f}));
    LoadAndCloseTheCrane(*bunk);
    EXPECT_TRUE(Achievement(Achievements::AchievementType::NIGHT_OPS).IsCompleted()) << "a spilled heap, craned";

    DriveAlong(kraz.Owner(), "spill_on", 6.0f);
    DriveIntoMill("firm", "MillNorth", 6.0f, 200.0);
    UnloadThroughTheMillsMenu();
    WaitUntil("the north mill has them", [] { return IsMillDone(0); });
    Tap("LumberMillMenu/CloseBtn");

    // On to the kiosk, whose rack lies on the road's north side: the driver slows down before it and creeps on until
    // the crane stands just past the middle of the rack.
    auto& kiosk = Find<Locator::AttachedLogKiosk>();
    const Engine::Object& bay = kiosk.Owner();
    const auto craneAlong = [&] { return bay.InverseTransformPoint(crane.Arm1()->Owner().Position()).x; };
    DriveAlong(kraz.Owner(), "north_logs", 6.0f, 120.0, [&] { return craneAlong() < 14.0f && craneAlong() > -6.0f; });
    DriveAlong(kraz.Owner(), "north_logs", 1.5f, 30.0, [&] { return craneAlong() < -0.5f; });
    OpenStationMenu("LogKioskMenu");
    Tap("LogKioskMenu/SpawnBtn");
    RunSeconds(1.0);
    Tap("LogKioskMenu/SpawnBtn");
    RunSeconds(2.0);
    std::vector<ManualLogs*> ordered;
    for (const auto& bundle : ManualLogsManager::Instance()->Logs()) {
        if (bundle && glm::distance(bundle->Owner().Position(), kiosk.Spawner()->Position()) < 4.0f) {
            ordered.push_back(bundle.Get());
        }
    }
    ASSERT_EQ(ordered.size(), 4u);
    Tap("LogKioskMenu/CloseBtn");
    ShotFrom("volcano-kiosk-order", Ground(48, 188, 6), Ground(60, 202, 1));

    OpenCraneFromRing("CRANE");
    RunSeconds(1.0);
    // The topmost bundle of the rack first, each time, to the lowest free spot on the bunk.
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
            return glm::distance(kraz.Owner().InverseTransformPoint(bundle->Owner().Position()), spot) < 0.4f;
        });
    };
    for (int carry = 0; carry < 4 && !onRack().empty(); ++carry) {
        const std::vector<ManualLogs*> left = onRack();
        ManualLogs& top =
            **std::ranges::max_element(left, {}, [](const ManualLogs* each) { return each->Owner().Position().y; });
        const auto spot = std::ranges::find_if(bunkSpots, [&](const Vec3& each) { return !isTaken(each); });
        ASSERT_NE(spot, bunkSpots.end());
        CarryBundle(kraz, crane, top, *spot, 1.0f);
    }
    LoadAndCloseTheCrane(*bunk);

    DriveAlong(kraz.Owner(), "north_logs", 6.0f, 120.0);
    DriveIntoMill("east_mill", "MillEast", 6.0f, 200.0);
    UnloadThroughTheMillsMenu();
    WaitUntil("the level is won", [] { return Level().MainObjectives().IsAllCompleted(); });
    WaitUntil("the map is finished", [] { return Menus().IsMenuShowing("SinglePlayerCompleteMenu"); });
    EXPECT_TRUE(Achievement(Achievements::AchievementType::LEVEL_SIM_VOLCANO).IsCompleted());
    RunSeconds(0.5);
    Screenshot("volcano-won-hard");
}

// The lorry takes the firm road to the track up the west cinder cone; the crane six-wheeler leaves the firm road for
// the track over the ash flats and up to the crater's rim. Two peaks earn the honk, and each lookout is reached.
class HighlandsRound : public ::Testing::RoundTrip<Highlands> {};

// The lorry climbs the west cone; the six-wheeler, taken at the camp, climbs to the crater's rim, comes back across
// the ash flats and drives the lava field to the east cone.
TEST_F(HighlandsRound, TheLookoutsOnTheConesAndTheRimAreReachedByDrivingAndTwoPeaksEarnTheHonk) {
    Launch(scene);
    RunSeconds(1.0);
    const auto honk = [] { return Achievement(Achievements::AchievementType::VOLCANO_HONK).IsCompleted(); };
    ASSERT_FALSE(honk());
    Truck& lorry = Driven();
    StartTheEngine();
    DriveAlong(lorry.Owner(), "to_logs", 4.0f);
    DriveAlong(lorry.Owner(), "firm", 7.0f, 150.0,
               [&] { return glm::distance(XZ(lorry.Owner().Position()), Vec2(-182.0f, 90.0f)) < 3.0f; });
    DriveAlong(lorry.Owner(), "cinder_west", 5.0f);
    WaitUntil("the west cone's lookout is reached", [] { return IsLookoutReached(1); });
    EXPECT_FALSE(Lookout(1).Owner().IsActiveSelf());
    EXPECT_FALSE(honk()) << "one peak is not enough";
    ShotFrom("volcano-west-cone", lorry.Owner().TransformPoint({-6, 5, -10}), lorry.Owner().Position());

    Truck& kraz = SlotTruck("kraz255");
    TakeFromTheMap(kraz);
    StartTheEngine();
    // Round in the camp's yard and out along the lava road to where the east cone's track leaves it in the middle of
    // the field.
    TurnAbout(kraz.Owner(), {0.6f, -0.8f});
    const std::array<Vec2, 2> toTheLava{{{-128.0f, -170.0f}, {-112.0f, -179.0f}}};
    DriveThrough(kraz.Owner(), toTheLava, 3.0f);
    DriveAlong(kraz.Owner(), "lava", 6.0f, 150.0,
               [&] { return glm::distance(XZ(kraz.Owner().Position()), Vec2(50.0f, -146.0f)) < 3.0f; });
    const std::array<Vec2, 2> ontoTheTrack{{{60.0f, -141.0f}, {68.0f, -150.0f}}};
    DriveThrough(kraz.Owner(), ontoTheTrack, 3.0f);
    DriveAlong(kraz.Owner(), "cinder_east", 4.0f, 100.0);
    WaitUntil("the east cone's lookout is reached", [] { return IsLookoutReached(2); });
    // Back down the cone and the lava road to the camp, up the ash flats and along the rim's track to the crater.
    TurnAbout(kraz.Owner(), {-0.6f, 0.8f});
    DriveBackAlong(kraz.Owner(), "cinder_east", 4.0f, 100.0, Vec2(78.0f, -162.0f));
    const std::array<Vec2, 2> backOntoTheLava{{{64.0f, -148.0f}, {50.0f, -146.0f}}};
    DriveThrough(kraz.Owner(), backOntoTheLava, 3.0f);
    DriveBackAlong(kraz.Owner(), "lava", 6.0f, 150.0, Vec2(-112.0f, -179.0f));
    const std::array<Vec2, 3> ontoTheAsh{{{-128.0f, -168.0f}, {-131.0f, -156.0f}, {-122.0f, -138.0f}}};
    DriveThrough(kraz.Owner(), ontoTheAsh, 3.0f);
    DriveAlong(kraz.Owner(), "ash", 5.0f, 150.0,
               [&] { return glm::distance(XZ(kraz.Owner().Position()), Vec2(-99.0f, -24.0f)) < 3.0f; });
    const std::array<Vec2, 2> ontoTheRim{{{-96.0f, -15.0f}, {-86.0f, -19.0f}}};
    DriveThrough(kraz.Owner(), ontoTheRim, 3.0f);
    DriveAlong(kraz.Owner(), "rim", 5.0f, 150.0);
    WaitUntil("the rim's lookout is reached", [] { return IsLookoutReached(0); });
    EXPECT_TRUE(honk()) << "the rim and the west cone";
    ShotFrom("volcano-rim", kraz.Owner().TransformPoint({-6, 6, -10}), Ground(40, 20, 0));
    EXPECT_TRUE(Level().BonusObjectives().GetObjective(LevelBonusObjectives::ObjectiveType::Watchpoints).IsCompleted());
    EXPECT_TRUE(Achievement(Achievements::AchievementType::LEVEL_CLOAKING_VOLCANO).IsCompleted());
}

// The locked north garage wants three garage points. The lorry trades its bunk for a garage cargo in the camp's
// garage, drives on out of its back by the timber yard to the firm road, through the north mill's lane and up the
// spur past it, and the garage takes the points and opens.
TEST_F(Highlands, AGarageCargoFittedAtTheCampOpensTheNorthGarageUpItsSpur) {
    Launch(scene);
    Locator::Garage* north = nullptr;
    for (auto* garage :
         Locator::LocatorsOf<Locator::Garage>(LevelManager::Instance()->Locators(), Locator::Type::Garage)) {
        if (garage->Owner().Name() == "GarageNorth") {
            north = garage;
        }
    }
    ASSERT_NE(north, nullptr);
    ASSERT_TRUE(north->IsLocked());
    EXPECT_EQ(north->RequiredGaragePoints(), 3);
    Truck& lorry = Driven();
    RunSeconds(1.0);
    StartTheEngine();
    const std::array<Vec2, 3> intoGarage{{{-158.0f, -162.0f}, {-165.0f, -166.0f}, {-166.0f, -173.0f}}};
    DriveThrough(lorry.Owner(), intoGarage, 3.0f);
    WaitUntil("the add-ons show", [] { return Menus().IsMenuShowing("AddonsMenu"); });
    TapCardAction("zil_carriage");
    Tap("GarageTab");
    TapCardAction("garage_cargo");
    Tap("CloseBtn");
    RunSeconds(1.0);
    ASSERT_NE(Placed(lorry, "garage_cargo"), nullptr);

    const std::array<Vec2, 1> outOfTheBack{{{-166.0f, -188.0f}}};
    DriveThrough(lorry.Owner(), outOfTheBack, 3.0f);
    DriveAlong(lorry.Owner(), "timber_yard", 6.0f, 120.0);
    const Vec2 mill = XZ(Mill("MillNorth").Owner().Position());
    DriveAlong(lorry.Owner(), "firm", 7.0f, 300.0,
               [&] { return glm::distance(XZ(lorry.Owner().Position()), mill) < 16.0f; });
    DriveAlong(lorry.Owner(), "north_logs", 6.0f, 60.0,
               [&] { return glm::distance(XZ(lorry.Owner().Position()), Vec2(-8.0f, 196.0f)) < 3.0f; });
    DriveAlong(lorry.Owner(), "garage_north", 4.0f, 60.0,
               [&] { return glm::distance(XZ(lorry.Owner().Position()), XZ(north->Owner().Position())) < 2.0f; });
    WaitUntil("the north garage opens", [&] { return !north->IsLocked(); });
    EXPECT_TRUE(
        Level().BonusObjectives().GetSubObjective(LevelBonusObjectives::ObjectiveType::Garages, 1).IsCompleted());
    EXPECT_TRUE(Level().BonusObjectives().GetObjective(LevelBonusObjectives::ObjectiveType::Garages).IsCompleted());
    EXPECT_TRUE(Achievement(Achievements::AchievementType::LEVEL_GARAGES_VOLCANO).IsCompleted());
    ShotFrom("volcano-north-garage", Ground(-8, 198, 5), Ground(0, 216, 2));
}

// With the log stations off, the logs come from the kiosk, whose orders have no end, and from the scavenge piles.
TEST_F(Highlands, AHardGameHasLogsEnoughForBothMills) {
    LaunchHardHighlands();
    const auto& piles = Find<LogScavengeManager>(Engine::Search::WithInactive).Scavenges();
    EXPECT_GE(piles.size(), 4u);
    int needed = 0;
    for (int index = 0; index < 2; ++index) {
        needed += Level().MainObjectives().GetSubObjective(index, 0).Configuration().completeValue;
    }
    // The spilled load alone fills one bunk of short logs, 2 points; the kiosk lays 4 bundles for each order.
    EXPECT_EQ(needed, 4);
    int spilled = 0;
    for (const auto& bundle : ManualLogsManager::Instance()->Logs()) {
        spilled += bundle && bundle->IsHeap() && bundle->GetLogsType() == LogsType::SHORT ? 1 : 0;
    }
    EXPECT_EQ(spilled, 4);
    auto& kiosk = Find<Locator::AttachedLogKiosk>();
    EXPECT_TRUE(kiosk.Owner().IsActiveInTree()) << "the kiosk serves a hard game";
    EXPECT_TRUE(std::ranges::any_of(piles, [](const Locator::AttachedLogScavenge* pile) {
        return pile->GetLogsType() != LogsType::NONE;
    })) << "a new game fills some piles";
}

// The crane six-wheeler drives through the camp's garage, where its crane and short bunk come off and the long bunk
// and its cart go on, straight on into the timber yard for a long load, and round to the firm road with it: a mill
// filled with long logs alone.
TEST_F(Highlands, ALongLoadAloneFillsTheNorthMillForTheLongLogsAchievement) {
    Launch(scene);
    RunSeconds(1.0);
    const auto sizeMatters = [] { return Achievement(Achievements::AchievementType::SIZE_DOES_MATTER).IsCompleted(); };
    ASSERT_FALSE(sizeMatters());
    Truck& kraz = SlotTruck("kraz255");
    TakeFromTheMap(kraz);
    StartTheEngine();
    // Into the garage's bay at a walk: its menu opens once the truck stands there.
    const std::array<Vec2, 3> intoGarage{{{-158.0f, -155.0f}, {-164.0f, -160.0f}, {-166.0f, -165.0f}}};
    DriveThrough(kraz.Owner(), intoGarage, 2.0f);
    HoldKey("w");
    WaitUntil(
        "the truck is in the bay", [&] { return kraz.Owner().Position().z < -170.0f; }, 20.0);
    ReleaseKey("w");
    WaitUntil("the add-ons show", [] { return Menus().IsMenuShowing("AddonsMenu"); });
    TapCardAction("zil_carriage");
    TapCardAction("crane_support");
    TapCardAction("kraz_cart");
    TapCardAction("trailer_cart");
    Tap("CloseBtn");
    RunSeconds(1.0);
    TruckAddon* bunk = Placed(kraz, "kraz_cart");
    ASSERT_NE(bunk, nullptr);
    ASSERT_TRUE(kraz.GetActiveTrailer()) << "the cart is hooked";
    EXPECT_EQ(Placed(kraz, "zil_carriage"), nullptr);
    EXPECT_EQ(Placed(kraz, "crane_support"), nullptr);

    // Straight on out of the back of the garage into the timber yard's lane, which loads the rig in line.
    const std::array<Vec2, 1> toYard{{{-166.0f, -200.0f}}};
    DriveThrough(kraz.Owner(), toYard, 2.0f);
    WaitUntil("the long logs are on", [&] { return bunk->PlacedLogsType() == LogsType::LONG; });
    ShotFrom("volcano-long-load", kraz.Owner().TransformPoint({-9, 6, -6}), kraz.Owner().TransformPoint({0, 1, -4}));
    DriveAlong(kraz.Owner(), "timber_yard", 5.0f, 150.0);
    DriveIntoMill("firm", "MillNorth", 6.0f, 300.0);
    UnloadAtTheMill();
    WaitUntil("the north mill has them", [] { return IsMillDone(0); });
    EXPECT_TRUE(sizeMatters());
}

}  // namespace
}  // namespace Korvane::Level
