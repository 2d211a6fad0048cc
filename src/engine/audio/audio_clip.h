// A sound in memory, read from a 16-bit PCM WAV file with one or two channels.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/assets.h"

namespace Engine {

class AudioClip final : public Asset {
public:
    AudioClip(std::vector<std::int16_t> samples, int channels, int sampleRate);

    /// The ending ".wav" may be left out.
    static std::shared_ptr<AudioClip> Load(const std::string& path);

    /// Interleaved.
    const std::vector<std::int16_t>& Samples() const { return samples; }
    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    /// Seconds at a pitch of 1.
    float Length() const { return static_cast<float>(samples.size()) / static_cast<float>(channels * sampleRate); }

private:
    std::vector<std::int16_t> samples;
    int channels;
    int sampleRate;
};

}  // namespace Engine
