// The lookout south of the plains' depot, played: the track up to it runs through a paddock fence that a truck pushes
// over, and the watchpoint at its end lifts the map's fog and finds the trucks around it.
#include "engine/render/scene/camera.h"
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "frontend/map/map_manager.h"
#include "levels/bonus/exploration.h"
#include "levels/breakables/breakable_object.h"
#include "levels/core/level_manager.h"
#include "levels/locators/random_truck.h"
#include "play/player/player.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"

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

    // The lorry is brought round to face down the track from the depot's yard.
    Physics::Trucks::TruckTools::MoveTruck(lorry, Ground(-150, -167, 0.5f), Engine::FromEuler({0, 180, 0}), true,
                                           false);
    RunSeconds(1.0);
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
    Tap("ParkingBreakBtn");
    DriveAlong(lorry.Owner(), "lookout", 4.0f);
    RunSeconds(1.0);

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
}

}  // namespace
}  // namespace Korvane::Level
