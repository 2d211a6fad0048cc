// Where loose log bundles come from and where they may not go: the log kiosk, the scavenge piles and the blockpost,
// with the bundles and the piles kept across a restart.
#include "engine/render/scene/camera.h"
#include "engine/scene/scenes.h"
#include "framework/services/services_manager.h"
#include "interface/menus/menu_manager.h"
#include "levels/core/level_manager.h"
#include "levels/locators/attached_log_kiosk.h"
#include "levels/locators/blockpost.h"
#include "levels/locators/log_scavenge_manager.h"
#include "levels/locators/manual_logs_manager.h"
#include "play/station_play.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Level {
namespace {

using Engine::Vec3;
using Locator::AttachedLogKiosk;
using Locator::AttachedLogScavenge;
using Physics::Trucks::LogsType;
using Physics::Trucks::ManualLogs;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckAddon;
using Physics::Trucks::TruckControl;
using Physics::Trucks::TrucksManager;

class LogSources : public Testing::StationPlay {
protected:
    template <class T>
    static T& Only() {
        return Find<T>();
    }

    static std::vector<ManualLogs*> BundlesNear(const Vec3& point, float radius) {
        std::vector<ManualLogs*> near;
        for (const auto& bundle : ManualLogsManager::Instance()->Logs()) {
            if (bundle && bundle->Owner().IsActiveInTree() &&
                glm::distance(bundle->Owner().Position(), point) <= radius) {
                near.push_back(bundle.Get());
            }
        }
        return near;
    }
    static int CountOf(const std::vector<ManualLogs*>& bundles, LogsType type) {
        return static_cast<int>(
            std::ranges::count_if(bundles, [&](const ManualLogs* bundle) { return bundle->GetLogsType() == type; }));
    }
};

// Hard: the kiosk's menu opens when the truck stops at it. Two short bundles an order up to four; a full kiosk clears
// its rack first; another length clears the old one. A truck in the rack's way blocks every order.
TEST_F(LogSources, TheKioskLaysOutOrderedBundlesOnItsRack) {
    LaunchHard();
    auto& kiosk = Only<AttachedLogKiosk>();
    LineUp(kiosk.Owner(), {14, 0, 0}, -90, "kraz255");
    HoldKey("w");
    WaitUntil(
        "the truck is at the kiosk", [&] { return kiosk.IsInside(Driven()); }, 20.0);
    RunSeconds(1.0);
    ReleaseKey("w");
    WaitUntil("the kiosk's menu opens", [&] { return Menus().IsMenuShowing("LogKioskMenu"); });
    const Vec3 rack = kiosk.Spawner()->Position();
    const auto atRack = [&] { return BundlesNear(rack, 6.0f); };
    ASSERT_TRUE(atRack().empty());

    EXPECT_TRUE(SeesText("(3 points)"));
    Tap("LogKioskMenu/SpawnBtn");
    RunSeconds(1.0);
    EXPECT_EQ(CountOf(atRack(), LogsType::SHORT), 2);
    Tap("LogKioskMenu/SpawnBtn");
    RunSeconds(1.0);
    EXPECT_EQ(CountOf(atRack(), LogsType::SHORT), 4);
    const std::vector<ManualLogs*> firstFour = atRack();
    Tap("LogKioskMenu/SpawnBtn");
    RunSeconds(1.0);
    const std::vector<ManualLogs*> refilled = atRack();
    EXPECT_EQ(CountOf(refilled, LogsType::SHORT), 2)
        << "a full kiosk clears its rack and lays an order on the free spots";
    for (const ManualLogs* bundle : refilled) {
        EXPECT_EQ(std::ranges::count(firstFour, bundle), 0);
    }

    Tap("LogKioskMenu/LongBtn");
    EXPECT_TRUE(SeesText("(6 points)"));
    Tap("LogKioskMenu/SpawnBtn");
    RunSeconds(1.0);
    EXPECT_EQ(CountOf(atRack(), LogsType::SHORT), 0);
    EXPECT_EQ(CountOf(atRack(), LogsType::LONG), 1);
    EXPECT_EQ(kiosk.CurrentLogType(), LogsType::LONG);

    // The zil130 parked across the rack.
    Truck& parked = TruckNamed("zil130");
    Physics::Trucks::TruckTools::MoveTruck(parked, rack + Vec3(0, 0.5f, 0), kiosk.Owner().Rotation(), false, false);
    RunSeconds(1.5);
    const size_t before = ManualLogsManager::Instance()->Logs().size();
    Tap("LogKioskMenu/SpawnBtn");
    EXPECT_TRUE(SeesText("There is no free spot there"));
    RunSeconds(1.0);
    EXPECT_EQ(ManualLogsManager::Instance()->Logs().size(), before);
}

// Hard: the blockpost shuts for the driven truck with logs and sends it back from the barrier; without logs it opens
// and lets the truck through. Its sign says which.
TEST_F(LogSources, TheBlockpostTurnsBackALoadedTruckAndLetsAnEmptyOnePass) {
    LaunchHard();
    auto& blockpost = Only<Blockpost>();
    Truck& truck = LineUp(blockpost.Owner(), {0, 0, -16}, 0, "zil130");
    TruckAddon& bunk = Fit(truck, "zil_carriage");
    bunk.InstallPlacedLogs(LogsType::SHORT);
    WaitUntil("the bunk is loaded", [&] { return bunk.IsHasPlacedLog(); });
    RunSeconds(1.5);
    EXPECT_FALSE(blockpost.IsOpened());
    EXPECT_TRUE(SeesText("No logs past this point"));

    const auto along = [&] { return blockpost.Owner().InverseTransformPoint(truck.Owner().Position()).z; };
    HoldKey("w", 12.0);
    EXPECT_LT(along(), 0.0f) << "the loaded truck went past the barrier";
    EXPECT_FALSE(blockpost.IsOpened());
    RunSeconds(2.0);

    bunk.RemovePlacedLogs();
    RunSeconds(1.5);
    EXPECT_TRUE(blockpost.IsOpened());
    EXPECT_EQ(blockpost.BarrierState(), Blockpost::State::BarrierOpened);
    EXPECT_TRUE(SeesText("Road open"));
    HoldKey("w");
    WaitUntil(
        "the empty truck passes", [&] { return along() > 6.0f; }, 30.0);
    ReleaseKey("w");
}

// A new casual game fills three of the five piles. A truck that drives into a pile finds it; a pile whose bundles are
// carried off is empty, and one is filled again within one refill round.
TEST_F(LogSources, PilesAreFoundEmptiedAndRefilled) {
    Launch("game_proving");
    RunSeconds(1.0);
    auto& manager = Only<LogScavengeManager>();
    const std::vector<AttachedLogScavenge*> piles = manager.Scavenges();
    ASSERT_EQ(piles.size(), 5u);
    std::vector<AttachedLogScavenge*> filled;
    std::ranges::copy_if(piles, std::back_inserter(filled), [](auto* pile) { return !pile->IsEmpty(); });
    ASSERT_EQ(filled.size(), 3u);
    // The proving ground's map starts clear, so the pile is hidden again for the truck to find.
    AttachedLogScavenge& pile = *filled.front();
    EXPECT_TRUE(pile.IsExplored()) << "a pile where the map is clear is known from the start";
    pile.SetIsExplored(false);
    RunSeconds(3.0);
    ASSERT_EQ(pile.LogsCount(), AttachedLogScavenge::GetLogsCount(pile.GetLogsType()))
        << "its bundles lie in its sphere";

    LineUp(pile.Owner(), {0, 0, 16}, 180, "uaz469");
    HoldKey("w");
    WaitUntil(
        "the truck finds the pile", [&] { return pile.IsExplored(); }, 20.0);
    ReleaseKey("w");
    EXPECT_TRUE(SeesText("You found a pile of"));

    // Thrown out of the sphere, as a crane would swing them off: each bundle leaves it.
    const LogsType type = pile.GetLogsType();
    for (ManualLogs* bundle : BundlesNear(pile.Owner().Position(), 7.0f)) {
        if (bundle->GetLogsType() == type) {
            bundle->Body()->SetVelocity(Vec3(0, 7.0f, -14.0f));
        }
    }
    // The refill round runs every few seconds whatever the player does, so the piles are counted as soon as this one
    // is empty, before a round can fill one of them.
    WaitUntil(
        "the pile is empty", [&] { return pile.IsEmpty(); }, 3.0);
    EXPECT_EQ(pile.LogsCount(), 0);
    std::vector<AttachedLogScavenge*> empty;
    std::ranges::copy_if(piles, std::back_inserter(empty), &AttachedLogScavenge::IsEmpty);
    ASSERT_EQ(empty.size(), 3u);
    WaitUntil(
        "an empty pile is filled again",
        [&] { return std::ranges::count_if(empty, [](auto* each) { return !each->IsEmpty(); }) == 1; }, 10.0);
    for (const AttachedLogScavenge* each : empty) {
        EXPECT_NE(each->GetLogsType(), LogsType::LONG) << "refills are short or medium";
    }
}

// The plains have their own: a kiosk by the depot, four piles of which a new casual game fills three, each with its
// whole pile in its sphere, and a blockpost on the bog's short way.
TEST_F(LogSources, ThePlainsHaveAKioskFourPilesAndABlockpost) {
    Launch("level_plains");
    RunSeconds(3.0);
    const std::vector<AttachedLogScavenge*> piles = Only<LogScavengeManager>().Scavenges();
    ASSERT_EQ(piles.size(), 4u);
    EXPECT_EQ(std::ranges::count_if(piles, [](auto* pile) { return !pile->IsEmpty(); }), 3);
    for (const AttachedLogScavenge* pile : piles) {
        if (!pile->IsEmpty()) {
            EXPECT_EQ(pile->LogsCount(), AttachedLogScavenge::GetLogsCount(pile->GetLogsType()))
                << pile->Owner().Name();
        }
    }
    auto& kiosk = Only<AttachedLogKiosk>();
    kiosk.SpawnLog(LogsType::SHORT);
    RunSeconds(1.0);
    EXPECT_EQ(CountOf(BundlesNear(kiosk.Spawner()->Position(), 6.0f), LogsType::SHORT), 2);
    EXPECT_FALSE(Only<Blockpost>().IsOpened()) << "shut until the driven truck comes by without logs";
}

// The kiosk's bundles, the piles' kinds and their explored flags come back after a restart, each bundle once.
TEST_F(LogSources, BundlesAndPilesAreKeptAcrossARestart) {
    Launch("game_proving");
    RunSeconds(2.0);
    auto& manager = Only<LogScavengeManager>();
    AttachedLogScavenge& found = *manager.Scavenges()[1];
    found.ExploreFromWatchpoint();
    std::vector<std::pair<LogsType, bool>> piles;
    for (const AttachedLogScavenge* pile : manager.Scavenges()) {
        piles.emplace_back(pile->GetLogsType(), pile->IsExplored());
    }
    auto& kiosk = Only<AttachedLogKiosk>();
    kiosk.SpawnLog(LogsType::MEDIUM);
    RunSeconds(2.0);
    std::vector<std::pair<LogsType, Vec3>> bundles;
    for (const auto& bundle : ManualLogsManager::Instance()->Logs()) {
        bundles.emplace_back(bundle->GetLogsType(), bundle->Owner().Position());
    }
    ASSERT_GE(bundles.size(), 9u + 1u);

    Relaunch("game_proving");
    RunSeconds(2.0);
    std::vector<std::pair<LogsType, bool>> restoredPiles;
    for (const AttachedLogScavenge* pile : Only<LogScavengeManager>().Scavenges()) {
        restoredPiles.emplace_back(pile->GetLogsType(), pile->IsExplored());
    }
    EXPECT_EQ(restoredPiles, piles);
    const auto& restored = ManualLogsManager::Instance()->Logs();
    ASSERT_EQ(restored.size(), bundles.size()) << "each bundle comes back once";
    for (const auto& [type, position] : bundles) {
        EXPECT_TRUE(std::ranges::any_of(restored,
                                        [&](const auto& bundle) {
                                            return bundle->GetLogsType() == type &&
                                                   glm::distance(bundle->Owner().Position(), position) < 0.3f;
                                        }))
            << "a bundle at " << position.x << ", " << position.z;
    }
}

// A damaged or outdated record restores what still fits: bundles of an unknown type are skipped, a short pile list
// leaves the other piles empty, and the next save covers every pile again.
TEST_F(LogSources, DamagedStoredRecordsRestoreWhatStillFits) {
    Launch("game_proving");
    Level().ResetSaves();
    auto& store = Vek::Services::ServicesManager::Instance()->CloudSave();
    store.SetString("SingleState_game_proving", R"({"time":50})");
    const auto bundle = [](int type, float x) {
        return fmt::format(R"({{"logsType":{},"position":{{"x":{},"y":12,"z":-40}},"rotation":{{"x":0,"y":0,"z":0}},)"
                           R"("isHeap":false,"isScattered":true}})",
                           type, x);
    };
    store.SetString("manual_logs_game_proving", fmt::format(R"({{"manualLogs":[{},{},{},{}]}})", bundle(0, -60),
                                                            bundle(5, -62), bundle(-1, -64), bundle(2, -70)));
    store.SetString("game_provingLogsScavenge", R"({"a":[{"t":1,"e":1},{"t":7,"e":0}]})");
    store.Save();
    Quit();

    Launch("game_proving");
    RunSeconds(1.0);
    // A pile is refilled at once, so only the bundles where the record put them and where the scene placed its own
    // are counted.
    const auto near = [](float x, float z) {
        std::vector<ManualLogs*> found;
        for (const auto& each : ManualLogsManager::Instance()->Logs()) {
            const Vec3 at = each->Owner().Position();
            if (each->Owner().IsActiveInTree() && glm::distance(Engine::Vec2(at.x, at.z), Engine::Vec2(x, z)) <= 4.0f) {
                found.push_back(each.Get());
            }
        }
        return found;
    };
    const auto countNear = [&](float x, float z, LogsType type) {
        const auto found = near(x, z);
        return std::ranges::count_if(found, [&](const ManualLogs* each) { return each->GetLogsType() == type; });
    };
    EXPECT_EQ(countNear(-60, -40, LogsType::SHORT), 1);
    EXPECT_EQ(countNear(-70, -40, LogsType::LONG), 1);
    EXPECT_TRUE(near(-62, -40).size() + near(-64, -40).size() <= 2) << "the bundles of unknown types are skipped";
    EXPECT_TRUE(near(-59, -51).empty()) << "the bundles that the scene placed are in the record, not added to it";
    const std::vector<AttachedLogScavenge*> piles = Only<LogScavengeManager>().Scavenges();
    EXPECT_EQ(piles[0]->GetLogsType(), LogsType::MEDIUM);
    EXPECT_TRUE(piles[0]->IsExplored());
    EXPECT_LE(std::ranges::count_if(piles, [](const auto* pile) { return !pile->IsEmpty(); }), 2);
    auto& live = Vek::Services::ServicesManager::Instance()->CloudSave();
    live.Save();
    const std::string saved = live.GetString("game_provingLogsScavenge");
    EXPECT_EQ(std::ranges::count(saved, 't'), 5) << saved;
}

/// The kiosk with an order on its rack, a filled pile and the blockpost, each from across its approach.
TEST_F(LogSources, ShotsOfTheKioskAPileAndTheBlockpost) {
    Launch("game_proving");
    RunSeconds(2.0);
    auto& kiosk = Only<AttachedLogKiosk>();
    kiosk.SpawnLog(LogsType::SHORT);
    RunFrames();
    kiosk.SpawnLog(LogsType::SHORT);
    RunSeconds(2.0);
    AttachedLogScavenge* filled = nullptr;
    for (AttachedLogScavenge* pile : Only<LogScavengeManager>().Scavenges()) {
        filled = !pile->IsEmpty() ? pile : filled;
    }
    ASSERT_NE(filled, nullptr);
    const std::tuple<const Engine::Object*, Vec3, Vec3, const char*> views[] = {
        {&kiosk.Owner(), {14, 6, -16}, {0, 1.5f, -2}, "kiosk"},
        {&filled->Owner(), {9, 5, 11}, {0, 0.5f, 0}, "scavenge_pile"},
        {&Only<Blockpost>().Owner(), {10, 5, -16}, {0, 1.5f, 0}, "blockpost"}};
    for (const auto& [place, eye, target, name] : views) {
        Physics::Trucks::TruckTools::MoveTruck(Driven(), place->TransformPoint(eye * 2.0f) + Vec3(0, 0.5f, 0), false,
                                               false);
        RunSeconds(1.5);
        Engine::Object& camera = Engine::Object::Create("Eye");
        camera.SetPosition(place->TransformPoint(eye));
        camera.LookAt(place->TransformPoint(target));
        auto& lens = camera.Add<Engine::Camera>();
        lens.fieldOfView = 55.0f;
        lens.order = 1;
        Screenshot(fmt::format("station_{}", name));
        camera.Destroy();
        RunFrames();
    }
}

}  // namespace
}  // namespace Korvane::Level
