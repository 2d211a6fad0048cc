// An OpenAL device with a fixed number of voices.
#pragma once

#include <span>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/audio_clip.h"

namespace Engine {

/// One sound that should be heard now.
struct AudibleSound {
    std::uint64_t id;
    std::shared_ptr<AudioClip> clip;
    double time;  ///< Seconds into the clip, for a sound that gets its voice late.
    float gain;
    float pitch;
    bool loops;
    Vec3 direction;   ///< In the listener's space; zero for a flat sound.
    bool positional;  ///< A positional sound of two channels is heard as one, from its direction.
};

class SoundOutput {
public:
    static constexpr size_t voiceCount = 48;

    /// These give null when there is no such device.
    static std::unique_ptr<SoundOutput> OpenDefault();
    static std::unique_ptr<SoundOutput> OpenLoopback(int sampleRate);

    SoundOutput(ALCdevice* device, ALCcontext* context);
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;
    ~SoundOutput();

    /// Makes the voices play exactly these sounds, of which there are at most `voiceCount`.
    void Play(std::span<const AudibleSound> sounds);
    void MixLoopback(std::span<Vec2> samples);
    int VoicesInUse() const;

private:
    struct Voice {
        ALuint source = 0;
        std::uint64_t soundId = 0;  ///< 0 while it is free.
        std::shared_ptr<AudioClip> clip;
    };

    struct Buffer {
        ALuint name = 0;
        Ref<AudioClip> clip;
    };

    static std::unique_ptr<SoundOutput> Open(ALCdevice* device, const ALCint* attributes);
    static void Adjust(const Voice& voice, const AudibleSound& sound);
    ALuint BufferOf(AudioClip& clip);

    ALCdevice* device;
    ALCcontext* context;
    std::array<Voice, voiceCount> voices;
    std::vector<Buffer> buffers;
};

}  // namespace Engine
