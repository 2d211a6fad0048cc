// Plays sounds, flat or from its object's place as the main camera hears it.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace Engine {

/// Sounds run on real time, and keep their place and their ends whether or not anyone can hear them.
/// A source that is inactive or disabled plays nothing.
class AudioSource final : public Component {
public:
    static void Describe(Type<AudioSource>& type);

    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    /// A different clip stops the one that is playing.
    void SetClip(std::shared_ptr<AudioClip> value);
    /// A factor, which may be above 1.
    float Volume() const { return volume; }
    void SetVolume(float value) { volume = value; }
    float Pitch() const { return pitch; }
    void SetPitch(float value) { pitch = value; }
    bool IsLooping() const { return loop; }
    void SetLooping(bool value) { loop = value; }

    /// Plays the clip from its start, in place of any earlier playing of it.
    void Play();
    /// Plays `sound` once, on top of whatever else this source plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& sound, float volumeScale = 1.0f);
    /// Stops the one-shots too.
    void Stop();
    /// True while the clip or a one-shot plays.
    bool IsPlaying() const { return !playbacks.empty(); }
    /// Seconds into the clip; 0 when it is not playing.
    float PlaybackTime() const;

private:
    friend class AudioSystem;

    struct Playback {
        std::uint64_t id = 0;
        std::shared_ptr<AudioClip> clip;
        bool isOneShot = false;
        float volumeScale = 1.0f;
        double time = 0.0;
    };

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void PlayOnce(std::shared_ptr<AudioClip> sound) { PlayOneShot(sound); }
    void Begin(Playback playback);
    void StopClip();

    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> output;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnEnable = false;
    bool positional = false;
    float minDistance = 8.0f;    ///< Metres within which it has its full volume; beyond, twice as far is half as loud.
    float maxDistance = 120.0f;  ///< Metres at which it has faded to nothing.

    std::vector<Playback> playbacks;
};

}  // namespace Engine
