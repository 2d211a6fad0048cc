/*
 * Bakes sound recipes to a wave file, loads it as the engine does and measures the samples. Pitch
 * and loudness are read by correlating with a single frequency, loop seams by comparing how
 * sharply the wave bends, and clipping by the extremes.
 */
#include "bake/sound/sound.h"

#include <complex>

#include "bake/bake_test.h"
#include "engine/audio/audio_clip.h"

namespace Bake {
namespace {

class Sounds : public BakeTest {
protected:
    std::shared_ptr<AudioClip> Baked(std::string_view recipe) {
        EXPECT_EQ(BakeOne({"sound", BakeSound}, recipe), "");
        Content::AddFolder(setup.data);
        return AudioClip::Load("test.wav");
    }
};

/// The amplitude at one frequency, as a share of full scale, over a stretch of seconds.
float LevelAt(const AudioClip& clip, float hertz, float from, float to) {
    const auto rate = static_cast<float>(clip.SampleRate());
    std::complex<float> sum;
    for (auto index = static_cast<size_t>(from * rate); index < static_cast<size_t>(to * rate); ++index) {
        // A sine of amplitude A sums to about A / 2 per sample against a turning unit vector of
        // its own frequency, hence the doubling below. Other pitches cancel over many cycles: 0.3
        // seconds at 400 Hz holds 120. The stretch must lie within the clip, as the index is not
        // checked.
        sum +=
            std::polar(1.0f, 2.0f * pi * hertz * static_cast<float>(index) / rate) * (clip.Samples()[index] / 32768.0f);
    }
    return 2.0f * std::abs(sum) / ((to - from) * rate);
}

TEST_F(Sounds, NotesComeAtTheirTimesPitchesAndLoudness) {
    const char* recipe = R"({"seconds": 1, "loudness": -20,
                             "layers": [{"tone": {"frequency": 400}, "seconds": 0.5, "notes": [[0, 0], [0.5, 12]]}]})";
    const auto clip = Baked(recipe);
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
    // At -20 dB the effective level is 0.1, and a sine's peak is the square root of 2 times that,
    // 0.141. The second note is 12 semitones up, so 400 Hz becomes 800. The stretches keep clear
    // of where notes start and end.
    EXPECT_NEAR(LevelAt(*clip, 400.0f, 0.1f, 0.4f), 0.141f, 0.003f);
    EXPECT_NEAR(LevelAt(*clip, 400.0f, 0.6f, 0.9f), 0.0f, 0.003f);
    EXPECT_NEAR(LevelAt(*clip, 800.0f, 0.6f, 0.9f), 0.141f, 0.003f);
    EXPECT_EQ(clip->Samples().front(), 0);
    EXPECT_EQ(clip->Samples().back(), 0);
}

TEST_F(Sounds, LoopsBendNoMoreAtTheirSeamThanAnywhereElse) {
    // None of these voices fits the loop by itself: 123.4 Hz makes 86.38 cycles in 0.7 seconds,
    // and the last layer runs from 0.55 to 0.85, so its tail has to wrap round to the start.
    for (
        const char* voice : {
            R"("tone": {"frequency": 123.4, "vibrato": [3.3, 0.1]}, "flutter": [5, 0.5])",
            R"("noise": "Brown", "filters": [{"lowPass": 200}, {"lowPass": 200}], "reverb": 0.5)",
            R"("pulses": {"rate": 31, "pattern": [1, 0.5, 0.8], "jitter": 0.3}, "modes": [[90, 0.05, 1]])",
            R"("layers": [{"tone": {"frequency": 99}, "seconds": 0.3, "start": 0.55, "envelope": [[0, 0], [0.1, 1]]}])",
        }) {
        // The samples are copied, since the clip's pointer is a temporary that ends with this
        // statement.
        const std::vector samples = Baked(fmt::format(R"({{"seconds": 0.7, "loop": true, {}}})", voice))->Samples();
        const size_t count = samples.size();
        const auto bendAt = [&](size_t at) {
            // The second difference, with neighbours taken round the seam. Adding count before
            // subtracting keeps the unsigned index from wrapping below zero.
            return std::abs(samples[(at + count - 1) % count] - 2 * samples[at] + samples[(at + 1) % count]);
        };
        int sharpest = 0;
        for (size_t at = 1; at + 1 < count; ++at) {
            sharpest = std::max(sharpest, bendAt(at));
        }
        // The two samples at the seam were left out of the search above; the 2 allows for
        // rounding.
        EXPECT_LE(std::max(bendAt(0), bendAt(count - 1)), sharpest + 2) << voice;
    }
}

TEST_F(Sounds, NothingClipsHoweverLoudItIsAskedToBe) {
    const auto [low, high] =
        std::ranges::minmax(Baked(R"({"seconds": 0.2, "noise": "White", "loudness": 6})")->Samples());
    // Held below full scale, yet still close to it.
    EXPECT_THAT(high, testing::AllOf(testing::Gt(25000), testing::Lt(30000)));
    EXPECT_GT(low, -30000);
}

}  // namespace
}  // namespace Bake
