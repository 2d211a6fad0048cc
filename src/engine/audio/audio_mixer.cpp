/*
 * Looks up named volumes in decibels and turns them into factors, anew at each call of Gain, so
 * that a SetFloat reaches a group without further notice.
 */
#include "engine/audio/audio_mixer.h"

namespace Engine {

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    const auto found = parameters.find(parameter);
    return found == parameters.end() ? std::nullopt : std::optional(found->second);
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const auto found = parameters.find(parameter);
    if (found != parameters.end()) {
        found->second = decibels;
    }
    return found != parameters.end();
}

void AudioMixerGroup::Describe(Type<AudioMixerGroup>& type) {
    type.Field("mixer", &AudioMixerGroup::mixer)
        .Field("parameter", &AudioMixerGroup::parameter)
        .AfterRead(&AudioMixerGroup::Validate);
}

void AudioMixerGroup::Validate() {
    // Tests that the parameter exists, not its value, so 0 dB passes.
    if (!mixer || !mixer->GetFloat(parameter)) {
        throw DataError("the group's mixer has no parameter \"{}\"", parameter);
    }
}

float AudioMixerGroup::Gain() const {
    const float decibels = mixer ? mixer->GetFloat(parameter).value_or(0.0f) : 0.0f;
    // 20 dB are a factor of ten: -20 gives 0.1 and 0 gives 1. At -80 and below the result is
    // exactly 0, not 0.0001.
    return decibels <= AudioMixer::silence ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

}  // namespace Engine
