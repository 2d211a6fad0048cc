// What stops a truck on the proving ground, driven with the keys: a crash, deep water, a rollover, an empty tank and
// a wrecked engine, each with its notice, and a repair that gives back the engine's full power.
#include "framework/tools/extensions/vector_extentions.h"
#include "play/player/player.h"
#include "terrain/environment/particles_emitter_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Physics::Trucks {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Types = SFX::ParticlesEmitterManager::ParticlesTypes;

/// Each truck, at each frame rate.
class Mishap : public Testing::Player, public testing::WithParamInterface<std::tuple<const char*, int>> {
protected:
    Mishap() {
        frameSeconds = 1.0 / std::get<1>(GetParam());
        Launch("game_proving");
        TrucksManager::Instance()->DestroyAllTrucks();  // The yard to itself.
    }

    /// Puts the truck there, makes it the player's, and starts it with the keys.
    Truck& StartAt(std::string_view model, Vec2 place, float heading) {
        const Engine::Ref<Truck> truck = TrucksManager::Instance()->Instantiate(
            model, XAY(place, GameTerrain::TerrainWorld::Instance()->GetHeight(place) + 0.1f),
            Engine::FromEuler({0.0f, heading, 0.0f}));
        TrucksManager::Instance()->SetActiveTruck(truck);
        RunSeconds(1.0);
        PressKey("e");
        WaitUntil("the engine runs", [] { return TruckControl::Instance()->IsEngineStarted(); });
        PressKey("space");
        return *truck;
    }

    /// Holds W until the engine stops, and lets go.
    void DriveUntilTheEngineStops(const Truck& truck, double limitSeconds) {
        HoldKey("w");
        WaitUntil(
            "the engine stops", [&] { return !truck.IsEngineIgnited(); }, limitSeconds);
        ReleaseKey("w");
    }

    /// Presses E once the ignition shows again.
    void StartAgain() {
        WaitUntil(
            "the ignition shows", [] { return CanTap("IgnitionBtn"); }, 1.0);
        PressKey("e");
    }

    /// Seconds that W takes to bring it to `speed` from rest, on the asphalt of the yard.
    double SecondsToReach(Truck& truck, float speed) {
        TruckTools::MoveTruck(truck, XAY(yard, GameTerrain::TerrainWorld::Instance()->GetHeight(yard) + 0.1f),
                              Engine::FromEuler({0.0f, 0.0f, 0.0f}), false, false);
        RunSeconds(2.0);
        HoldKey("w");
        double seconds = 0.0;
        float grey = 0.0f;
        int smoky = 0;
        while (truck.GetForwardLinVel() < speed && seconds < 30.0) {
            RunFrames();
            seconds += frameSeconds;
            if (const std::optional<float> puffs = ExhaustGrey()) {
                grey += *puffs;
                ++smoky;
            }
        }
        exhaustGrey = smoky > 0 ? grey / static_cast<float>(smoky) : 1.0f;
        ReleaseKey("w");
        HoldKey("s", 3.0);
        return seconds;
    }

    static const char* Model() { return std::get<0>(GetParam()); }
    static int Flying(Types type) { return SFX::ParticlesEmitterManager::Instance()->Emitter(type)->ParticleCount(); }

    /// The mean brightness of the exhaust's puffs in the air, 0 being black.
    static std::optional<float> ExhaustGrey() {
        const auto puffs =
            SFX::ParticlesEmitterManager::Instance()->Emitter(Types::ExhaustSmall)->Emitter().Particles();
        float sum = 0.0f;
        for (const Engine::Particle& puff : puffs) {
            sum += puff.startColor.r;
        }
        return puffs.empty() ? std::nullopt : std::optional(sum / static_cast<float>(puffs.size()));
    }

    static constexpr Vec2 yard{-66.0f, -72.0f};
    float exhaustGrey = 1.0f;  ///< The mean brightness of the exhaust in the last `SecondsToReach`; 1 with none.
};

TEST_P(Mishap, DrivingIntoAWallStallsTheEngine) {
    constexpr Vec2 wall{-66.0f, -14.0f};
    Spawn(R"({"BoxCollider": {"size": [12, 6, 1]}})",
          {.position = XAY(wall, GameTerrain::TerrainWorld::Instance()->GetHeight(wall) + 1.0f)});
    Truck& truck = StartAt(Model(), {-66.0f, -62.0f}, 0.0f);
    DriveUntilTheEngineStops(truck, 30.0);
    EXPECT_GT(truck.DamageData().Value(), 0);
    EXPECT_THAT(truck.Owner().Position().z, testing::AllOf(testing::Gt(wall.y - 8.0f), testing::Lt(wall.y)))
        << "it stopped at the wall";
    EXPECT_TRUE(SeesText("The engine stalled"));
}

TEST_P(Mishap, DeepWaterWarnsAndThenDrownsTheEngine) {
    // The western shore of the pond beside the ford, heading into it.
    Truck& truck = StartAt(Model(), {64.0f, -50.0f}, 90.0f);
    bool isWarned = false;
    HoldKey("w");
    WaitUntil(
        "the engine stops",
        [&] {
            isWarned |= SeesText("Deep water ahead") || SeesText("Water in the engine!");
            return !truck.IsEngineIgnited();
        },
        40.0);
    ReleaseKey("w");
    EXPECT_TRUE(isWarned);
    EXPECT_TRUE(SeesText("The engine stalled"));
    EXPECT_GT(truck.DamageData().Value(), 0);
    Screenshot("mishap_drowned");
}

TEST_P(Mishap, ATruckTippedOnItsSideStallsAndWillNotStart) {
    Truck& truck = StartAt(Model(), {-66.0f, -62.0f}, 0.0f);
    // As a hard knock would leave it.
    TruckTools::MoveTruck(truck, truck.Owner().Position() + Vec3(0.0f, 1.0f, 0.0f),
                          Engine::FromEuler({0.0f, 0.0f, 90.0f}), false, false);
    WaitUntil(
        "the engine stops", [&] { return !truck.IsEngineIgnited(); }, 2.0);
    EXPECT_TRUE(truck.DamageData().Rollover());
    EXPECT_TRUE(SeesText("The engine stalled"));
    StartAgain();
    RunSeconds(0.5);
    EXPECT_FALSE(truck.IsEngineIgnited());
}

TEST_P(Mishap, AnEmptyTankStopsTheEngineWithANotice) {
    Truck& truck = StartAt(Model(), {-66.0f, -62.0f}, 0.0f);
    truck.Fuel().SetCurrent(0.01f);  // The last drop.
    DriveUntilTheEngineStops(truck, 60.0);
    EXPECT_TRUE(truck.Fuel().IsEmpty());
    EXPECT_TRUE(SeesText("Out of fuel"));
    EXPECT_EQ(truck.DamageData().Value(), 0);
}

TEST_P(Mishap, AWreckedEngineSmokesAndPullsWeaklyUntilItIsRepaired) {
    Truck& truck = StartAt(Model(), yard, 0.0f);
    const double whole = SecondsToReach(truck, 6.0f);
    EXPECT_GT(exhaustGrey, 0.09f) << "a sound engine's smoke is grey, if dark while it is cold";

    truck.DamageData().SetValue(truck.DamageData().Capacity() * 85 / 100);
    const double damaged = SecondsToReach(truck, 6.0f);
    EXPECT_GT(damaged, whole * 1.2) << "at 85 % damage it pulls weakly";
    EXPECT_LT(exhaustGrey, 0.01f) << "and its smoke is black";
    HoldKey("w");
    int steam = 0;
    for (int frame = 0; frame * frameSeconds < 2.0; ++frame) {
        RunFrames();
        steam = std::max(steam, Flying(Types::Steam));
    }
    EXPECT_GT(steam, 0) << "the engine steams";
    ReleaseKey("w");

    truck.DamageData().SetEmpty();  // As the garage repairs it, without a word.
    RunSeconds(4.0);
    EXPECT_NEAR(SecondsToReach(truck, 6.0f), whole, whole * 0.1);
    EXPECT_GT(exhaustGrey, 0.09f) << "the smoke is grey again";
    EXPECT_EQ(Flying(Types::Steam), 0) << "the steam clears";

    truck.DamageData().SetValue(truck.DamageData().Capacity());
    RunFrames(2);
    EXPECT_FALSE(truck.IsEngineIgnited()) << "a wreck stops at once";
    StartAgain();
    RunSeconds(0.5);
    EXPECT_FALSE(truck.IsEngineIgnited());
    EXPECT_TRUE(SeesText("The engine is wrecked")) << "and says why when it is started";
}

INSTANTIATE_TEST_SUITE_P(Trucks, Mishap, Testing::EveryTruckAtEveryFrameRate(), Testing::NameOfTruckAndFrameRate);

}  // namespace
}  // namespace Korvane::Physics::Trucks
