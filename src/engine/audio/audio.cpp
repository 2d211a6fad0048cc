/*
 * Follows every playing sound in game time and once a frame hands the loudest audible ones to the
 * sound output. Sources enter through Track, and Update then drops the finished ones, advances the
 * rest, works out gain and direction relative to the main camera, and calls Play. The Audio
 * functions open or query the output held by the same per-run AudioSystem.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/audio/internal/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"

namespace Engine {
namespace {

constexpr float faintestGain = 0.001f;

/// Game formulas can give any number, NaN included.
float UsablePitch(float pitch) {
    // NaN fails the comparison and becomes 0, as do negative numbers; 12 becomes 8.
    return pitch > 0.0f ? std::min(pitch, 8.0f) : 0.0f;
}

}  // namespace

AudioSystem::AudioSystem() {
    Loop::At(Phase::Audio).Add(this, &AudioSystem::Update);
}

std::uint64_t AudioSystem::Track(AudioSource& source) {
    // A source is listed once however many sounds it plays, but each call gives a new, higher id.
    if (std::ranges::find(sources, &source, &Ref<AudioSource>::Get) == sources.end()) {
        sources.emplace_back(source);
    }
    return ++lastId;
}

void AudioSystem::Update() {
    std::erase_if(sources, [](const Ref<AudioSource>& source) { return !source || !source->IsPlaying(); });
    // If the previous frame ended at id 5 and lastId is now 8, firstNewId is 6, so sounds 6 to 8
    // count as new.
    const std::uint64_t firstNewId = std::exchange(lastIdOfPreviousFrame, lastId) + 1;
    // Done before the test for an output, so that sounds also run to their end on a machine
    // without a device.
    for (const Ref<AudioSource>& source : sources) {
        Advance(*source, firstNewId);
    }
    if (!output) {
        return;
    }

    audible.clear();
    if (!Application::IsPaused()) {
        const Camera* camera = Camera::Main();
        const Object* listener = camera ? &camera->Owner() : nullptr;
        for (const Ref<AudioSource>& source : sources) {
            CollectAudible(*source, listener);
        }
    }
    // Sorted by falling gain, so the cut removes the faintest; equal gains keep their order.
    if (audible.size() > SoundOutput::voiceCount) {
        std::ranges::stable_sort(audible, std::greater(), &AudibleSound::gain);
        audible.resize(SoundOutput::voiceCount);
    }
    output->Play(audible);
}

void AudioSystem::Advance(AudioSource& source, std::uint64_t firstNewId) {
    std::erase_if(source.playbacks, [&](AudioSource::Playback& playback) {
        if (playback.id < firstNewId && !Application::IsPaused()) {  // A new sound begins now, not a frame ago.
            playback.time += Time::UnscaledDelta() * UsablePitch(source.pitch);
        }
        // Looping time wraps, 2.5 seconds in a 2 second clip becoming 0.5, so the test below does
        // not end it. A one-shot on a looping source still ends.
        if (source.loop && !playback.isOneShot) {
            playback.time = std::fmod(playback.time, playback.clip->Length());
        }
        return playback.time >= playback.clip->Length();
    });
}

void AudioSystem::CollectAudible(const AudioSource& source, const Object* listener) {
    float gain = source.volume * (source.output ? source.output->Gain() : 1.0f);
    Vec3 direction;
    if (source.positional) {
        const Vec3 place = source.Owner().Position();
        // Without a camera the listener counts as standing at the world's origin, unrotated.
        const Vec3 offset = listener ? listener->InverseTransformDirection(place - listener->Position()) : place;
        const float distance = glm::length(offset);
        // With distances 2 and 10 the fade starts at 6. At 4 the gain factor is 2 / 4 = 0.5; at 8
        // it is 0.25 times a fade of 0.5, so 0.125. Nearer than 2 it stays 1.
        const float fadeStart = Lerp(source.minDistance, source.maxDistance, 0.5f);
        gain *= source.minDistance / std::max(distance, source.minDistance);
        gain *= 1.0f - SmoothStep(fadeStart, source.maxDistance, distance);
        direction = Normalized(offset);
    }
    const float pitch = UsablePitch(source.pitch);
    for (const AudioSource::Playback& playback : source.playbacks) {
        // Sounds left out here still advance, so they come back at the right place.
        if (gain * playback.volumeScale > faintestGain && pitch > 0.0f) {
            audible.push_back({playback.id, playback.clip, playback.time, gain * playback.volumeScale, pitch,
                               source.loop && !playback.isOneShot, direction, source.positional});
        }
    }
}

void Audio::OpenDevice() {
    std::unique_ptr<SoundOutput>& output = PerRun<AudioSystem>().output;
    // The old output is released before a new one is opened, so the two never exist together.
    output.reset();
    output = SoundOutput::OpenDefault();
    if (!output) {
        Log::Warning("there is no sound device; the game runs silently");
    }
}

void Audio::OpenLoopback() {
    std::unique_ptr<SoundOutput>& output = PerRun<AudioSystem>().output;
    output.reset();
    output = SoundOutput::OpenLoopback(loopbackRate);
    if (!output) {
        throw Error("cannot open the loopback sound device");
    }
}

std::vector<Vec2> Audio::MixLoopback(double seconds) {
    std::vector<Vec2> samples(std::lround(seconds * loopbackRate));
    if (const auto& output = PerRun<AudioSystem>().output) {
        output->MixLoopback(samples);
    }
    return samples;
}

int Audio::VoicesInUse() {
    const auto& output = PerRun<AudioSystem>().output;
    return output ? output->VoicesInUse() : 0;
}

}  // namespace Engine
