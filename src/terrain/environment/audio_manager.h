// The level's sound services for other folders: its one-shot game sounds and the pools of positional hit sounds.
#pragma once

#include "engine/audio/audio_source.h"
#include "framework/singletons/singletons.h"
#include "terrain/environment/random_clip_audio_source.h"

namespace Korvane::Audio {

class AudioManager final : public Vek::Singletons::SceneSingletonBehaviour<AudioManager> {
public:
    static void Describe(Engine::Type<AudioManager>& type);

    /// Overlaps whatever else plays. Nothing for a missing clip.
    void PlayGameSound(const std::shared_ptr<Engine::AudioClip>& clip);
    /// Each takes the first idle source of its pool, and is dropped when all are busy.
    void PlayWaterHitSound(float amount, const Engine::Vec3& position);
    void PlayMudHitSound(float amount, const Engine::Vec3& position);
    /// The factor of all environment sounds, trucks' included.
    float EnvSoundsVolumeMult() const { return envSoundsVolumeMult; }

private:
    void OnInit() override {}
    void OnRelease() override {}
    void OnFrame() override { envSoundsVolumeMult = soundEffectsMult; }
    void PlayHit(std::span<const Engine::Ref<RandomClipAudioSource>> pool, float volume, const Engine::Vec3& position);

    float soundEffectsMult = 1.0f;
    Engine::Ref<Engine::AudioSource> gameSoundAudioSource;
    std::vector<Engine::Ref<RandomClipAudioSource>> soundWaterHits;
    std::vector<Engine::Ref<RandomClipAudioSource>> soundMudHits;
    float envSoundsVolumeMult = 1.0f;
};

/// 1 outside a level.
inline float EnvSoundsVolumeMult() {
    return AudioManager::Instance() ? AudioManager::Instance()->EnvSoundsVolumeMult() : 1.0f;
}

}  // namespace Korvane::Audio
