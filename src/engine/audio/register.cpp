/*
 * Hands the audio types that have a Describe to the registry.
 */
#include "engine/audio/register.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/registry.h"

namespace Engine {

void RegisterAudioTypes() {
    RegisterTypes<AudioSource, AudioMixer, AudioMixerGroup>();
}

}  // namespace Engine
