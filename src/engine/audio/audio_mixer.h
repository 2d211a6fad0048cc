// Volumes for whole groups of sounds. They are data assets, so all scenes share them.
#pragma once

#include <map>
#include <optional>

#include "engine/scene/assets.h"

namespace Engine {

/// Named volumes in decibels.
class AudioMixer final : public Asset {
public:
    /// At this volume and below a group is silent.
    static constexpr float silence = -80.0f;

    static void Describe(Type<AudioMixer>& type) { type.Field("parameters", &AudioMixer::parameters); }

    std::optional<float> GetFloat(std::string_view parameter) const;
    /// False if there is no such parameter.
    bool SetFloat(std::string_view parameter, float decibels);

private:
    std::map<std::string, float, std::less<>> parameters;
};

/// Where a source sends its sound: one volume of a mixer.
class AudioMixerGroup final : public Asset {
public:
    static void Describe(Type<AudioMixerGroup>& type);

    AudioMixer& Mixer() const { return *mixer; }
    /// The group's volume as a factor.
    float Gain() const;

private:
    void Validate();

    std::shared_ptr<AudioMixer> mixer;
    std::string parameter;
};

}  // namespace Engine
