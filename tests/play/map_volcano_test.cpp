// The ash highlands, played: the place as a player sees it, a casual game won with the lorry's short logs, a hard game
// won with the crane six-wheeler, the places that must be reached, and the achievements that the map is made for.
#include "framework/tools/extensions/vector_extentions.h"
#include "interface/menus/menu_manager.h"
#include "levels/core/game_logic.h"
#include "levels/core/level_manager.h"
#include "levels/locators/lumber_mill.h"
#include "play/crane_play.h"
#include "progress/achievements_manager.h"
#include "terrain/environment/day_time_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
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
    /// Drives the road into the mill's lane and brakes as soon as the truck is in it: the mill offers to unload
    /// at once, and a driver who waits for the lane's end rolls on past it while reading the offer.
    void DriveIntoMill(std::string_view road, std::string_view mill, float metresASecond, double limitSeconds) {
        const Locator::LumberMill& station = Mill(mill);
        DriveAlong(Driven().Owner(), road, metresASecond, limitSeconds, [&] { return station.IsInside(Driven()); });
    }
    static Locator::LumberMill& Mill(std::string_view name) {
        for (auto* mill :
             Locator::LocatorsOf<Locator::LumberMill>(LevelManager::Instance()->Locators(), Locator::Type::LumberMill)) {
            if (mill->Owner().Name() == name) {
                return *mill;
            }
        }
        throw Engine::Error("the highlands have no {}", name);
    }
    /// A truck that stops in a mill with logs on is offered to unload them there.
    void AcceptTheMillsOffer() {
        WaitUntil("the mill offers to unload", [] { return SeesText("Unload the logs at the mill?"); });
        Tap("MessageMenu/OkButton");
    }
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
    AcceptTheMillsOffer();
    WaitUntil("the north mill has them", [] { return IsMillDone(0); });
    EXPECT_FALSE(isLoaded());
    EXPECT_FALSE(Level().MainObjectives().IsAllCompleted());

    DriveAlong(lorry.Owner(), "north_logs", 7.0f, 200.0);
    WaitUntil("the quarry's logs are on", isLoaded);
    DriveIntoMill("east_mill", "MillEast", 7.0f, 200.0);
    AcceptTheMillsOffer();
    WaitUntil("the level is won", [] { return Level().MainObjectives().IsAllCompleted(); });
    EXPECT_TRUE(IsMillDone(1));
    WaitUntil("the map is finished", [] { return Menus().IsMenuShowing("SinglePlayerCompleteMenu"); });
    RunSeconds(0.5);
    EXPECT_TRUE(SeesText("Finished in casual mode"));
    Screenshot("volcano-won");
}

}  // namespace
}  // namespace Korvane::Level
