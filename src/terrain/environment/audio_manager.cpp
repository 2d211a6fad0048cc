/*
 * Mixes the ambient loops on each frame and plays one-shots from pools of sources. A frame samples
 * the terrain under the camera, sets the water loop, starts the loop that suits the place and
 * hour, and then sets the volumes from a slowly wandering level. The shared environment factor is
 * refreshed at the start of each mix and also scales the water and mud hits. Pause and map events
 * only pass through to the settings, if there are any.
 */
#include "terrain/environment/audio_manager.h"

#include "engine/math/random.h"
#include "engine/render/scene/camera.h"
#include "framework/shell/settings/settings_manager.h"
#include "terrain/environment/day_time_manager.h"
#include "terrain/world/terrain_world.h"

namespace Korvane::Audio {
namespace {

using Engine::Clamp01;

// Green must exceed both other channels; a tie, as in grey, does not count.
bool IsGreen(Engine::Color32 color) {
    return color.g > color.r && color.g > color.b;
}

// Acts only when the state differs, so a call on every frame leaves a running loop alone. A
// missing source is ignored.
template <class Source>
void Ensure(const Engine::Ref<Source>& source, bool playing) {
    Engine::AudioSource* audio = nullptr;
    if constexpr (std::is_same_v<Source, Engine::AudioSource>) {
        audio = source.Get();
    } else {
        audio = source ? &source->AudioSource() : nullptr;
    }
    if (audio && audio->IsPlaying() != playing) {
        playing ? audio->Play() : audio->Stop();
    }
}

void SetVolume(const Engine::Ref<RandomClipAudioSource>& source, float volume) {
    if (source) {
        source->AudioSource().SetVolume(volume);
    }
}

template <class Call>
void WithSettings(Call call) {
    if (const auto& settings = SettingsManager::Instance()) {
        call(*settings);
    }
}

}  // namespace

void AudioManager::Describe(Engine::Type<AudioManager>& type) {
    using T = AudioManager;
    type.Field("soundEffectsMult", &T::soundEffectsMult).Field("gameSoundAudioSource", &T::gameSoundAudioSource);
    type.Field("soundWaterFlowSource", &T::soundWaterFlowSource).Field("soundFrogsSource", &T::soundFrogsSource);
    type.Field("soundNightSource", &T::soundNightSource).Field("soundDaySource", &T::soundDaySource);
    type.Field("soundPlainsSource", &T::soundPlainsSource).Field("soundFolliageHits", &T::soundFolliageHits);
    type.Field("soundFolliageBreaks", &T::soundFolliageBreaks).Field("soundWaterHits", &T::soundWaterHits);
    type.Field("soundMudHits", &T::soundMudHits).Field("ambientSoundEnabled", &T::ambientSoundEnabled);
    type.Method("OnGamePaused", &T::OnGamePaused).Method("OnGameResumed", &T::OnGameResumed);
    type.Method("OnMapOpened", &T::OnMapOpened).Method("OnMapClosed", &T::OnMapClosed);
}

void AudioManager::PlayGameSound(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (clip && gameSoundAudioSource) {
        gameSoundAudioSource->PlayOneShot(clip);
    }
}

void AudioManager::PlayWaterHitSound(float amount, const Engine::Vec3& position) {
    // An amount of 0 gives 0.6, 0.5 gives 0.9 and 1 gives 1.2, before the environment factor.
    PlayHit(soundWaterHits, (amount * 0.6f + 0.6f) * envSoundsVolumeMult, position);
}

void AudioManager::PlayMudHitSound(float amount, const Engine::Vec3& position) {
    // Quieter than water: 0.4 at amount 0, 0.8 at amount 1.
    PlayHit(soundMudHits, (amount * 0.4f + 0.4f) * envSoundsVolumeMult, position);
}

void AudioManager::PlayFolliageHitSound(const Engine::Vec3& position) {
    // The type is named because a template cannot deduce a span's element from a vector. `PlayHit`
    // already has a span and needs no such help.
    if (RandomClipAudioSource* hit = FirstIdle<RandomClipAudioSource>(soundFolliageHits)) {
        hit->RandomClip();
        hit->Owner().SetPosition(position);
        hit->AudioSource().Play();
    }
}

void AudioManager::PlayFolliageBreakSound(const Engine::Vec3& position) {
    if (Engine::AudioSource* crack = FirstIdle<Engine::AudioSource>(soundFolliageBreaks)) {
        crack->Owner().SetPosition(position);
        crack->Play();
    }
}

// Scans from the front, skipping empty references, so the first sources of a pool are used most.
// Null means that none is idle, and callers then drop the sound.
template <class Source>
Source* AudioManager::FirstIdle(std::span<const Engine::Ref<Source>> pool) {
    for (const Engine::Ref<Source>& source : pool) {
        if constexpr (std::is_same_v<Source, Engine::AudioSource>) {
            if (source && !source->IsPlaying()) {
                return source.Get();
            }
        } else if (source && !source->AudioSource().IsPlaying()) {
            return source.Get();
        }
    }
    return nullptr;
}

void AudioManager::PlayHit(std::span<const Engine::Ref<RandomClipAudioSource>> pool, float volume,
                           const Engine::Vec3& position) {
    if (RandomClipAudioSource* hit = FirstIdle(pool)) {
        // Clip, place and volume are all set before the start, so that the sound does not begin
        // with those of the previous hit.
        hit->RandomClip();
        hit->Owner().SetPosition(position);
        hit->AudioSource().SetVolume(volume);
        hit->AudioSource().Play();
    }
}

void AudioManager::OnGamePaused() {
    WithSettings([](SettingsManager& settings) { settings.OnGamePaused(); });
}

void AudioManager::OnGameResumed() {
    WithSettings([](SettingsManager& settings) { settings.OnGameResumed(); });
}

void AudioManager::OnMapOpened() {
    WithSettings([](SettingsManager& settings) { settings.OnMapOpened(); });
}

void AudioManager::OnMapClosed() {
    WithSettings([](SettingsManager& settings) { settings.OnMapClosed(); });
}

AmbientPlace AudioManager::PlaceOfCamera() {
    const auto& terrain = GameTerrain::TerrainWorld::Instance();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!terrain || !camera || terrain->HasFailedToLoad()) {
        // The default place has no forest, so the mix falls back to the plains loop with no frogs
        // and no flow.
        return {};
    }
    const Engine::Vec3 eye = camera->Owner().Position();
    const GameTerrain::TerrainBlock& block = terrain->GetBlock(Engine::Vec2(eye.x, eye.z));
    AmbientPlace place{.forest = block.soundForest, .flow = block.soundWater};
    if (block.HasWater()) {
        // Green water, clean or muddy, is what tells that there are frogs.
        place.hasFrogs = IsGreen(block.water->cleanMaterial.diffuse) || IsGreen(block.water->muddyMaterial.diffuse);
    }
    return place;
}

float AudioManager::FrogsWeight(const AmbientPlace& place, float nightFactor) {
    if (!place.hasFrogs) {
        return 0.0f;
    }
    // Peaks around the middle: the weight is 0 at factors 0 and 1, 0.25 at 0.1, and full from 0.4
    // to 0.6.
    const float twilight = Clamp01((1.0f - std::abs(2.0f * nightFactor - 1.0f)) * 1.25f);
    // Full up to a flow of 0.2, half at 0.3 and gone from 0.4 on.
    const float calmWater = Clamp01(1.0f - 5.0f * (place.flow - 0.2f));
    return twilight * calmWater;
}

void AudioManager::OnFrame() {
    UpdateAmbient(PlaceOfCamera(), DayTime::NightFactor(), Engine::Time::UnscaledDelta());
}

void AudioManager::UpdateAmbient(const AmbientPlace& place, float nightFactor, float dt) {
    // Comes first because the flow, the loops and the hit sounds all read the factor. The flow is
    // updated before the check below, so it goes on while the ambient sound is off.
    envSoundsVolumeMult = soundEffectsMult;
    UpdateFlow(place.flow);
    if (!ambientSoundEnabled) {
        StopAmbientLoops();
        return;
    }
    StartChosenLoop(place, nightFactor);
    const float level = WanderLevel() * envSoundsVolumeMult;
    const float frogs = FrogsWeight(place, nightFactor);
    // A loop that is not chosen goes on at its share: at dusk the day and night forests overlap.
    SetVolume(soundDaySource, (1.0f - nightFactor) * level * place.forest);
    SetVolume(soundNightSource, level * nightFactor * place.forest);
    SetVolume(soundPlainsSource, level);
    if (soundFrogsSource) {
        soundFrogsSource->SetVolume(frogs * envSoundsVolumeMult);
    }
    // Added after the level has been read, so this frame's time counts from the next frame on.
    ambientSoundTrigger += dt;
    // The volume is already set by now, so frogs that start do so at their present share.
    Ensure(soundFrogsSource, frogs > 0.0f);
}

void AudioManager::UpdateFlow(float flow) {
    if (!soundWaterFlowSource) {
        return;
    }
    if (flow > 0.0f) {
        Ensure(soundWaterFlowSource, true);
        soundWaterFlowSource->SetVolume(envSoundsVolumeMult * flow);
        // The pitch rises with the flow: 0.9 at 0.5 and 1.2 at 1.
        soundWaterFlowSource->SetPitch(flow * 0.6f + 0.6f);
    } else {
        soundWaterFlowSource->Stop();
    }
}

void AudioManager::StopAmbientLoops() {
    Ensure(soundDaySource, false);
    Ensure(soundNightSource, false);
    Ensure(soundPlainsSource, false);
    Ensure(soundFrogsSource, false);
}

// Starts a loop but stops none; the volumes do the fading. Forest up to 0.5 means plains. In a
// forest at a night factor of exactly 0.5 nothing is chosen, and what plays goes on. A source that
// is still playing keeps its clip, and an idle one draws a new one.
void AudioManager::StartChosenLoop(const AmbientPlace& place, float nightFactor) {
    const Engine::Ref<RandomClipAudioSource>* chosen = nullptr;
    if (place.forest <= 0.5f) {
        chosen = &soundPlainsSource;
    } else if (nightFactor > 0.5f) {
        chosen = &soundNightSource;
    } else if (nightFactor < 0.5f) {
        chosen = &soundDaySource;
    }
    if (chosen && *chosen && !(*chosen)->AudioSource().IsPlaying() && (*chosen)->HasClips()) {
        (*chosen)->RandomClip();
        (*chosen)->AudioSource().Play();
    }
}

// Each wander lasts 1 to 4 seconds and heads for a level of 0.2 to 1. It begins at the previous
// target, so the level does not jump. The fields start with time and duration equal, so the first
// call draws a target at once. Going from 1 to 0.4 over 2 seconds, the level after 0.5 seconds is
// 0.85.
float AudioManager::WanderLevel() {
    if (ambientSoundDelta <= ambientSoundTrigger) {
        Engine::RandomStream& random = Engine::Random();
        ambientSoundDelta = 1.0f + 3.0f * random.Value();
        ambientSoundTrigger = 0.0f;
        ambientSoundInitialLevel = ambientSoundTargetLevel;
        ambientSoundTargetLevel = 0.2f + 0.8f * random.Value();
    }
    // The duration is at least 1 and the time is below it here, so the ratio stays under 1.
    return Engine::Lerp(ambientSoundInitialLevel, ambientSoundTargetLevel, ambientSoundTrigger / ambientSoundDelta);
}

}  // namespace Korvane::Audio
