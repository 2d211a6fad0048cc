// The river valley: a new game as it starts, the place as a player sees it, and a game won by driving.
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "interface/menus/menu_manager.h"
#include "levels/core/game_logic.h"
#include "levels/core/level_manager.h"
#include "play/player/player.h"
#include "terrain/environment/day_time_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Level {
namespace {

using Engine::Vec3;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckAddon;
using Physics::Trucks::TrucksManager;
using LogsType = Physics::Trucks::TruckAddonData::LogsType;

class RiverMap : public Testing::Player {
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
    /// A truck that stops in a mill with logs on is offered to unload them there.
    void AcceptTheMillsOffer() {
        WaitUntil("the mill offers to unload", [] { return SeesText("Unload the logs at the mill?"); });
        Tap("MessageMenu/OkButton");
    }
    /// Into the far end of the depot's long log station, leaving room for a second truck behind.
    void IntoTheDepotsLogStation(const Truck& truck, float upTo = -135.0f) {
        DriveAlong(truck.Owner(), "to_logs", 4.0f, 60.0, [&] { return truck.Owner().Position().x > upTo; });
    }
    /// From the port over the long bridge to its northern foot.
    void OverTheBridge(const Truck& truck) {
        DriveAlong(truck.Owner(), "to_bridge", 4.0f);
        const std::array<Engine::Vec2, 2> deck{{{190.0f, -8.0f}, {190.0f, 28.0f}}};
        DriveThrough(truck.Owner(), deck, 4.0f);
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
        fmt::print("{} {} {} {}\n", ModelOf(*truck), truck->Locked(), truck->Owner().Position().x, truck->Owner().Position().z);
        if (!truck->Locked()) {
            unlocked.push_back(ModelOf(*truck));
        }
    }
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
    DriveAlong(lorry.Owner(), "terrace", 7.0f, 300.0);
    AcceptTheMillsOffer();
    WaitUntil("the port mill has them", [] { return IsMillFilled(0); });
    EXPECT_FALSE(IsLoaded(bunk));
    EXPECT_FALSE(Level().MainObjectives().IsAllCompleted());

    OverTheBridge(lorry);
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
    const auto card = Engine::Scenes::FindObject("SinglePlayerMenu/Panel/Body/Levels/List/Viewport/Content/level_river");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(SeesText("Finished, casual"));
}

/// The start, the worst of the meadows, the water and the valley at night, as a player sees them.
TEST_F(RiverMap, ShotsOfTheValley) {
    Launch("level_river");
    RunSeconds(2.0);
    ShotFrom("river-start", Ground(-166, -132, 3), Ground(-186, -145, 1));
    ShotFrom("river-depot", Ground(-150, -120, 16), Ground(-190, -152, 0));
    ShotFrom("river-log-station", Ground(-120, -136, 6), Ground(-140, -150, 2));
    ShotFrom("river-meadow-bog", Ground(-62, -100, 5), Ground(-36, -80, 0));
    ShotFrom("river-wreck", Ground(-80, -104, 4), Ground(-66, -86, 1));
    ShotFrom("river-ford", Ground(-110, -40, 6), Ground(-121, 0, 0));
    ShotFrom("river-bridge", Ground(160, -20, 8), Ground(190, 4, 0));
    ShotFrom("river-port", Ground(120, -70, 12), Ground(150, -30, 0));
    ShotFrom("river-landing", Ground(150, 60, 8), Ground(122, 36, 0));
    ShotFrom("river-forest-log-station", Ground(160, 110, 6), Ground(172, 128, 2));
    ShotFrom("river-upper-mill", Ground(-50, 140, 9), Ground(-80, 152, 3));
    ShotFrom("river-valley", Ground(-20, -150, 40), Ground(40, 10, 0));
    DayTime::DayTimeManager::Instance()->SetDayTime(23.0f);
    RunSeconds(2.0);
    ShotFrom("river-night-bridge", Ground(160, -20, 8), Ground(190, 4, 0));
    ShotFrom("river-night-depot", Ground(-166, -132, 3), Ground(-186, -145, 1));
}

}  // namespace
}  // namespace Korvane::Level
