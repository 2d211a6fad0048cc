/*
 * Changes the samples of a sound in place: filtering, fluttering, ringing, echoing and levelling.
 * The effects that remember earlier samples go through Run, which warms them up on a loop so that
 * its end leads into its start without a jump. Their state lives in the caller's variables,
 * captured by reference, and so carries over from the warm-up to the real pass.
 */
#include <complex>

#include "bake/core/noise.h"
#include "bake/sound/signal.h"

namespace Bake {
namespace {

/// Replaces each sample by `process(sample, index)`. A loop is run through for a while before, so that a processor
/// with a memory starts in the state in which it ends.
template <class Process>
void Run(const Take& take, Samples& samples, Process process) {
    constexpr float longestMemory = 2.0f;
    for (size_t ahead = take.loops ? take.SamplesIn(longestMemory) : 0; ahead > 0; --ahead) {
        // The warm-up ends on the last sample, just before the real pass begins at 0. With 5
        // samples and 7 steps it visits 3, 4, 0, 1, 2, 3, 4. Its results are dropped, so the real
        // pass still reads the original input. A loop must not be empty.
        const size_t index = samples.size() - 1 - (ahead - 1) % samples.size();
        process(samples[index], index);
    }
    for (size_t index = 0; index < samples.size(); ++index) {
        samples[index] = process(samples[index], index);
    }
}

}  // namespace

// A state-variable filter, which stays stable while its frequency sweeps.
void Apply(const Filter& filter, const Take& take, Samples& samples) {
    // One of the four curves must be given, as the last is used without a test.
    const Curve& hertz = filter.lowPass    ? *filter.lowPass
                         : filter.highPass ? *filter.highPass
                         : filter.bandPass ? *filter.bandPass
                                           : *filter.peak;
    const float damping = 1.0f / filter.q;
    float bandState = 0.0f;
    float lowState = 0.0f;
    Run(take, samples, [&](float input, size_t index) {
        // The frequency becomes a share of the sample rate and must stay below 0.5, where the
        // tangent has no bound. 1000 Hz at a rate of 48000 and a pitch of 1 gives 0.0208 and a
        // step of 0.0655.
        const float share = Clamp(hertz.Evaluate(take.Time(index)) * take.pitch / take.sampleRate, 1e-4f, 0.48f);
        const float step = std::tan(pi * share);
        // `band` and `low` of this same sample depend on `high`, so it is solved for directly
        // instead of using their values from one sample ago.
        const float high = (input - (damping + step) * bandState - lowState) / (1.0f + step * (damping + step));
        const float band = step * high + bandState;
        const float low = step * band + lowState;
        bandState = step * high + band;
        lowState = step * band + low;
        if (filter.peak) {
            // At its centre `band` is `q` times the input, and damping undoes that. The gain there
            // is thus exactly `boost`, and 1 changes nothing.
            return input + (filter.boost - 1.0f) * damping * band;
        }
        return filter.lowPass ? low : filter.highPass ? high : damping * band;
    });
}

void Flutter(float hertz, float depth, const Take& take, Samples& samples) {
    // A whole number of cells lets the noise close at the end of a loop: 5.3 Hz over 2 seconds is
    // 10.6 and becomes 11.
    const int cells = std::max(static_cast<int>(std::lround(hertz * take.Time(take.length))), 1);
    for (size_t index = 0; index < samples.size(); ++index) {
        const float along = static_cast<float>(index) / static_cast<float>(take.length) * static_cast<float>(cells);
        const float swing = Noise(Vec2(along, 0.5f), take.seed, Int2(cells, 0));
        // A swing of 0 gives a factor of 0.3 at full depth, -0.55 silence, and 0.45 or more the
        // full sample.
        samples[index] *= Lerp(1.0f, Square(Clamp01(0.55f + swing)), depth);
    }
}

void Ring(const std::vector<Vec3>& modes, const Take& take, Samples& samples) {
    Samples sum(samples.size());
    for (const Vec3& mode : modes) {
        const float radians = 2.0f * pi * std::min(mode.x * take.pitch / take.sampleRate, 0.48f);
        // A mode is its frequency, the seconds in which it fades to 37%, and its loudness.
        // Multiplying by `turn` rotates the state by one sample's phase and shrinks it a little.
        const std::complex<float> turn = std::polar(std::exp(-1.0f / (mode.y * take.sampleRate)), radians);
        std::complex<float> state;
        // Each mode rings from the untouched input and is levelled by itself, so its loudness does
        // not depend on how long it rings. The input itself is not part of the result.
        Samples ringing = samples;
        Run(take, ringing, [&](float input, size_t) { return (state = state * turn + input).imag(); });
        SetLoudness(mode.z, take, ringing);
        std::ranges::transform(sum, ringing, sum.begin(), std::plus());
    }
    samples = std::move(sum);
}

void Reverberate(float share, const Take& take, Samples& samples) {
    constexpr float decaySeconds = 0.2f;
    const Samples dry = samples;
    for (const float delay : {0.0297f, 0.0371f, 0.0437f, 0.0613f, 0.0839f, 0.1271f}) {
        Samples line(take.SamplesIn(delay));
        // All lines fade at the same pace however long they are: the shortest keeps 86% on each
        // pass, the longest 53%.
        const float feedback = std::exp(-delay / decaySeconds);
        size_t head = 0;
        float dulled = 0.0f;
        Samples echo = dry;
        Run(take, echo, [&](float input, size_t) {
            // The slot is read before it is overwritten, so it holds the value from one whole
            // delay ago. Smoothing inside the feedback makes high tones die away sooner.
            dulled = Lerp(dulled, line[head], 0.35f);
            line[head] = input + dulled * feedback;
            head = (head + 1) % line.size();
            return dulled * share * 0.3f;
        });
        std::ranges::transform(samples, echo, samples.begin(), std::plus());
    }
}

void SetLoudness(float loudness, const Take& take, Samples& samples) {
    const size_t window = take.SamplesIn(0.05f);
    double energy = 0.0;
    double most = 0.0;
    for (size_t index = 0; index < samples.size(); ++index) {
        // This is a running sum over the last 0.05 seconds, so the loudest such stretch sets the
        // scale. If its root mean square is 0.5 and the loudness 0.1, the scale is 0.2.
        energy += Square(samples[index]) - (index >= window ? Square(samples[index - window]) : 0.0f);
        most = std::max(most, energy);
    }
    const float scale =
        most > 0.0 ? loudness / static_cast<float>(std::sqrt(most / static_cast<double>(window))) : 0.0f;
    for (float& sample : samples) {
        sample *= scale;
    }
}

}  // namespace Bake
