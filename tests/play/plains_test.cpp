// The plains, the first real map: a new game as it starts, and the place as a player sees it.
#include "engine/render/scene/camera.h"
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "levels/core/game_logic.h"
#include "levels/core/level_manager.h"
#include "levels/locators/garage.h"
#include "levels/locators/log_station.h"
#include "levels/locators/lumber_mill.h"
#include "levels/locators/random_truck.h"
#include "play/player/player.h"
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

class Plains : public Testing::Player {
protected:
    static TrucksManager& Trucks() { return *TrucksManager::Instance(); }
    static LevelConfiguration& Level() { return LevelManager::Instance()->Configuration(); }
    static std::string ModelOf(const Truck& truck) { return Trucks().GetTruckData(truck)->Name(); }

    /// A picture from `eye`, looking at `target`.
    static void ShotFrom(std::string_view name, const Vec3& eye, const Vec3& target) {
        Engine::Object& camera = Engine::Object::Create("Eye");
        camera.SetPosition(eye);
        camera.LookAt(target);
        auto& lens = camera.Add<Engine::Camera>();
        lens.fieldOfView = 55.0f;
        lens.order = 1;
        Screenshot(name);
        camera.Destroy();
    }
    /// Stands in for the log station's and the mill's menus, which are not in the game yet: their automatic actions
    /// load every log bunk of the driven truck, and unload its logs for their points into the mill that it stands in.
    void StandInForTheStationMenus() {
        Engine::Object& menus = Spawn(R"({"name": "StationMenus"})");
        Locator::LogStation::TryAutoAction().Add(menus, [] {
            for (const auto& addon : Trucks().ActiveTruck()->AddonsManager().PlacedAddons()) {
                if (!addon->CatalogueLoadAreas().empty()) {
                    addon->TryLogsLoadAutomatic(addon->CatalogueLoadAreas().front(),
                                                TruckAddon::LogsResultMessageType::All);
                }
            }
            return true;
        });
        Locator::LumberMill::TryAutoAction().Add(menus, [] {
            const auto mills = Locator::LocatorsOf<Locator::LumberMill>(LevelManager::Instance()->Locators(),
                                                                        Locator::Type::LumberMill);
            const auto mill = std::ranges::find_if(
                mills, [](const Locator::LumberMill* each) { return each->IsInside(*Trucks().ActiveTruck()); });
            for (const auto& addon : Trucks().ActiveTruck()->AddonsManager().PlacedAddons()) {
                if (mill != mills.end() && addon->PlacedLogsType() != LogsType::NONE) {
                    MainSubObjective sub = Level().MainObjectives().GetSubObjective((*mill)->MainObjectiveIndex(),
                                                                                    (*mill)->MainSubObjectiveIndex());
                    sub.SetValue(sub.Value() + Physics::Trucks::TruckAddonData::GetLoadPoints(addon->PlacedLogsType(),
                                                                                              addon->Name()));
                    addon->RemovePlacedLogs();
                }
            }
            return true;
        });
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
    std::vector<Truck*> random;
    for (const auto& truck : Trucks().Trucks()) {
        if (!truck->Locked()) {
            unlocked.push_back(ModelOf(*truck));
        } else if (glm::distance(XZ(truck->Owner().Position()), Engine::Vec2(-100, -206)) > 1.0f) {
            random.push_back(truck.Get());
        }
    }
    EXPECT_EQ(unlocked, (std::vector<std::string>{"zil130", "uaz469"}));
    EXPECT_EQ(ModelOf(*Trucks().ActiveTruck()), "zil130");
    ASSERT_EQ(random.size(), 4u);
    ASSERT_EQ(Trucks().Trucks().size(), 3u + 4u) << "the level's own locked truck is there too";

    // Each random truck stands on a spot of its own, whose sign names it; the spots that got none have gone.
    const auto spots =
        Locator::LocatorsOf<Locator::RandomTruck>(LevelManager::Instance()->Locators(), Locator::Type::RandomTruck);
    ASSERT_EQ(spots.size(), 5u);
    int taken = 0;
    for (const Locator::RandomTruck* spot : spots) {
        if (const Truck* truck = spot->AssosiatedTruck()) {
            ++taken;
            EXPECT_TRUE(std::ranges::find(random, truck) != random.end());
            EXPECT_TRUE(spot->Owner()
                            .Find("Label/Name")
                            ->Require<Engine::Ui::Text>()
                            .GetText()
                            .starts_with(Vek::Services::Localize(Trucks().GetTruckData(*truck)->LocalizationID())));
        } else {
            EXPECT_FALSE(spot->Owner().IsActiveSelf());
        }
    }
    EXPECT_EQ(taken, 4);
    // A casual game's first random truck comes from the second pool, which holds only the lorry, and its second from
    // the third, which holds the six-wheeler at three of the spots.
    const auto lorries = std::ranges::count_if(random, [](const Truck* truck) { return ModelOf(*truck) == "zil130"; });
    EXPECT_GE(lorries, 1);

    // They come back from the saved list, still locked, with no more random ones.
    Relaunch("level_plains");
    EXPECT_EQ(Trucks().Trucks().size(), 7u);
    EXPECT_EQ(std::ranges::count_if(Trucks().Trucks(), [](const auto& truck) { return truck->Locked(); }), 5);
}

TEST_F(Plains, ACasualGameIsWonByDrivingLogsFromTheLogStationsToBothMills) {
    Launch("level_plains");
    Truck& lorry = *Trucks().ActiveTruck();
    ASSERT_EQ(ModelOf(lorry), "zil130");
    // Its slot brings its log bunk back once slots restore their add-ons; until then it is fitted as a garage would.
    TruckAddon* bunk = lorry.AddonsManager().ActivateAddonByName("zil_carriage");
    ASSERT_TRUE(bunk);
    StandInForTheStationMenus();
    RunSeconds(1.0);
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
    Tap("ParkingBreakBtn");

    const auto mill = [](int index) { return Level().MainObjectives().GetSubObjective(index, 0); };
    DriveAlong(lorry.Owner(), "to_logs", 4.0f);
    WaitUntil("the depot's logs are on", [&] { return IsLoaded(*bunk); });
    DriveAlong(lorry.Owner(), "safe", 7.0f, 300.0);
    WaitUntil("the north mill has them", [&] { return mill(0).IsCompleted(); });
    EXPECT_FALSE(IsLoaded(*bunk));
    EXPECT_FALSE(Level().MainObjectives().IsAllCompleted());

    DriveAlong(lorry.Owner(), "forest", 4.0f);
    WaitUntil("the forest's logs are on", [&] { return IsLoaded(*bunk); });
    DriveAlong(lorry.Owner(), "east_mill", 7.0f, 200.0);
    WaitUntil("the level is won", [] { return Level().MainObjectives().IsAllCompleted(); });
    EXPECT_TRUE(mill(1).IsCompleted());
    EXPECT_FALSE(Find<Game::GameLogic>(Engine::Search::WithInactive).Owner().IsActiveInTree())
        << "the level did not end";
    Screenshot("plains-won");
}

/// The start, the worst of the bog and the ford, as a player sees them.
TEST_F(Plains, ShotsOfThePlains) {
    Launch("level_plains");
    RunSeconds(2.0);
    ShotFrom("plains-start", Ground(-146, -180, 3), Ground(-154, -162, 1));
    ShotFrom("plains-depot", Ground(-120, -130, 14), Ground(-165, -170, 0));
    ShotFrom("plains-bog", Ground(-45, -80, 5), Ground(-10, -55, 0));
    ShotFrom("plains-ford", Ground(75, -150, 5), Ground(98, -138, 0));
    ShotFrom("plains-lake", Ground(-120, 20, 8), Ground(-165, 50, 0));
    ShotFrom("plains-north-mill", Ground(110, 150, 9), Ground(152, 168, 3));
    ShotFrom("plains-old-depot", Ground(-92, -190, 4), Ground(-100, -206, 1));
    ShotFrom("plains-east-mill", Ground(130, -112, 8), Ground(166, -122, 3));
}

}  // namespace
}  // namespace Korvane::Level
