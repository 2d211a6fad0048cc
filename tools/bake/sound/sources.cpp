/*
 * Makes the raw samples of tones, noises and pulses, each as long as the take. Tones and pulses
 * share CountCycles, which adds up a changing frequency into a running count of cycles and, for a
 * loop, stretches it to end on a whole number. Noise needs no pitch and is made to join up by
 * running its filter round the take twice. Random numbers come from seeds alone, so a recipe gives
 * the same samples again.
 */
#include <numbers>

#include "bake/core/noise.h"
#include "bake/sound/signal.h"
#include "engine/math/random.h"

namespace Bake {
namespace {

constexpr double fullTurn = 2.0 * std::numbers::pi;

/// The cycles done before each sample, and after the last. A loop is retuned to hold a whole number of `period`s.
std::vector<double> CountCycles(const Curve& hertz, Vec2 vibrato, size_t period, const Take& take) {
    const double seconds = take.Time(take.length);
    // A loop must end where its vibrato began: 5.3 Hz over 2 s is 10.6 wobbles, rounded to 11.
    const double wobbles = take.loops ? std::round(vibrato.x * seconds) : vibrato.x * seconds;
    std::vector<double> cycles(take.length + 1);
    for (size_t index = 0; index < take.length; ++index) {
        const double wobble = 1.0 + vibrato.y * std::sin(fullTurn * wobbles * take.Time(index) / seconds);
        // A rate below 0 would make the counts fall, and the pulses' binary search needs them in
        // ascending order.
        const double rate = std::max(hertz.Evaluate(take.Time(index)) * take.pitch * wobble, 0.0);
        cycles[index + 1] = cycles[index] + rate / take.sampleRate;
    }
    if (const double periods = cycles.back() / static_cast<double>(period); take.loops && periods > 0.0) {
        for (double& count : cycles) {
            // With a period of 3, 100 cycles are 33.3 periods and shrink to 33, or 99 cycles. The
            // max gives a very slow source one period instead of none.
            count *= std::max(std::round(periods), 1.0) / periods;
        }
    }
    return cycles;
}

std::vector<float> HarmonicsOf(Tone::Wave wave) {
    std::vector<float> harmonics(wave == Tone::Wave::Sine ? 1 : 48);
    // A saw has every harmonic, the others only the odd ones. A triangle's run 1, -1/9, 1/25.
    for (size_t index = 0; index < harmonics.size(); index += wave == Tone::Wave::Saw ? 1 : 2) {
        const float falloff = 1.0f / static_cast<float>(index + 1);
        harmonics[index] = wave == Tone::Wave::Triangle ? Square(falloff) * (index % 4 == 0 ? 1.0f : -1.0f) : falloff;
    }
    return harmonics;
}

}  // namespace

Samples Generate(const Tone& tone, const Take& take) {
    const std::vector<float> harmonics = tone.harmonics.empty() ? HarmonicsOf(tone.wave) : tone.harmonics;
    const std::vector<double> cycles = CountCycles(tone.frequency, tone.vibrato, 1, take);
    Samples samples(take.length);
    for (size_t index = 0; index < take.length; ++index) {
        // Summing sines only below half the sample rate keeps a bright wave from aliasing.
        const double highest = 0.48 / std::max(cycles[index + 1] - cycles[index], 1e-9);
        const double twiceCosine = 2.0 * std::cos(fullTurn * cycles[index]);
        double sine = std::sin(fullTurn * cycles[index]);
        double previous = 0.0;
        // A tone of 1000 Hz at 32000 samples a second has a `highest` of 15.36, so harmonics 1 to
        // 15 are summed.
        for (size_t number = 1; number <= harmonics.size() && static_cast<double>(number) < highest; ++number) {
            samples[index] += harmonics[number - 1] * static_cast<float>(sine);
            // Steps from sin(nx) to sin((n + 1)x) as 2cos(x)sin(nx) - sin((n - 1)x), so each
            // sample needs just one sine and one cosine.
            previous = std::exchange(sine, twiceCosine * sine - previous);
        }
    }
    return samples;
}

Samples Generate(NoiseColor color, const Take& take) {
    RandomStream random(take.seed);
    Samples white(take.length);
    std::ranges::generate(white, [&] { return random.Range(-1.0f, 1.0f); });
    if (color == NoiseColor::White) {
        return white;
    }
    // White noise through three leaky sums falls by about 3 dB an octave; through the slowest alone, by 6.
    const Vec3 leaks(0.99765f, 0.963f, 0.57f);
    const Vec3 shares = color == NoiseColor::Pink ? Vec3(0.099f, 0.2965f, 1.0527f) : Vec3(0.1f, 0.0f, 0.0f);
    Vec3 sums;
    Samples samples(take.length);
    // The first round only warms up the sums. The second overwrites its output, starting from the
    // state at the end of the take, so the last sample leads into the first.
    for (size_t step = 0; step < 2 * take.length; ++step) {
        sums = sums * leaks + white[step % take.length];
        samples[step % take.length] = glm::dot(sums, shares);
    }
    return samples;
}

Samples Generate(const Pulses& pulses, const Take& take) {
    // Counting in whole patterns lets a loop end on the pattern's last strength and start again
    // with its first.
    const std::vector<double> cycles = CountCycles(pulses.rate, {}, pulses.pattern.size(), take);
    const size_t tail = take.SamplesIn(pulses.decay * 9.0f);
    Samples samples(take.length);
    // The small margin stops a rounding error in the count from adding one more pulse at the very
    // end.
    for (int number = 0; number < cycles.back() - 1e-6; ++number) {
        const double due = number + pulses.jitter * static_cast<double>(Hash01({number, 0, 0}, pulses.seed));
        // Jitter can carry a pulse past the last sample. A loop then wraps it to the beginning;
        // otherwise it is dropped.
        const size_t first = std::ranges::lower_bound(cycles, due) - cycles.begin();
        const float strength = pulses.pattern[number % pulses.pattern.size()] *
                               (1.0f - pulses.unevenness * Hash01({number, 1, 0}, pulses.seed));
        for (size_t age = 0; age < tail && (take.loops || first + age < take.length); ++age) {
            const float decays = take.Time(age) / pulses.decay;
            // The difference of the two starts at 0, so a pulse does not click, and peaks at about
            // 0.65 of its strength after 0.3 decays.
            samples[(first + age) % take.length] += strength * (std::exp(-decays) - std::exp(-8.0f * decays));
        }
    }
    return samples;
}

}  // namespace Bake
