/*
 * Plays the trucks' engine and reversing sounds into an audio loopback and checks them both by
 * what the mixed samples contain and by the state of the named sources. The Sounds fixture opens
 * the loopback before it builds the yard; its Listen steps the game, gathers each frame's mix and
 * reduces the samples to the figures in Heard. The parameterised test compares those figures
 * between silence, idle and throttle, while the other tests read the sources through Source. Each
 * check on a source comes after frames have run, so that the sounds have had time to follow the
 * truck.
 */
#include "engine/audio/audio.h"
#include "trucks/effects/truck_sound.h"
#include "trucks/truck_test.h"

namespace Korvane::Physics::Trucks {
namespace {

/// What the loopback heard over some frames.
struct Heard {
    float level = 0.0f;  ///< Root mean square of both channels.
    /// Upward zero crossings a second of the sound below about 100 Hz, the firing of the engine under the knock that
    /// rings in its block at a fixed pitch: higher revs, higher note.
    float crossings = 0.0f;
    float worstJump = 0.0f;  ///< The largest change between two samples; a click is a jump.
};

struct Sounds : TruckTest {
    Sounds() {
        Engine::Audio::OpenLoopback();
        OpenYard();
    }

    static AudioSource& Source(Truck& truck, std::string_view name) {
        return truck.Owner().Find(fmt::format("Sounds/{}", name))->Require<AudioSource>();
    }

    /// Runs the game for that long, mixing each frame's sound as it goes.
    Heard Listen(double seconds) {
        Heard heard;
        std::vector<Vec2> samples;
        for (double elapsed = 0.0; elapsed < seconds; elapsed += frameSeconds) {
            RunFrames();
            const std::vector<Vec2> frame = Engine::Audio::MixLoopback(frameSeconds);
            samples.insert(samples.end(), frame.begin(), frame.end());
        }
        // The rate comes from the samples received, so no device rate is assumed. `seconds` has to
        // be above zero, as it and the sample count are both divisors.
        const float sampleRate = static_cast<float>(samples.size()) / static_cast<float>(seconds);
        // Coefficient of a one-pole low-pass filter with its corner at 100 Hz. At 48000 samples a
        // second, for example, it is 1 - exp(-0.0131), about 0.013, so `low` moves 1.3 % of the
        // way to each new sample.
        const float smoothing = 1.0f - std::exp(-2.0f * glm::pi<float>() * 100.0f / sampleRate);
        float low = 0.0f;
        double sum = 0.0;
        for (size_t index = 1; index < samples.size(); ++index) {
            const Vec2 sample = samples[index];
            // Halving the dot product averages the power of the two channels: a steady (0.1, 0.1)
            // adds 0.01 and ends as a level of 0.1.
            sum += glm::dot(sample, sample) / 2.0;
            // The exchange stores the new filtered value and returns the old one, so a crossing
            // counts once, on the step from below zero to zero or above.
            const float lowBefore = std::exchange(low, low + smoothing * (sample.x - low));
            heard.crossings += lowBefore < 0.0f && low >= 0.0f ? 1.0f : 0.0f;
            heard.worstJump = std::max(heard.worstJump, glm::length(sample - samples[index - 1]));
        }
        heard.level = static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
        heard.crossings /= static_cast<float>(seconds);
        return heard;
    }
};

struct EachEngine : Sounds, testing::WithParamInterface<const char*> {};

TEST_P(EachEngine, CranksThenIdlesAndRisesWithTheRevsWithoutClicks) {
    Truck& truck = Enter(GetParam());
    // Taken before the ignition, as the floor that shows the later levels come from the engine.
    const Heard silence = Listen(0.5);
    Control().OnIgnitionPressed();
    RunFrames(2);
    EXPECT_TRUE(Source(truck, "EngineStart").IsPlaying());
    EXPECT_FALSE(Source(truck, "EngineIdle").IsPlaying()) << "it is still cranking";
    WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
    RunSeconds(5.0);  // The start's bump fades.
    EXPECT_TRUE(Source(truck, "EngineIdle").IsPlaying());
    const Heard idle = Listen(1.0);

    Control().OnHandbrakePressed();
    Control().SetAccelerating(true);
    RunSeconds(3.0);
    const Heard pulling = Listen(1.0);
    EXPECT_TRUE(Source(truck, "EngineHigh").IsPlaying());
    EXPECT_GT(Source(truck, "EngineHigh").Pitch(), 0.9f);

    EXPECT_LT(silence.level, 0.002f);
    EXPECT_GT(idle.level, 0.01f);
    EXPECT_GT(pulling.level, idle.level * 1.2f);
    EXPECT_GT(pulling.crossings, idle.crossings * 1.3f);
    for (const Heard& heard : {idle, pulling}) {
        // The jump is measured across both channels together, so a step of 0.25 in each already
        // counts as 0.354 and fails.
        EXPECT_LT(heard.worstJump, 0.35f) << "a click";
    }

    Control().SetAccelerating(false);
    truck.EnableEngine(false, false);
    RunFrames(2);
    EXPECT_TRUE(Source(truck, "EngineStop").IsPlaying());
    EXPECT_FALSE(Source(truck, "EngineIdle").IsPlaying() || Source(truck, "EngineHigh").IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Sounds, EachEngine, everyTruck);

TEST_F(Sounds, AnInstantStartSkipsTheCrankingAndTheBump) {
    Truck& truck = Enter("zil130");
    truck.EnableEngine(true, true);
    RunFrames(2);
    EXPECT_FALSE(Source(truck, "EngineStart").IsPlaying());
    EXPECT_TRUE(Source(truck, "EngineIdle").IsPlaying());
    EXPECT_NEAR(truck.GetTruckSound()->GetTruckEngineTension(), truck.GetTruckSound()->EngineTension(), 1e-6f);
}

TEST_F(Sounds, ATruckThatTakesNoDamageGrowlsNoNumbers) {
    // Any ratio taken over a capacity of zero would be infinite or not a number, and the checks at
    // the end would catch it in the volume or the pitch.
    Truck& truck = Spawn(R"({"extends": "trucks/uaz469", "position": [0, 0, -200],
                             "Truck": {"damageData": {"damageCapacity": 0}}})")
                       .Require<Truck>();
    Manager().SetActiveTruck(truck);
    RunSeconds(1.0);
    StartUp();
    Control().SetAccelerating(true);
    RunSeconds(3.0);
    const AudioSource& heavy = Source(truck, "EngineHeavy");
    EXPECT_TRUE(std::isfinite(heavy.Volume()) && std::isfinite(heavy.Pitch()));
}

TEST_F(Sounds, ReversingSoundsOnlyInReverse) {
    Truck& truck = Enter("uaz469");
    StartUp();
    Control().SetDecelerating(true);
    WaitUntil("it reverses", [&] { return truck.IsReverseGear() && truck.GetForwardLinVel() < -1.0f; });
    EXPECT_TRUE(Source(truck, "Reverse").IsPlaying());
    EXPECT_GT(Source(truck, "Reverse").Volume(), 0.0f);
    Control().SetDecelerating(false);
    Control().SetAccelerating(true);
    WaitUntil("it goes forward", [&] { return truck.GetGear() == 1; });
    // The wait ends on the gear change itself; one more frame lets the volume follow. The source
    // may go on playing, so silence is checked by volume.
    RunFrames();
    EXPECT_EQ(Source(truck, "Reverse").Volume(), 0.0f);
}

}  // namespace
}  // namespace Korvane::Physics::Trucks
