// The level's sound bed and sound services: it mixes the ambient loops (forest by day and by night, plains, frogs,
// flowing water) for the ground under the camera and the time of day, keeps the pools of positional one-shots for
// water, mud and foliage, plays the game's flat sounds and passes pause and map events on to the sound settings.
#pragma once

#include "engine/audio/audio_source.h"
#include "framework/singletons/singletons.h"
#include "terrain/environment/random_clip_audio_source.h"

namespace Korvane::Audio {

/// What the ground under the listener offers the ambient mix.
struct AmbientPlace {
    float forest = 0.0f;  ///< 0..1
    float flow = 0.0f;    ///< 0..1, of flowing water.
    bool hasFrogs = false;
};

class AudioManager final : public Vek::Singletons::SceneSingletonBehaviour<AudioManager> {
public:
    static void Describe(Engine::Type<AudioManager>& type);

    /// Overlaps whatever else plays. Nothing for a missing clip.
    void PlayGameSound(const std::shared_ptr<Engine::AudioClip>& clip);
    /// Each takes the first idle source of its pool, and is dropped when all are busy.
    void PlayWaterHitSound(float amount, const Engine::Vec3& position);
    void PlayMudHitSound(float amount, const Engine::Vec3& position);
    void PlayFolliageHitSound(const Engine::Vec3& position);
    void PlayFolliageBreakSound(const Engine::Vec3& position);

    // The sound group mutes for the pause and fades down under the map.
    void OnGamePaused();
    void OnGameResumed();
    void OnMapOpened();
    void OnMapClosed();

    /// Off stops the forest, plains and frog loops; the flowing water and the one-shots go on.
    void SetAmbientSoundEnabled(bool enabled) { ambientSoundEnabled = enabled; }
    /// The factor of all environment sounds, trucks' included.
    float EnvSoundsVolumeMult() const { return envSoundsVolumeMult; }
    /// The frogs' share of the mix: at dusk and dawn, where there are frogs and the water does not flow fast.
    static float FrogsWeight(const AmbientPlace& place, float nightFactor);
    /// What the blocks offer at the camera's place; nothing without a terrain or a camera.
    static AmbientPlace PlaceOfCamera();
    /// One frame of the ambient mix, for `dt` seconds of real time.
    void UpdateAmbient(const AmbientPlace& place, float nightFactor, float dt);

private:
    void OnInit() override {}
    void OnRelease() override {}
    void OnFrame() override;
    void UpdateFlow(float flow);
    void StopAmbientLoops();
    void StartChosenLoop(const AmbientPlace& place, float nightFactor);
    float WanderLevel();
    template <class Source>
    static Source* FirstIdle(std::span<const Engine::Ref<Source>> pool);
    void PlayHit(std::span<const Engine::Ref<RandomClipAudioSource>> pool, float volume, const Engine::Vec3& position);

    float soundEffectsMult = 1.0f;
    Engine::Ref<Engine::AudioSource> gameSoundAudioSource;
    Engine::Ref<Engine::AudioSource> soundWaterFlowSource;
    Engine::Ref<Engine::AudioSource> soundFrogsSource;
    Engine::Ref<RandomClipAudioSource> soundNightSource;
    Engine::Ref<RandomClipAudioSource> soundDaySource;
    Engine::Ref<RandomClipAudioSource> soundPlainsSource;
    std::vector<Engine::Ref<RandomClipAudioSource>> soundFolliageHits;
    std::vector<Engine::Ref<Engine::AudioSource>> soundFolliageBreaks;
    std::vector<Engine::Ref<RandomClipAudioSource>> soundWaterHits;
    std::vector<Engine::Ref<RandomClipAudioSource>> soundMudHits;
    bool ambientSoundEnabled = true;

    // The ambient level wanders from one random target to the next.
    float ambientSoundDelta = 1.0f;    ///< Seconds that the current wander takes.
    float ambientSoundTrigger = 1.0f;  ///< Seconds into it.
    float ambientSoundInitialLevel = 1.0f;
    float ambientSoundTargetLevel = 1.0f;
    float envSoundsVolumeMult = 1.0f;
};

/// 1 outside a level.
inline float EnvSoundsVolumeMult() {
    return AudioManager::Instance() ? AudioManager::Instance()->EnvSoundsVolumeMult() : 1.0f;
}

}  // namespace Korvane::Audio
