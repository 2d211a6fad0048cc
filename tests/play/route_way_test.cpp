#include "levels/locators/route_way.h"

#include "interface/hud/hints.h"
#include "play/player/player.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using Korvane::Level::Locator::RouteWay;
using Korvane::Physics::Trucks::TruckControl;
using Korvane::Physics::Trucks::TrucksManager;

class MarkedWay : public Player {};

/// The hill track's way: a truck driven in through its gate and then off across the forest is warned once it is more
/// than 6 m out, and is never let further than 16 m.
TEST_F(MarkedWay, ATruckThatStraysIsWarnedAndPutBack) {
    Launch("game_proving");
    RunSeconds(1.0);
    auto& way = Find<RouteWay>(Search::WithInactive);
    ASSERT_FALSE(way.IsEnabled()) << "the rest of the ground is free";

    // Set the truck down short of the gate at the way's southern end, facing up the track.
    const Vec2 start{-40.0f, -18.0f};
    auto& terrain = *Korvane::GameTerrain::TerrainWorld::Instance();
    auto& truck = *TrucksManager::Instance()->ActiveTruck();
    truck.Owner().SetPosition({start.x, terrain.GetHeight(start) + 0.6f, start.y});
    truck.Owner().SetRotation(FromEuler({0.0f, -5.0f, 0.0f}));
    RunSeconds(1.0);

    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return TruckControl::Instance()->IsEngineStarted(); });
    HoldKey("w");
    RunSeconds(0.3);
    PressKey("space");
    WaitUntil(
        "the truck drives in through the gate", [&] { return way.IsEnabled(); }, 15.0);
    Screenshot("marked-way");
    EXPECT_FALSE(way.IsWarning());

    int hints = 0;
    Korvane::Gui::HintsManager::Instance().OnAddedHint.Add(&way, [&hints](const auto& hint) {
        hints += hint && hint->Data().text.find("marked way") != std::string::npos ? 1 : 0;
    });

    // Off the track to the east, into the trees.
    HoldKey("d");
    float farthest = 0.0f;
    bool warned = false;
    bool everWarned = false;
    int excursions = 0;
    bool sawHint = false;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        RunFrames();
        const Vec3 at = truck.Owner().Position();
        const auto nearest = way.GetNearestRoutePoint({at.x, at.z});
        const float distance = glm::distance(Vec2(at.x, at.z), nearest.nearestPoint);
        farthest = std::max(farthest, distance);
        if (distance > 6.5f && distance < 16.0f && !way.IsWarning()) {
            ADD_FAILURE() << "no warning at " << distance << " m";
            break;
        }
        excursions += !warned && way.IsWarning() ? 1 : 0;
        warned = way.IsWarning();
        everWarned = everWarned || warned;
        sawHint = sawHint || SeesText("Keep to the marked way");
    }
    ReleaseKey("d");
    ReleaseKey("w");
    EXPECT_TRUE(everWarned);
    EXPECT_TRUE(sawHint) << "the hint tells why";
    EXPECT_GE(excursions, 1);
    EXPECT_EQ(hints, excursions) << "once for each excursion, not every frame";
    EXPECT_GT(farthest, 12.0f) << "the truck did stray";
    EXPECT_LT(farthest, 17.0f) << "put back before it gets far";
    const Vec3 kept = way.PrevTruckPosition();
    const auto back = way.GetNearestRoutePoint({kept.x, kept.z});
    EXPECT_LE(glm::distance(Vec2(kept.x, kept.z), back.nearestPoint), 16.0f);
}

}  // namespace
}  // namespace Testing
