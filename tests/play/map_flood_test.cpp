// The flood, played: a casual game won by driving over the levees, the places that a player must get to, a hard
// game's logs, and the achievements that its meadows, crops, roads and hills are there for.
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "frontend/map/map_manager.h"
#include "interface/menus/menu_manager.h"
#include "levels/bonus/exploration.h"
#include "levels/core/game_logic.h"
#include "levels/core/level_manager.h"
#include "levels/locators/garage.h"
#include "levels/locators/lumber_mill.h"
#include "play/player/player.h"
#include "progress/achievements_manager.h"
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

class Flood : public Testing::Player {
protected:
    static TrucksManager& Trucks() { return *TrucksManager::Instance(); }
    static LevelConfiguration& Level() { return LevelManager::Instance()->Configuration(); }
    static std::string ModelOf(const Truck& truck) { return Trucks().GetTruckData(truck)->Name(); }
    static Vec3 Ground(float x, float z, float lift = 0.0f) {
        return {x, GameTerrain::TerrainWorld::Instance()->GetHeightInterpolated({x, z}) + lift, z};
    }
};

/// The start, the worst of the causeway, the drowned village, the ford and the night, as a player sees them.
TEST_F(Flood, ShotsOfTheFlood) {
    Launch("level_flood");
    RunSeconds(2.0);
    ShotFrom("flood-start", Ground(-190, -212, 3), Ground(-213, -225, 1));
    ShotFrom("flood-depot", Ground(-180, -200, 14), Ground(-225, -230, 0));
    ShotFrom("flood-causeway", Ground(-70, -95, 4), Ground(-30, -70, 0));
    ShotFrom("flood-village", Ground(70, -136, 5), Ground(50, -100, 0));
    ShotFrom("flood-pumps", Ground(120, -140, 7), Ground(150, -102, 3));
    ShotFrom("flood-water", Ground(-151, 20, 4), Ground(0, 0, 0));
    ShotFrom("flood-ford", Ground(-40, 236, 4), Ground(-14, 246, 0));
    ShotFrom("flood-north-mill", Ground(-100, 185, 9), Ground(-120, 205, 3));
    ShotFrom("flood-east-mill", Ground(240, -70, 8), Ground(255, -40, 3));
    ShotFrom("flood-farm-log-station", Ground(100, 220, 6), Ground(120, 232, 2));
    DayTime::DayTimeManager::Instance()->SetDayTime(23.0f);
    RunSeconds(1.0);
    ShotFrom("flood-night", Ground(-190, -212, 3), Ground(-213, -225, 1));
}

}  // namespace
}  // namespace Korvane::Level
