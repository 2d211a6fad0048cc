// The maps' locked trucks wait to be found. A spot's trigger answers to any body but its own truck's, so two spots set
// so close that each truck stands in the other's trigger give both trucks away at the start. The ground and the
// scenery have no bodies, and a trigger never meets them.
#include <algorithm>

#include "levels/core/level_manager.h"
#include "levels/locators/random_truck.h"
#include "play/player/player.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Level {
namespace {

using Physics::Trucks::Truck;
using Physics::Trucks::TrucksManager;

class LockedTrucks : public Testing::Player, public testing::WithParamInterface<const char*> {};

// A new casual game has the level's own locked trucks, one on each of their spots, and four random ones.
TEST_P(LockedTrucks, ANewGamesLockedTrucksStayLockedWhileNothingComesNearThem) {
    Launch(GetParam());
    const auto own =
        Locator::LocatorsOf<Locator::LockedTruck>(LevelManager::Instance()->Locators(), Locator::Type::LockedTruck);
    ASSERT_FALSE(own.empty());
    RunSeconds(2.0);
    // Moving the driven truck far off wakes the world's bodies and sorts its pairs anew.
    Truck& driven = *TrucksManager::Instance()->ActiveTruck();
    Physics::Trucks::TruckTools::MoveTruck(driven, driven.Owner().Position() + Engine::Vec3(100, 5, 0),
                                           driven.Owner().Rotation(), true, false);
    RunSeconds(3.0);
    for (const Locator::LockedTruck* spot : own) {
        EXPECT_TRUE(spot->Owner().IsActiveSelf() && spot->AssosiatedTruck())
            << spot->Owner().Path() << " has given its truck away";
    }
    const auto locked = std::ranges::count_if(TrucksManager::Instance()->Trucks(),
                                              [](const auto& truck) { return truck && truck->Locked(); });
    EXPECT_EQ(locked, static_cast<std::ptrdiff_t>(own.size()) + 4);
}

INSTANTIATE_TEST_SUITE_P(, LockedTrucks, testing::Values("level_plains", "level_hill", "level_river"));

}  // namespace
}  // namespace Korvane::Level
