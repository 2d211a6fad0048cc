#include "terrain/environment/audio_manager.h"

namespace Korvane::Audio {

void AudioManager::Describe(Engine::Type<AudioManager>& type) {
    type.Field("soundEffectsMult", &AudioManager::soundEffectsMult)
        .Field("gameSoundAudioSource", &AudioManager::gameSoundAudioSource)
        .Field("soundWaterHits", &AudioManager::soundWaterHits)
        .Field("soundMudHits", &AudioManager::soundMudHits);
}

void AudioManager::PlayGameSound(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (clip && gameSoundAudioSource) {
        gameSoundAudioSource->PlayOneShot(clip);
    }
}

void AudioManager::PlayWaterHitSound(float amount, const Engine::Vec3& position) {
    PlayHit(soundWaterHits, (amount * 0.6f + 0.6f) * envSoundsVolumeMult, position);
}

void AudioManager::PlayMudHitSound(float amount, const Engine::Vec3& position) {
    PlayHit(soundMudHits, (amount * 0.4f + 0.4f) * envSoundsVolumeMult, position);
}

void AudioManager::PlayHit(std::span<const Engine::Ref<RandomClipAudioSource>> pool, float volume,
                           const Engine::Vec3& position) {
    for (const Engine::Ref<RandomClipAudioSource>& hit : pool) {
        if (hit && !hit->AudioSource().IsPlaying()) {
            hit->RandomClip();
            hit->Owner().SetPosition(position);
            hit->AudioSource().SetVolume(volume);
            hit->AudioSource().Play();
            return;
        }
    }
}

}  // namespace Korvane::Audio
