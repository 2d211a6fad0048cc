// The coast: a new game as it starts, the place as a player sees it, and the drives that its jobs and finds take.
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "interface/menus/menu_manager.h"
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
using Physics::Trucks::TrucksManager;

class Coast : public Testing::Player {
protected:
    static TrucksManager& Trucks() { return *TrucksManager::Instance(); }
    static LevelConfiguration& Level() { return LevelManager::Instance()->Configuration(); }
    /// A point of the ground, `lift` metres above it.
    static Vec3 Ground(float x, float z, float lift = 0.0f) {
        return {x, GameTerrain::TerrainWorld::Instance()->GetHeightInterpolated({x, z}) + lift, z};
    }
};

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
