/*
 * Feeds made-up frame lengths to a StepSnapper and checks the outcome, once as steps counted by a
 * Clock and once as total time against the real duration.
 */
#include "engine/platform/window/frame_pacer.h"

#include "engine/math/random.h"
#include "support/engine_test.h"

using namespace Engine;

TEST(StepSnapper, WobblingFramesEachGetTheSameNumberOfSteps) {
    for (const auto& [rate, steps] : {std::pair(60.0, 1), {59.94, 1}, {30.0, 2}, {20.0, 3}}) {
        StepSnapper snapper;
        Clock clock;
        RandomStream random(1);
        double lateness = 0.0;
        for (int frame = 0; frame < 5000; ++frame) {
            const double before = std::exchange(lateness, random.Range(0.0f, 0.003f));
            // Each frame adds its own lateness and takes back the previous one, so the wobble
            // never adds up to more than 3 ms.
            clock.BeginFrame(snapper.Snap(1.0 / rate + lateness - before));
            int count = 0;
            while (clock.NextStep()) {
                ++count;
            }
            ASSERT_EQ(count, steps) << "frame " << frame << " at " << rate;
        }
    }
}

TEST(StepSnapper, OtherRatesKeepUpWithTheRealClock) {
    for (const double rate : {144.0, 75.0, 55.0, 50.0, 40.0, 27.0, 11.0}) {
        StepSnapper snapper;
        double seconds = 0.0;
        for (int frame = 0; frame < 1000; ++frame) {
            seconds += snapper.Snap(1.0 / rate);
        }
        // At 144 frames a second, 1000 frames last 6.94 s, so the sum may be off by about 0.21 s.
        EXPECT_NEAR(seconds * rate / 1000.0, 1.0, 0.03) << rate;
    }
}
