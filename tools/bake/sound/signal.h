// The sources and effects that voices are made of. In a loop every one of them joins up with its own beginning.
#pragma once

#include "bake/sound/voice.h"

namespace Bake {

using Samples = std::vector<float>;

/// The stretch of time that a voice fills, and what it inherits from the voices around it.
struct Take {
    float Time(size_t sample) const { return static_cast<float>(sample) / sampleRate; }
    size_t SamplesIn(float seconds) const { return std::lround(std::max(seconds, 0.0f) * sampleRate); }

    float sampleRate = 0.0f;
    size_t length = 0;
    bool loops = false;
    float pitch = 1.0f;
    int seed = 0;
};

Samples Generate(const Tone& tone, const Take& take);
Samples Generate(NoiseColor color, const Take& take);
Samples Generate(const Pulses& pulses, const Take& take);

void Apply(const Filter& filter, const Take& take, Samples& samples);
void Flutter(float hertz, float depth, const Take& take, Samples& samples);
void Ring(const std::vector<Vec3>& modes, const Take& take, Samples& samples);
void Reverberate(float share, const Take& take, Samples& samples);

/// Scales it so that its loudest twentieth of a second has this root mean square. Silence stays silent.
void SetLoudness(float loudness, const Take& take, Samples& samples);

}  // namespace Bake
