// The game's music: the intro once a run, a theme when a level's main objectives are all done, and a jingle for
// achievements. It is placed in an early scene and outlives it.
#pragma once

#include "framework/singletons/singletons.h"
#include "terrain/environment/random_clip_audio_source.h"

namespace Korvane::Audio {

class MusicManager final : public Vek::Singletons::SingletonBehaviour<MusicManager> {
public:
    static void Describe(Engine::Type<MusicManager>& type);

    /// Once a run.
    void PlayIntro();
    /// `usaMusic` plays the one theme of the late packs in place of a random one.
    void PlayObjective(bool usaMusic);
    void StopAll();
    /// Not over the objective music.
    void PlayAchievement();
    bool IsIntroPlayed() const { return isIntroPlayed; }

private:
    void OnInit() override;
    void OnRelease() override;
    void OnFirstFrame() override { PlayIntro(); }
    void OnActiveSceneChanged();
    void OnObjectiveCompleted();
    static void PlayRandom(const Engine::Ref<RandomClipAudioSource>& music);

    Engine::Ref<RandomClipAudioSource> introMusic;
    Engine::Ref<RandomClipAudioSource> objectiveMusic;
    Engine::Ref<RandomClipAudioSource> achievementsMusic;
    Engine::Ref<Engine::AudioSource> usaObjectiveMusic;
    bool isIntroPlayed = false;
};

}  // namespace Korvane::Audio
