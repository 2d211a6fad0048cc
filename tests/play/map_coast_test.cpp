// The coast: a new game as it starts, the place as a player sees it, and the drives that its jobs and finds take.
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

using Engine::Vec2;
using Engine::Vec3;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckAddon;
using Physics::Trucks::TrucksManager;
using LogsType = Physics::Trucks::TruckAddonData::LogsType;

class Coast : public Testing::Player {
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

    void StartTheEngine() {
        Tap("IgnitionBtn");
        WaitUntil("the engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
        Tap("ParkingBreakBtn");
    }
    /// A truck that stops in a mill with logs on is offered to unload them there.
    void AcceptTheMillsOffer() {
        WaitUntil("the mill offers to unload", [] { return SeesText("Unload the logs at the mill?"); });
        Tap("MessageMenu/OkButton");
    }
    /// A point of the ground, `lift` metres above it.
    static Vec3 Ground(float x, float z, float lift = 0.0f) {
        return {x, GameTerrain::TerrainWorld::Instance()->GetHeightInterpolated({x, z}) + lift, z};
    }
};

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
    // Slowly into the mill's lane: the truck creeps on while the mill's offer shows.
    DriveAlong(lorry.Owner(), "heath", 7.0f, 300.0, [&] { return lorry.Owner().Position().x > 90.0f; });
    DriveAlong(lorry.Owner(), "heath", 3.0f, 60.0, [&] { return lorry.Owner().Position().x > 118.0f; });
    AcceptTheMillsOffer();
    WaitUntil("the harbour mill has them", [&] { return Mill(0).IsCompleted(); });
    EXPECT_FALSE(IsLoaded(bunk));

    // Up the beach, through the creek's mouth, to the forest log station and on up to the headland.
    DriveAlong(lorry.Owner(), "beach", 6.0f);
    DriveAlong(lorry.Owner(), "creek_ford", 3.0f);
    DriveAlong(lorry.Owner(), "shore", 7.0f, 200.0);
    WaitUntil("the forest's logs are on", [&] { return IsLoaded(bunk); });
    DriveAlong(lorry.Owner(), "headland", 6.0f, 120.0, [&] { return lorry.Owner().Position().x > 120.0f; });
    DriveAlong(lorry.Owner(), "headland", 3.0f, 60.0, [&] { return lorry.Owner().Position().x > 137.0f; });
    AcceptTheMillsOffer();
    WaitUntil("the level is won", [] { return Level().MainObjectives().IsAllCompleted(); });
    EXPECT_TRUE(Mill(1).IsCompleted());
    WaitUntil("the map is finished",
              [] { return Gui::MenuManager::Instance()->IsMenuShowing("SinglePlayerCompleteMenu"); });
    RunSeconds(0.5);
    EXPECT_TRUE(SeesText("Finished in casual mode"));
    Screenshot("coast-won");
}

/// The start, the worst of the salt marsh, the harbour, the beach and the cliffs, by day and at night.
TEST_F(Coast, ShotsOfTheCoast) {
    Launch("level_coast");
    RunSeconds(2.0);
    ShotFrom("coast-start", Ground(112, -228, 5), Ground(140, -250, 1));
    ShotFrom("coast-timber-yard", Ground(-170, -150, 5), Ground(-205, -170, 1));
    ShotFrom("coast-marsh", Ground(-100, -190, 5), Ground(-60, -204, 0));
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
