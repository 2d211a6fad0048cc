/*
 * Plays sounds on a fixed set of OpenAL sources and keeps one buffer per clip. Both ways of
 * opening end in Open, and the object it makes then owns the device and the context. Play gets the
 * complete list each time: it frees the voices whose sounds are gone, adjusts those that go on and
 * starts the rest with data from BufferOf. The define must precede alext.h, which otherwise
 * declares no extension functions such as the loopback calls.
 */
#define AL_ALEXT_PROTOTYPES
#include "engine/audio/internal/sound_output.h"

#include <algorithm>

#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

namespace Engine {
namespace {

constexpr float maxGain = 8.0f;

/// OpenAL and the sound libraries below it fill the error stream when there is no device; we say so in one line.
ALCdevice* OpenDefaultQuietly() {
    // Keeps a copy of the real error stream, because dup2 closes it, and the second dup2 puts it
    // back. Meanwhile the redirection holds for the whole process.
    const int errors = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    dup2(errors, STDERR_FILENO);
    close(nowhere);
    close(errors);
    return device;
}

}  // namespace

std::unique_ptr<SoundOutput> SoundOutput::OpenDefault() {
    return Open(OpenDefaultQuietly(), nullptr);
}

std::unique_ptr<SoundOutput> SoundOutput::OpenLoopback(int sampleRate) {
    // Stereo floats, so that one frame fills one Vec2 in MixLoopback. The 0 ends the list.
    const ALCint format[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    return Open(alcLoopbackOpenDeviceSOFT(nullptr), format);
}

std::unique_ptr<SoundOutput> SoundOutput::Open(ALCdevice* device, const ALCint* attributes) {
    if (!device) {
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<SoundOutput>(device, context);
}

SoundOutput::SoundOutput(ALCdevice* device, ALCcontext* context) : device(device), context(context) {
    alcMakeContextCurrent(context);
    alDistanceModel(AL_NONE);  // Distance is already in the gain, which decides who gets a voice.
    for (Voice& voice : voices) {
        alGenSources(1, &voice.source);
        // OpenAL caps the gain of a source at 1 unless told otherwise.
        alSourcef(voice.source, AL_MAX_GAIN, maxGain);
        // Positions count from the listener, as AudibleSound::direction does.
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
}

SoundOutput::~SoundOutput() {
    // Sources go before buffers, since OpenAL refuses to delete a buffer that a source still uses.
    // Both need the context, so it goes after them, and the device last.
    for (const Voice& voice : voices) {
        alDeleteSources(1, &voice.source);
    }
    for (const Buffer& buffer : buffers) {
        alDeleteBuffers(1, &buffer.name);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void SoundOutput::Play(std::span<const AudibleSound> sounds) {
    // Voices are freed first so that the loop below finds room: with all 48 busy and one sound
    // replaced, the newcomer takes the voice just given up.
    for (Voice& voice : voices) {
        if (voice.soundId != 0 && std::ranges::find(sounds, voice.soundId, &AudibleSound::id) == sounds.end()) {
            // OpenAL does not let the buffer of a playing source be changed, so the stop comes
            // first.
            alSourceStop(voice.source);
            alSourcei(voice.source, AL_BUFFER, 0);
            voice = {voice.source};
        }
    }
    for (const AudibleSound& sound : sounds) {
        if (const auto voice = std::ranges::find(voices, sound.id, &Voice::soundId); voice != voices.end()) {
            // A sound that has a voice keeps the position OpenAL has reached; its time counts only
            // at the start.
            Adjust(*voice, sound);
            continue;
        }
        // A free voice is certain as long as the ids differ, none is 0 and there are at most
        // voiceCount sounds.
        Voice& voice = *std::ranges::find(voices, 0, &Voice::soundId);
        // The voice's share of the clip keeps it loaded, so BufferOf can't refill its buffer while
        // it plays.
        voice = {voice.source, sound.id, sound.clip};
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(BufferOf(*sound.clip)));
        alSourcef(voice.source, AL_SEC_OFFSET, static_cast<float>(sound.time));
        Adjust(voice, sound);
        alSourcePlay(voice.source);
    }
}

void SoundOutput::Adjust(const Voice& voice, const AudibleSound& sound) {
    alSourcef(voice.source, AL_GAIN, std::min(sound.gain, maxGain));
    alSourcef(voice.source, AL_PITCH, sound.pitch);
    alSourcei(voice.source, AL_LOOPING, sound.loops);
    alSource3f(voice.source, AL_POSITION, sound.direction.x, sound.direction.y, -sound.direction.z);  // Right-handed.
    // Left to itself OpenAL places only one channel in space, and would play a positional stereo sound flat.
    alSourcei(voice.source, AL_SOURCE_SPATIALIZE_SOFT, sound.positional ? AL_TRUE : AL_FALSE);
}

ALuint SoundOutput::BufferOf(AudioClip& clip) {
    const auto holds = [](const AudioClip* wanted) { return [=](const Buffer& each) { return each.clip == wanted; }; };
    if (const auto found = std::ranges::find_if(buffers, holds(&clip)); found != buffers.end()) {
        return found->name;
    }
    auto buffer = std::ranges::find_if(buffers, holds(nullptr));  // That of a clip which was unloaded.
    if (buffer == buffers.end()) {
        buffer = buffers.emplace(buffers.end());
        alGenBuffers(1, &buffer->name);
    }
    buffer->clip = clip;
    alBufferData(buffer->name, clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip.Samples().data(),
                 static_cast<ALsizei>(std::span(clip.Samples()).size_bytes()), clip.SampleRate());
    return buffer->name;
}

void SoundOutput::MixLoopback(std::span<Vec2> samples) {
    // The size counts frames, not floats: one Vec2 is a left and a right sample.
    alcRenderSamplesSOFT(device, samples.data(), static_cast<ALCsizei>(samples.size()));
}

int SoundOutput::VoicesInUse() const {
    return static_cast<int>(voiceCount - std::ranges::count(voices, 0, &Voice::soundId));
}

}  // namespace Engine
