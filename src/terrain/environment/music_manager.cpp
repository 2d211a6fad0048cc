/*
 * Starts and stops the music from two sides: calls from outside, and the completion of the main
 * objectives. Each change of the active scene hooks the handler to the new objectives, and the
 * handler starts the theme once none is left open. The sources are optional, and a missing one
 * stays silent.
 */
#include "terrain/environment/music_manager.h"

#include "engine/scene/scenes.h"
#include "terrain/ports.h"

namespace Korvane::Audio {
namespace {

bool IsPlaying(const Engine::Ref<RandomClipAudioSource>& music) {
    return music && music->AudioSource().IsPlaying();
}

// Only these exact ids select the single theme.
bool IsLatePack(std::string_view dlcId) {
    return dlcId == "dlc3" || dlcId == "dlc4";
}

}  // namespace

void MusicManager::Describe(Engine::Type<MusicManager>& type) {
    using T = MusicManager;
    type.Field("introMusic", &T::introMusic).Field("objectiveMusic", &T::objectiveMusic);
    type.Field("achievementsMusic", &T::achievementsMusic).Field("usaObjectiveMusic", &T::usaObjectiveMusic);
    type.Method("PlayIntro", &T::PlayIntro).Method("StopAll", &T::StopAll);
    type.Method("PlayAchievement", &T::PlayAchievement);
}

void MusicManager::OnInit() {
    Engine::Scenes::OnActiveChanged().Add(this, &MusicManager::OnActiveSceneChanged);
}

// Undoes the registration of OnInit, so that no scene change calls a manager that is gone.
void MusicManager::OnRelease() {
    Engine::Scenes::OnActiveChanged().Remove(this, &MusicManager::OnActiveSceneChanged);
}

void MusicManager::OnActiveSceneChanged() {
    // Each level's objectives are new, so the handler is added afresh; it goes with them.
    GameTerrain::Ports::WatchMainObjectives(Engine::Handler<>(this, &MusicManager::OnObjectiveCompleted));
}

// Called for single objectives, so it asks each time whether all are done.
void MusicManager::OnObjectiveCompleted() {
    if (GameTerrain::Ports::AreAllMainObjectivesCompleted()) {
        PlayObjective(IsLatePack(GameTerrain::Ports::LevelDlcId()));
    }
}

void MusicManager::PlayRandom(const Engine::Ref<RandomClipAudioSource>& music) {
    if (music && music->HasClips()) {
        // The clip must be chosen before Play, which starts whatever the source holds.
        music->RandomClip();
        music->AudioSource().Play();
    }
}

void MusicManager::PlayIntro() {
    if (!isIntroPlayed) {
        PlayRandom(introMusic);
        // Set even if there was nothing to play; later calls do nothing either way.
        isIntroPlayed = true;
    }
}

void MusicManager::PlayObjective(bool usaMusic) {
    // Silences the intro and a running jingle first, so that they do not sound over the theme.
    StopAll();
    if (usaMusic) {
        if (usaObjectiveMusic) {
            usaObjectiveMusic->Play();
        }
    } else {
        PlayRandom(objectiveMusic);
    }
}

// Leaves the intro's flag alone, so a stopped intro does not come back.
void MusicManager::StopAll() {
    if (usaObjectiveMusic && usaObjectiveMusic->IsPlaying()) {
        usaObjectiveMusic->Stop();
    }
    for (const Engine::Ref<RandomClipAudioSource>* music : {&introMusic, &objectiveMusic, &achievementsMusic}) {
        if (IsPlaying(*music)) {
            (*music)->AudioSource().Stop();
        }
    }
}

// Yields to either objective theme, but does not stop an intro that is playing.
void MusicManager::PlayAchievement() {
    if (!IsPlaying(objectiveMusic) && !(usaObjectiveMusic && usaObjectiveMusic->IsPlaying())) {
        PlayRandom(achievementsMusic);
    }
}

}  // namespace Korvane::Audio
