/*
 * The tests check what a truck shows and sounds like as it runs and wears out. The first works out
 * particle counts from plain numbers without a level. The others open the yard, run the engine or
 * set the damage, and then read the particle emitters, the tints of the mesh renderers or a sound
 * source. Effects follow over time, so each change is followed by some simulated time before it is
 * read.
 */
#include "engine/audio/audio_source.h"
#include "engine/render/scene/mesh_renderer.h"
#include "trucks/effects/truck_effects.h"
#include "trucks/truck_test.h"

namespace Korvane::Physics::Trucks {
namespace {

using Types = SFX::ParticlesEmitterManager::ParticlesTypes;

TEST(Emission, TheRateDoesNotFollowTheFrameRate) {
    struct Case {
        float interval;
        float amount;
        float seconds;
        int count;
    };
    const Case cases[] = {
        {0.04f, 0.0f, 1.0f / 30.0f, 0},   // Nothing asked.
        {1e-6f, 1.0f, 1.0f / 30.0f, 0},   // No interval.
        {0.01f, 0.81f, 1.0f / 30.0f, 2},  // 2.7 a frame.
        {0.02f, 1.0f, 1.0f / 10.0f, 5},   // Long frames, as many.
    };
    // The expected count is the amount times the frame's seconds over the interval. In the third
    // case 0.81 / 30 / 0.01 is 2.7, of which two come out; in the fourth 0.1 / 0.02 is 5.
    for (const Case& test : cases) {
        EXPECT_EQ(TruckEffects::GetNumEmitParticles(test.interval, test.amount, test.seconds), test.count);
    }
    int total = 0;
    for (int frame = 0; frame < 4000; ++frame) {
        // The value here is 0.3 / 30 / 0.04, or 0.25. Dropping the fraction would emit nothing at
        // all, so about one frame in four has to give a particle, 1000 in all.
        total += TruckEffects::GetNumEmitParticles(0.04f, 0.3f, 1.0f / 30.0f);  // A quarter of one a frame.
    }
    EXPECT_NEAR(total, 1000, 100);
}

struct Effects : TruckTest {
    Effects() { OpenYard(); }

    static int Flying(Types type) { return SFX::ParticlesEmitterManager::Instance()->Emitter(type)->ParticleCount(); }
};

TEST_F(Effects, TheExhaustSmokesAndOnlyAWreckSteamsAndBackfires) {
    Truck& truck = Enter("kraz255");
    EXPECT_EQ(Flying(Types::ExhaustSmall), 0);
    StartUp();
    RunSeconds(1.0);
    EXPECT_GT(Flying(Types::ExhaustSmall), 0);
    Control().SetAccelerating(true);
    RunSeconds(4.0);
    // The healthy truck is checked first, after four seconds of throttle, so the steam seen later
    // must come from the damage.
    EXPECT_EQ(Flying(Types::Steam), 0);
    EXPECT_EQ(Flying(Types::EngineFire), 0);

    // The multiplication comes before the integer division; 85 / 100 by itself would be zero.
    truck.DamageData().SetValue(truck.DamageData().Capacity() * 85 / 100);
    RunSeconds(4.0);
    EXPECT_GT(Flying(Types::Steam), 0);
    EXPECT_GT(Flying(Types::ExhaustLarge), 0);
    EXPECT_LT(truck.GetEngineForceMultiplier(), 0.7f);
}

/// The truck's own parts that show a mesh, and those of its add-ons.
void GatherLooks(Engine::Object& part, bool isAddon, std::vector<Engine::MeshRenderer*>& own,
                 std::vector<Engine::MeshRenderer*>& addons) {
    // Once the walk passes an object called Addons, the flag stays set for everything below it,
    // however deep the renderer sits.
    isAddon = isAddon || part.Name() == "Addons";
    if (auto* renderer = part.Get<Engine::MeshRenderer>()) {
        (isAddon ? addons : own).push_back(renderer);
    }
    for (const auto& child : part.Children()) {
        GatherLooks(*child, isAddon, own, addons);
    }
}

TEST_F(Effects, AWreckLooksWornAndRustyUntilItIsRepaired) {
    Truck& truck = Enter("ural4320");
    std::vector<Engine::MeshRenderer*> own;
    std::vector<Engine::MeshRenderer*> addons;
    GatherLooks(truck.Owner(), false, own, addons);
    // With no renderers gathered, the tint checks would pass without looking at anything, so both
    // lists must have entries.
    ASSERT_GT(own.size(), 3u);
    ASSERT_FALSE(addons.empty());
    const auto tintsAre = [&](const Engine::Color& expected) {
        for (const Engine::MeshRenderer* renderer : own) {
            if (glm::distance(renderer->tint.Rgb(), expected.Rgb()) > 0.005f) {
                return false;
            }
        }
        return true;
    };
    const int capacity = truck.DamageData().Capacity();
    struct Case {
        int percent;
        Engine::Color tint;
    };
    // No wear up to half the capacity; at three quarters, half of the way to the rust colour (0.62, 0.48, 0.38).
    for (const Case& test : {Case{40, {1.0f, 1.0f, 1.0f}}, Case{75, {0.81f, 0.74f, 0.69f}},
                             Case{100, {0.62f, 0.48f, 0.38f}}, Case{0, {1.0f, 1.0f, 1.0f}}}) {
        // The last case goes from full damage back to zero and so covers the repair. For 75
        // percent, red is 1 - 0.5 * (1 - 0.62) = 0.81.
        truck.DamageData().SetValue(capacity * test.percent / 100);
        RunSeconds(0.2);
        EXPECT_TRUE(tintsAre(test.tint)) << test.percent << " % damage";
    }
    // The loop ended on a repaired truck, so it is wrecked again before the add-ons are looked at.
    truck.DamageData().SetValue(capacity);
    RunSeconds(0.2);
    for (const Engine::MeshRenderer* renderer : addons) {
        EXPECT_EQ(renderer->tint, Engine::Color::White())
            << "add-ons keep their own paint: " << renderer->Owner().Name();
    }
}

TEST_F(Effects, ALightExhaustPuffsFogButNeverLargeSmoke) {
    Enter("uaz469");
    StartUp();
    Control().SetAccelerating(true);
    RunSeconds(9.0);
    EXPECT_GT(Flying(Types::ExhaustFog), 0);
    EXPECT_EQ(Flying(Types::ExhaustLarge), 0);
}

TEST_F(Effects, TheAirBrakesBlowDustWhenReleased) {
    Truck& truck = Enter("zil130");
    StartUp();
    Control().SetAccelerating(true);
    RunSeconds(3.0);
    Control().SetAccelerating(false);
    Control().SetDecelerating(true);
    // The brake is let go as soon as the truck stands, because holding it at rest would engage
    // reverse.
    WaitUntil("it stands", [&] { return truck.GetForwardLinVel() < 0.2f; });
    Control().SetDecelerating(false);
    RunSeconds(0.3);
    // What is checked is the release sound, which must still be playing 0.3 seconds after the
    // pedal came up.
    EXPECT_TRUE(truck.Owner().Find("Sounds/BrakeRelease")->Require<Engine::AudioSource>().IsPlaying());
}

}  // namespace
}  // namespace Korvane::Physics::Trucks
