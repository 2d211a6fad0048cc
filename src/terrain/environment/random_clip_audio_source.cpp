/*
 * Exposes the clip list to scene data and sets a randomly drawn clip on the audio source.
 */
#include "terrain/environment/random_clip_audio_source.h"

#include "engine/math/random.h"

namespace Korvane::Audio {

void RandomClipAudioSource::Describe(Engine::Type<RandomClipAudioSource>& type) {
    type.Field("audioClips", &RandomClipAudioSource::audioClips);
}

void RandomClipAudioSource::RandomClip() {
    if (HasClips()) {
        // Three clips give Range(0, 3), whose result must be 0, 1 or 2 to index the list.
        audioSource->SetClip(audioClips[Engine::Random().Range(0, static_cast<int>(audioClips.size()))]);
    }
}

}  // namespace Korvane::Audio
