/*
 * Keeps the list of sounds that a source is playing. Play and PlayOneShot both go through Begin,
 * which registers the source with the AudioSystem and appends an entry, while Stop and StopClip
 * take entries out. Play removes the clip's entry first, so at most one entry is not a one-shot.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/internal/audio_system.h"
#include "engine/core/per_run.h"
#include "engine/scene/object.h"

namespace Engine {

void AudioSource::Describe(Type<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip)
        .Field("output", &AudioSource::output)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Field("positional", &AudioSource::positional)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Method("Play", &AudioSource::Play)
        .Method("PlayOneShot", &AudioSource::PlayOnce)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
    if (value != clip) {
        // The playing entry has its own share of the old clip and would go on without this.
        // One-shots are left alone.
        StopClip();
        clip = std::move(value);
    }
}

void AudioSource::Play() {
    StopClip();
    Begin({.clip = clip});
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& sound, float volumeScale) {
    Begin({.clip = sound, .isOneShot = true, .volumeScale = volumeScale});
}

void AudioSource::Stop() {
    playbacks.clear();
}

float AudioSource::PlaybackTime() const {
    // One-shots are skipped, so the result is 0 while only they play.
    const auto found = std::ranges::find(playbacks, false, &Playback::isOneShot);
    return found == playbacks.end() ? 0.0f : static_cast<float>(found->time);
}

void AudioSource::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

// A null clip or an inactive source is passed over without an error, so callers need not check.
void AudioSource::Begin(Playback playback) {
    // Not IsActiveAndEnabled: a neighbour that wakes first may already play this source.
    if (playback.clip && IsEnabled() && !IsDoomed() && Owner().IsActiveInTree()) {
        playback.id = PerRun<AudioSystem>().Track(*this);
        playbacks.push_back(std::move(playback));
    }
}

void AudioSource::StopClip() {
    std::erase_if(playbacks, [](const Playback& playback) { return !playback.isOneShot; });
}

}  // namespace Engine
