// The lookout south of the plains' depot, played: the track up to it runs through a paddock fence that a truck pushes
// over, and the watchpoint at its end lifts the map's fog and finds the trucks around it, which can then be driven.
// The same drive, quit halfway through a job, shows what a restart brings back.
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "frontend/map/map_manager.h"
#include "levels/bonus/exploration.h"
#include "levels/breakables/breakable_object.h"
#include "levels/core/level_manager.h"
#include "levels/locators/attached_log_kiosk.h"
#include "levels/locators/attached_log_scavenge.h"
#include "levels/locators/log_scavenge_manager.h"
#include "levels/locators/manual_logs_manager.h"
#include "levels/locators/random_truck.h"
#include "play/player/player.h"
#include "play/round_trip_play.h"
#include "progress/achievements_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/trailers_manager.h"

namespace Korvane::Level {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Locator::BonusObjective::Watchpoint;
using Physics::Trucks::Truck;

class PlainsLookout : public Testing::Player {
protected:
    static LevelConfiguration& Level() { return LevelManager::Instance()->Configuration(); }
    static BonusSubObjective LookoutGoal() {
        return Level().BonusObjectives().GetSubObjective(LevelBonusObjectives::ObjectiveType::Watchpoints, 0);
    }
    /// The two sections of the paddock fence across the lookout track, whole or not.
    static std::vector<FenceBreakHandler*> PaddockFence() {
        std::vector<FenceBreakHandler*> found;
        for (FenceBreakHandler* fence :
             Engine::Scenes::FindComponents<FenceBreakHandler>(Engine::Search::WithInactive)) {
            if (glm::distance(XZ(fence->Owner().Position()), Vec2(-150, -181.5f)) < 5.0f) {
                found.push_back(fence);
            }
        }
        return found;
    }
    static Watchpoint& Lookout() {
        for (Watchpoint* watchpoint : Engine::Scenes::FindComponents<Watchpoint>(Engine::Search::WithInactive)) {
            if (watchpoint->SubObjectiveIndex() == 0) {
                return *watchpoint;
            }
        }
        throw Engine::Error("the plains have no lookout");
    }
    static Vec3 Ground(float x, float z, float lift = 0.0f) {
        return {x, GameTerrain::TerrainWorld::Instance()->GetHeightInterpolated({x, z}) + lift, z};
    }
    /// Brings the lorry round to face down the lookout track from the depot's yard, starts it and drives the track,
    /// through the paddock fence, then lets it settle for `settleSeconds`.
    void DriveUpTheLookout(Truck& lorry, double settleSeconds) {
        Physics::Trucks::TruckTools::MoveTruck(lorry, Ground(-150, -167, 0.5f), Engine::FromEuler({0, 180, 0}), true,
                                               false);
        RunSeconds(1.0);
        Tap("IgnitionBtn");
        WaitUntil("the engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
        Tap("ParkingBreakBtn");
        DriveAlong(lorry.Owner(), "lookout", 4.0f);
        RunSeconds(settleSeconds);
    }
};

TEST_F(PlainsLookout, DrivingUpTheLookoutBreaksTheFenceForGoodAndTheWatchpointClearsTheMap) {
    Launch("level_plains");
    RunSeconds(1.0);
    Truck& lorry = *Physics::Trucks::FindActiveTruck();
    Gui::MapManager& map = *Gui::MapManager::Instance();
    const std::vector<FenceBreakHandler*> fence = PaddockFence();
    ASSERT_EQ(fence.size(), 2u);
    const Vec2 lookout = XZ(Lookout().Owner().Position());
    // 200 m east of the lookout lies inside its reach, 240 m north-east outside it.
    const Vec2 near = lookout + Vec2(200, 0);
    const Vec2 far = lookout + Vec2(170, 170);
    ASSERT_FALSE(map.IsUncloaked(near.x, near.y));
    ASSERT_FALSE(LookoutGoal().IsCompleted());
    const auto oldDepot =
        Locator::LocatorsOf<Locator::LockedTruck>(LevelManager::Instance()->Locators(), Locator::Type::LockedTruck);
    ASSERT_EQ(oldDepot.size(), 2u) << "the old six-wheeler and the army six-wheeler";
    std::vector<Truck*> lockedTrucks;
    for (const Locator::LockedTruck* locked : oldDepot) {
        ASSERT_TRUE(locked->AssosiatedTruck());
        lockedTrucks.push_back(locked->AssosiatedTruck());
    }
    ShotFrom("plains-paddock-fence", Ground(-143, -176, 2.2f), Ground(-150, -181.5f, 0.6f));
    ShotFrom("plains-watchpoint-sign", Ground(-151, -192, 3.0f), Ground(-148, -216, 8.0f));

    DriveUpTheLookout(lorry, 1.0);

    // The truck went through: at least the section in its way is down, on the layer of loose things, and marked.
    auto& file = Vek::Services::ServicesManager::Instance()->FileSave();
    const auto broken = std::ranges::count_if(fence, [&](const FenceBreakHandler* part) {
        return part->Owner().GetLayer() == Engine::Layer::Named("Default") && file.GetBool(part->SaveKey());
    });
    EXPECT_GE(broken, 1);
    EXPECT_TRUE(std::ranges::all_of(fence, [](const FenceBreakHandler* part) { return part->Owner().IsActiveSelf(); }))
        << "a broken section lies where it fell until the level is loaded again";

    EXPECT_TRUE(LookoutGoal().IsCompleted());
    EXPECT_FALSE(Lookout().Owner().IsActiveSelf());
    EXPECT_TRUE(map.IsUncloaked(lookout.x, lookout.y));
    EXPECT_TRUE(map.IsUncloaked(near.x, near.y));
    EXPECT_FALSE(map.IsUncloaked(far.x, far.y));
    for (const Truck* truck : lockedTrucks) {
        EXPECT_FALSE(truck->Locked()) << truck->Owner().Name() << " is within its reach";
    }
    WaitUntil("the lookout is announced", [] { return SeesText("Watchpoint reached"); });
    ShotFrom("plains-paddock-fence-broken", Ground(-143, -176, 2.2f), Ground(-150, -181.5f, 0.6f));
    ShotFrom("plains-watchpoint", Ground(-156, -190, 3.0f), Ground(-146, -216, 5.0f));

    // Saved on the way out and loaded again: the broken sections are gone, the lookout stays reached.
    std::vector<std::string> brokenKeys;
    for (const FenceBreakHandler* part : fence) {
        if (file.GetBool(part->SaveKey())) {
            brokenKeys.push_back(part->SaveKey());
        }
    }
    Relaunch("level_plains");
    RunSeconds(1.0);
    for (const FenceBreakHandler* part : PaddockFence()) {
        const bool wasBroken = std::ranges::find(brokenKeys, part->SaveKey()) != brokenKeys.end();
        EXPECT_EQ(part->Owner().IsActiveSelf(), !wasBroken) << part->SaveKey();
    }
    EXPECT_TRUE(LookoutGoal().IsCompleted());
    EXPECT_FALSE(Lookout().Owner().IsActiveSelf());
    EXPECT_TRUE(Gui::MapManager::Instance()->IsUncloaked(near.x, near.y));

    // The old depot's truck, found by the lookout, is taken over on the map and driven off.
    Truck* found =
        Locator::LocatorsOf<Locator::LockedTruck>(LevelManager::Instance()->Locators(), Locator::Type::LockedTruck)
            .front()
            ->AssosiatedTruck();
    if (!found) {
        for (const auto& truck : Physics::Trucks::TrucksManager::Instance()->Trucks()) {
            if (truck && glm::distance(XZ(truck->Owner().Position()), Vec2(-100, -206)) < 2.0f) {
                found = truck.Get();
            }
        }
    }
    ASSERT_TRUE(found);
    ASSERT_FALSE(found->Locked()) << "it stays unlocked";
    TakeFromTheMap(*found);
    const Vec3 start = found->Owner().Position();
    Tap("IgnitionBtn");
    WaitUntil("its engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
    Tap("ParkingBreakBtn");
    HoldKey("w", 4.0);
    HoldKey("s", 1.5);
    EXPECT_GT(glm::distance(XZ(found->Owner().Position()), XZ(start)), 3.0f) << "the found truck drives";
}

// Everything a player leaves about the plains at once: the scout's loaded trailer, the kiosk's bundles, an explored
// pile, a mill part-way done and the fence that the lorry drove through. Quitting and starting again brings it all back
// with the lorry driven, its fuel and its damage.
TEST_F(PlainsLookout, QuittingMidLevelAndStartingAgainKeepsTheRigTheBundlesThePileTheMillAndTheBrokenFence) {
    using Physics::Trucks::LogsType;
    Launch("level_plains");
    RunSeconds(1.0);
    const auto trucks = []() -> Physics::Trucks::TrucksManager& { return *Physics::Trucks::TrucksManager::Instance(); };
    Truck& lorry = *Physics::Trucks::FindActiveTruck();
    const std::string lorryModel = trucks().GetTruckData(lorry)->Name();
    Truck* scout = nullptr;
    for (const auto& truck : trucks().Trucks()) {
        // The player's own scout, not one of the random trucks, which may be the same model.
        if (truck && truck->Owner().IsActiveInTree() && !truck->Locked() && trucks().GetTruckData(*truck) &&
            trucks().GetTruckData(*truck)->Name() == "uaz469") {
            scout = truck.Get();
        }
    }
    ASSERT_TRUE(scout);
    ASSERT_TRUE(scout->AddonsManager().ActivateAddonByName("trailer_uaz_loaded"));
    ASSERT_TRUE(scout->GetActiveTrailer());
    ASSERT_EQ(scout->GetActiveTrailer()->Addon().PlacedLogsType(), LogsType::SHORT);
    Find<Locator::AttachedLogKiosk>(Engine::Search::WithInactive).SpawnLog(LogsType::MEDIUM);
    auto& piles = Find<LogScavengeManager>(Engine::Search::WithInactive);
    piles.Scavenges()[2]->ExploreFromWatchpoint();
    const auto mill = [] { return Level().MainObjectives().GetSubObjective(0, 0); };
    ASSERT_GT(mill().Configuration().completeValue, 1);
    mill().SetValue(1);
    lorry.DamageData().SetValue(40);
    const std::vector<FenceBreakHandler*> fence = PaddockFence();
    ASSERT_EQ(fence.size(), 2u);

    DriveUpTheLookout(lorry, 2.0);

    auto& file = Vek::Services::ServicesManager::Instance()->FileSave();
    std::vector<std::string> brokenKeys;
    for (const FenceBreakHandler* part : fence) {
        if (file.GetBool(part->SaveKey())) {
            brokenKeys.push_back(part->SaveKey());
        }
    }
    ASSERT_FALSE(brokenKeys.empty()) << "the lorry went through the fence";
    const float fuel = lorry.Fuel().Current();
    const float tank = lorry.Fuel().Capacity();
    ASSERT_LT(fuel, tank) << "the drive burnt some";
    const int damage = static_cast<int>(lorry.DamageData().Progress() * lorry.DamageData().Capacity());
    const Vec3 trailerAt = scout->GetActiveTrailer()->Owner().Position();
    const Vec3 lorryAt = lorry.Owner().Position();
    std::vector<std::pair<LogsType, Vec3>> bundles;
    for (const auto& bundle : ManualLogsManager::Instance()->Logs()) {
        bundles.emplace_back(bundle->GetLogsType(), bundle->Owner().Position());
    }
    ASSERT_FALSE(bundles.empty());
    std::vector<std::pair<LogsType, bool>> pileStates;
    for (const Locator::AttachedLogScavenge* pile : piles.Scavenges()) {
        pileStates.emplace_back(pile->GetLogsType(), pile->IsExplored());
    }
    ASSERT_TRUE(pileStates[2].second);
    // Last, the player goes over to the scout and its trailer on the map, so that the scout is the one driven.
    TakeFromTheMap(*scout);
    RunSeconds(1.0);

    Relaunch("level_plains");
    RunSeconds(2.0);
    Truck& driven = *Physics::Trucks::FindActiveTruck();
    EXPECT_EQ(trucks().GetTruckData(driven)->Name(), "uaz469") << "the same truck is driven";
    Truck* resumedLorry = nullptr;
    Truck* resumedScout = &driven;
    for (const auto& truck : trucks().Trucks()) {
        const std::string model = truck && trucks().GetTruckData(*truck) ? trucks().GetTruckData(*truck)->Name() : "";
        if (model == lorryModel && glm::distance(XZ(truck->Owner().Position()), XZ(lorryAt)) < 0.5f) {
            resumedLorry = truck.Get();
        }
    }
    ASSERT_TRUE(resumedLorry) << "the lorry stands where it was left";
    ASSERT_TRUE(resumedScout);
    EXPECT_NEAR(resumedLorry->Fuel().Current(), fuel, tank * 0.001f);
    EXPECT_EQ(resumedLorry->DamageData().Value(), damage);
    ASSERT_TRUE(resumedScout->GetActiveTrailer()) << "the trailer is hitched again";
    EXPECT_EQ(resumedScout->GetActiveTrailer()->Addon().PlacedLogsType(), LogsType::SHORT) << "with its logs";
    EXPECT_LT(glm::distance(XZ(resumedScout->GetActiveTrailer()->Owner().Position()), XZ(trailerAt)), 0.3f)
        << "where it was left";
    const auto& restored = ManualLogsManager::Instance()->Logs();
    EXPECT_EQ(restored.size(), bundles.size()) << "each bundle comes back once";
    for (const auto& [type, position] : bundles) {
        EXPECT_TRUE(std::ranges::any_of(restored,
                                        [&](const auto& bundle) {
                                            return bundle->GetLogsType() == type &&
                                                   glm::distance(bundle->Owner().Position(), position) < 0.3f;
                                        }))
            << "a bundle at " << position.x << ", " << position.z;
    }
    std::vector<std::pair<LogsType, bool>> restoredPiles;
    for (const Locator::AttachedLogScavenge* pile :
         Find<LogScavengeManager>(Engine::Search::WithInactive).Scavenges()) {
        restoredPiles.emplace_back(pile->GetLogsType(), pile->IsExplored());
    }
    EXPECT_EQ(restoredPiles, pileStates);
    EXPECT_EQ(mill().Value(), 1) << "the mill keeps its points";
    for (const FenceBreakHandler* part : PaddockFence()) {
        const bool wasBroken = std::ranges::find(brokenKeys, part->SaveKey()) != brokenKeys.end();
        EXPECT_EQ(part->Owner().IsActiveSelf(), !wasBroken) << part->SaveKey();
    }
}

class PlainsRound : public ::Testing::RoundTrip<PlainsLookout> {};

// The scout climbs to the three lookouts in one drive from the depot: up the rise south of the yard, along the safe
// road and the lakeside track and over the meadows to the west knoll, then back and round by the north mill and the
// forest to the east mill, and over the grass to the east rise.
TEST_F(PlainsRound, TheScoutReachesEveryLookoutInOneDriveFromTheDepot) {
    Launch("level_plains");
    RunSeconds(1.0);
    Truck* scout = nullptr;
    for (const auto& truck : Physics::Trucks::TrucksManager::Instance()->Trucks()) {
        const std::string model = Physics::Trucks::TrucksManager::Instance()->GetTruckData(*truck)->Name();
        scout = model == "uaz469" && !truck->Locked() ? truck.Get() : scout;
    }
    ASSERT_NE(scout, nullptr);
    TakeFromTheMap(*scout);
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
    Tap("ParkingBreakBtn");
    const Engine::Object& body = scout->Owner();
    const auto lookout = [](int index) {
        return Level().BonusObjectives().GetSubObjective(LevelBonusObjectives::ObjectiveType::Watchpoints, index);
    };
    const auto near = [&](Vec2 place) {
        return [&body, place] { return glm::distance(XZ(body.Position()), place) < 3.0f; };
    };
    const std::array<Vec2, 2> toTheRise{{{-154.0f, -158.0f}, {-150.5f, -166.0f}}};
    DriveThrough(body, toTheRise, 3.0f);
    DriveAlong(body, "lookout", 4.0f);
    WaitUntil("the rise's lookout is reached", [&] { return lookout(0).IsCompleted(); });
    TurnAbout(body, {0.0f, 1.0f});
    DriveBackAlong(body, "lookout", 4.0f);
    // Across the yard and through the log station's lane without stopping, onto the safe road.
    const std::array<Vec2, 5> ontoTheSafeRoad{
        {{-152.0f, -162.0f}, {-170.0f, -162.0f}, {-192.0f, -162.0f}, {-204.0f, -159.0f}, {-212.0f, -146.0f}}};
    DriveThrough(body, ontoTheSafeRoad, 4.0f);
    DriveAlong(body, "safe", 7.0f, 200.0, near({-132.0f, 30.0f}));
    // Off the lakeside track short of its end, where a found truck may stand, and up the knoll's track.
    DriveAlong(body, "lakeside", 5.0f, 60.0, near({-140.0f, 70.0f}));
    DriveAlong(body, "west_knoll", 5.0f, 120.0);
    WaitUntil("the west knoll's lookout is reached", [&] { return lookout(1).IsCompleted(); });
    EXPECT_FALSE(Achievements::AchievementsManager::Instance()
                     ->Find(Achievements::AchievementType::LEVEL_CLOAKING_PLAINS)
                     ->IsCompleted());
    // Back down to the safe road, round on it, and on past the north mill and through the forest's log station, both
    // without stopping in their lanes, to the east road and the east rise's track.
    TurnAbout(body, {0.5f, -0.85f});
    DriveBackAlong(body, "west_knoll", 5.0f);
    DriveBackAlong(body, "lakeside", 5.0f);
    TurnAbout(body, {0.45f, 0.9f});
    DriveAlong(body, "safe", 7.0f, 300.0, near({130.0f, 165.0f}));
    const std::array<Vec2, 3> pastTheMill{{{152.0f, 165.0f}, {162.0f, 164.0f}, {172.0f, 159.0f}}};
    DriveThrough(body, pastTheMill, 4.0f);
    DriveAlong(body, "forest", 5.0f, 120.0, near({211.0f, 127.0f}));
    const std::array<Vec2, 3> throughTheLogStation{{{212.0f, 117.0f}, {214.0f, 104.0f}, {222.0f, 94.0f}}};
    DriveThrough(body, throughTheLogStation, 4.0f);
    DriveAlong(body, "east_mill", 7.0f, 200.0, near({167.0f, -97.0f}));
    DriveAlong(body, "east_rise", 5.0f, 120.0);
    WaitUntil("the east rise's lookout is reached", [&] { return lookout(2).IsCompleted(); });
    EXPECT_TRUE(Level().BonusObjectives().GetObjective(LevelBonusObjectives::ObjectiveType::Watchpoints).IsCompleted());
    EXPECT_TRUE(Achievements::AchievementsManager::Instance()
                    ->Find(Achievements::AchievementType::LEVEL_CLOAKING_PLAINS)
                    ->IsCompleted());
}

}  // namespace
}  // namespace Korvane::Level
