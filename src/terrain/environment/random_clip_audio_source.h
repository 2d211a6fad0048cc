// Gives the audio source on its object one of several clips, so that a sound is not the same every time.
#pragma once

#include <span>

#include "engine/audio/audio_source.h"
#include "engine/scene/prelude.h"

namespace Korvane::Audio {

class RandomClipAudioSource : public Engine::Component {
public:
    static void Describe(Engine::Type<RandomClipAudioSource>& type);

    /// Throws before it has woken, or if its object has none.
    Engine::AudioSource& AudioSource() const { return *audioSource; }
    std::span<const std::shared_ptr<Engine::AudioClip>> Clips() const { return audioClips; }
    bool HasClips() const { return !audioClips.empty(); }

    /// Puts any one of the clips on the source, without playing it. With no clips it does nothing.
    void RandomClip();

private:
    void OnWake() override { audioSource = Owner().Get<Engine::AudioSource>(); }

    std::vector<std::shared_ptr<Engine::AudioClip>> audioClips;
    Engine::Ref<Engine::AudioSource> audioSource;
};

}  // namespace Korvane::Audio
