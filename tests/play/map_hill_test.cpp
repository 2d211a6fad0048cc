// The hills: a new game as it starts, and the place as a player sees it.
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "interface/menus/menu_manager.h"
#include "levels/core/level_manager.h"
#include "play/player/player.h"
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
using Physics::Trucks::TrucksManager;
using Physics::Trucks::TruckAddon;
using LogsType = Physics::Trucks::TruckAddonData::LogsType;

class Hills : public Testing::Player {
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
    static float Value(AchievementType kind) { return AchievementsManager::Instance()->GetValue(kind); }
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
        Tap("ParkingBreakBtn");
    }
    /// Along a road whose end is a station's lane, slowing down for the lane: its offer comes up as the truck enters,
    /// and the pedals are not the player's while it shows.
    void DriveOnto(Truck& truck, std::string_view road, float metresASecond, Engine::Vec2 lane, double limitSeconds) {
        DriveAlong(truck.Owner(), road, metresASecond, limitSeconds,
                   [&] { return glm::distance(XZ(truck.Owner().Position()), lane) < 16.0f; });
        DriveAlong(truck.Owner(), road, 2.0f);
    }
    /// A truck that stops in a mill with logs on is offered to unload them there.
    void AcceptTheMillsOffer() {
        WaitUntil("the mill offers to unload", [] { return SeesText("Unload the logs at the mill?"); });
        Tap("MessageMenu/OkButton");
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
    HoldKey("s");
    WaitUntil(
        "the lorry is out in the yard", [&] { return lorry.Owner().Position().z > -176.0f; }, 30.0);
    ReleaseKey("s");
    const std::array<Engine::Vec2, 3> toRoad{{{-168.0f, -180.0f}, {-173.0f, -182.0f}, {-178.0f, -182.0f}}};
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
    DriveOnto(lorry, "saddle", 6.0f, {192.0f, -172.0f}, 300.0);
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

/// The start, the worst of the mud, the water, the hill's own places, and the start at night, as a player sees them.
TEST_F(Hills, ShotsOfTheHills) {
    Launch("level_hill");
    RunSeconds(2.0);
    ShotFrom("hill-start", Ground(-128, -170, 3), Ground(-150, -180, 1));
    ShotFrom("hill-depot", Ground(-120, -160, 14), Ground(-170, -186, 0));
    ShotFrom("hill-face", Ground(-60, -90, 25), Ground(-40, 60, 40));
    ShotFrom("hill-gully-mud", Ground(-82, -78, 5), Ground(-70, -60, 0));
    ShotFrom("hill-gully-top", Ground(-44, 20, 6), Ground(-34, 45, 0));
    ShotFrom("hill-tarn", Ground(-70, -150, 8), Ground(-30, -122, 0));
    ShotFrom("hill-ford", Ground(-10, -190, 5), Ground(10, -172, 0));
    ShotFrom("hill-hairpins", Ground(-150, -60, 30), Ground(-130, 60, 40));
    ShotFrom("hill-ridge-mill", Ground(-70, 130, 9), Ground(-36, 148, 3));
    ShotFrom("hill-plateau", Ground(-20, 175, 6), Ground(70, 176, 2));
    ShotFrom("hill-chute", Ground(60, 20, 20), Ground(110, 70, 30));
    ShotFrom("hill-quarry", Ground(165, -78, 10), Ground(100, -108, 0));
    ShotFrom("hill-east-mill", Ground(170, -140, 8), Ground(192, -172, 3));
    ShotFrom("hill-saddle", Ground(170, 60, 12), Ground(210, 20, 0));
    DayTime::DayTimeManager::Instance()->SetDayTime(23.0f);
    RunSeconds(1.0);
    ShotFrom("hill-night", Ground(-128, -170, 3), Ground(-150, -180, 1));
}

}  // namespace
}  // namespace Korvane::Level
