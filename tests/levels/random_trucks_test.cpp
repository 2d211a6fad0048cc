// The places of locked trucks: which truck a spot takes, and the winch that unlocks it from close by.
#include <set>

#include "framework/tools/extensions/vector_extentions.h"
#include "levels/locators/random_truck.h"
#include "play/player/player.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Level {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Locator::RandomTruck;
using Physics::Trucks::Truck;
using Physics::Trucks::TrucksManager;
using Physics::Trucks::WinchManager;

/// On the depot's yard of the plains, east of the trucks that the level starts with.
constexpr Vec2 yard{-138.0f, -152.0f};

// Checks the spots that hold locked trucks on the plains: a spot takes a locked truck standing
// close to it, switches its own object off when it finds none, and gives the truck free when it is
// unlocked or winched from near by. The tests put a truck down with Place first and then make the
// spot with SpotAt, because the spot must find the truck already standing there. The level and its
// trucks manager are shared by all cases of one test, so a case has to clear away its truck before
// the next one begins.
class LockedTrucks : public Testing::Player {
protected:
    LockedTrucks() { Launch("level_plains"); }

    static Vec3 OnGround(Vec2 place, float lift) {
        return XAY(place, GameTerrain::TerrainWorld::Instance()->GetHeightInterpolated(place) + lift);
    }
    // The lift of 0.3 lets the truck drop onto its wheels instead of starting inside the ground.
    // The reference holds until the truck's owner is destroyed.
    static Truck& Place(std::string_view model, Vec2 place, bool isLocked) {
        Truck& truck = *TrucksManager::Instance()->Instantiate(model, OnGround(place, 0.3f), Engine::Quat());
        truck.SetLocked(isLocked);
        return truck;
    }
    /// A spot of the game's own template, after its first frame.
    RandomTruck& SpotAt(Vec2 place) {
        Engine::Object& spot =
            Spawn(R"({"extends": "levels/stations/random_truck"})", {.position = OnGround(place, 0)});
        RunFrames();
        return *spot.Get<RandomTruck>();
    }
};

TEST_F(LockedTrucks, ASpotTakesTheFirstLockedTruckLessThanAMetreAwayAndOtherwiseSwitchesOff) {
    struct Case {
        Vec2 offset;
        bool isLocked;
        bool isTaken;
    };
    // Straight distance counts, not each axis: 0.6 and 0.7 give the root of 0.85, about 0.92,
    // which is near enough. The limit itself is outside, as 0.999 is taken and 1.0 is not. The
    // last truck is the nearest but is not locked, so it is passed over.
    const Case cases[] = {{{0.6f, 0.7f}, true, true},
                          {{0.0f, 0.999f}, true, true},
                          {{0.0f, 1.0f}, true, false},
                          {{0.0f, 0.2f}, false, false}};
    for (const Case& test : cases) {
        Truck& truck = Place("uaz469", yard, test.isLocked);
        const RandomTruck& spot = SpotAt(yard + test.offset);
        EXPECT_EQ(spot.AssosiatedTruck(), test.isTaken ? &truck : nullptr) << test.offset.y;
        EXPECT_EQ(spot.Owner().IsActiveSelf(), test.isTaken) << test.offset.y;
        spot.Owner().Destroy();
        truck.Owner().Destroy();
        // Lets the destroyed truck and spot go before the next case, which uses the same place and
        // could otherwise find the old truck.
        RunFrames();
    }

    // Of two locked trucks on one spot, the one that the trucks manager has first is unlocked. Asked before a step
    // runs, since the two trucks overlap and would unlock it by touching its trigger.
    Truck& first = Place("kraz255", yard, true);
    // Half a metre off is also within reach, so both trucks qualify and only their order decides.
    Truck& second = Place("uaz469", yard + Vec2(0.5f, 0.0f), true);
    Engine::Object& spot = Spawn(R"({"extends": "levels/stations/random_truck"})", {.position = OnGround(yard, 0)});
    spot.Require<RandomTruck>().Unlock();
    EXPECT_FALSE(first.Locked());
    EXPECT_TRUE(second.Locked());
    EXPECT_FALSE(spot.IsActiveSelf());
}

TEST_F(LockedTrucks, ASpotDrawsEveryEntryOfAPoolAndAnEmptyPoolOrSetGivesNothing) {
    Engine::Object& object = Spawn(R"({"extends": "levels/stations/random_truck", "RandomTruck": {
        "type0": [{"name": "uaz469", "addonsTypes": [{"names": ["fuel_tank"]}, {"names": ["repair_kit", ""]}]},
                  {"name": "zil130"}],
        "type1": [{"name": "kraz255"}]}})");
    const RandomTruck& spot = object.Require<RandomTruck>();
    std::set<std::string> models;
    std::set<std::vector<std::string>> sets;
    // If the draws are even, a given add-on set turns up in one draw of four, so the chance of
    // missing it 200 times is about 1 in 10^25.
    for (int draw = 0; draw < 200; ++draw) {
        const RandomTruck::RandomTruckType& kind = spot.RandomType0();
        models.insert(kind.Name());
        if (kind.Name() == "uaz469") {
            sets.insert(kind.RandomAddons().Names());
        }
    }
    EXPECT_EQ(models, (std::set<std::string>{"uaz469", "zil130"}));
    EXPECT_EQ(sets, (std::set<std::vector<std::string>>{{"fuel_tank"}, {"repair_kit", ""}}));
    EXPECT_EQ(spot.RandomType1().Name(), "kraz255");
    EXPECT_TRUE(spot.RandomType1().RandomAddons().Names().empty()) << "a kind without add-on sets";
    EXPECT_EQ(spot.RandomType2().Name(), "") << "an empty pool";
}

TEST_F(LockedTrucks, WinchingTheLockedTruckUnlocksItOnlyFromWithinThirtyMetres) {
    Truck& driven = *TrucksManager::Instance()->ActiveTruck();
    // The truck settles first, so that the distances are measured from where it really stands.
    RunSeconds(1.0);
    const Vec2 from = XZ(driven.Owner().Position());
    for (const float metres : {29.0f, 31.0f}) {
        Truck& locked = Place("uaz469", from + Vec2(metres, 0.0f), true);
        const RandomTruck& spot = SpotAt(XZ(locked.Owner().Position()));
        ASSERT_EQ(spot.AssosiatedTruck(), &locked);
        // Time for the physics to report contacts: the locked truck stands in the spot's trigger
        // itself and must not count as the one that comes to unlock it.
        RunSeconds(0.5);
        ASSERT_TRUE(locked.Locked()) << "the truck's own colliders in the trigger";

        WinchManager& winch = *WinchManager::Instance();
        // The pair must be set before CreateWinch, which takes no arguments and joins these two
        // sockets.
        winch.SocketsPair() = {driven.TruckWinchSockets().front(), locked.TruckWinchSockets().front()};
        winch.CreateWinch();
        // At 29 the truck is unlocked and the spot goes off with it; at 31 the winch still
        // attaches but both stay as they were.
        EXPECT_EQ(locked.Locked(), metres > 30.0f) << metres;
        EXPECT_EQ(spot.Owner().IsActiveSelf(), locked.Locked()) << metres;
        // The winch goes before the truck, since it is tied to one of that truck's sockets.
        winch.RemoveWinch();
        locked.Owner().Destroy();
        RunFrames();
    }
}

}  // namespace
}  // namespace Korvane::Level
