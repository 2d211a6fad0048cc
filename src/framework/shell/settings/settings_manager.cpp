/*
 * Keeps the player's settings and carries them to the mixer, the frame rate and the colour
 * grading. Stored values arrive through OnAfterLoad, and both they and the defaults go through
 * Apply into the public setters; OnBeforeSave writes them back only when something was set. The
 * setting, a pause and a load share one mixer parameter for the game's sounds, and isGamePaused
 * and isLoading decide whether a change of the setting may reach it. Colour grading has no target
 * until OnFirstFrame finds it in the profile, so until then its values wait in settings.
 */
#include "framework/shell/settings/settings_manager.h"

#include "framework/services/services_manager.h"

namespace Korvane {

using namespace Engine;
using namespace Vek::Services;

namespace {

constexpr std::string_view mixerParamMusicVolume = "MusicVolume";
constexpr std::string_view mixerParamSoundVolume = "SoundVolume";
constexpr std::string_view mixerParamGuiVolume = "GuiVolume";

// Decibels.
constexpr float mutedVolume = -80.0f;
constexpr float unmutedSoundVolume = 0.0f;
// Switched-on music sits 10 dB below switched-on sound, which is about 0.32 of the amplitude.
constexpr float unmutedMusicVolume = -10.0f;
constexpr float fadedVolume = -10.0f;

constexpr float mapFadeSeconds = 0.3f;

void SetVolume(const std::shared_ptr<AudioMixerGroup>& group, std::string_view parameter, float decibels) {
    if (group) {
        group->Mixer().SetFloat(parameter, decibels);
    }
}

}  // namespace

void SettingsManager::Settings::Describe(Type<Settings>& type) {
    // isDirty is left out, as it tells about this run and not about the player's choices.
    type.Field("isMusicEnabled", &Settings::isMusicEnabled)
        .Field("isSoundEnabled", &Settings::isSoundEnabled)
        .Field("frameRate", &Settings::frameRate)
        .Field("brightness", &Settings::brightness)
        .Field("contrast", &Settings::contrast)
        .Field("cameraSensitivity", &Settings::cameraSensitivity)
        .Field("steeringSensitivity", &Settings::steeringSensitivity)
        .Field("isYAxisFlipped", &Settings::isYAxisFlipped);
}

void SettingsManager::Describe(Type<SettingsManager>& type) {
    type.Field("musicMixerGroup", &SettingsManager::musicMixerGroup)
        .Field("soundMixerGroup", &SettingsManager::soundMixerGroup)
        .Field("guiMixerGroup", &SettingsManager::guiMixerGroup)
        .Field("postProcessingProfile", &SettingsManager::postProcessingProfile);
}

void SettingsManager::OnInit() {
    // The base calls this only for the copy that becomes the instance, so a duplicate never
    // subscribes. The services manager must already exist.
    ISaveService& store = ServicesManager::Instance()->Save();
    store.OnBeforeSave().Add(this, &SettingsManager::OnBeforeSave);
    store.OnAfterLoad().Add(this, &SettingsManager::OnAfterLoad);
}

void SettingsManager::OnRelease() {
    // The services manager may already be gone here, and then there is nothing to unsubscribe
    // from.
    if (const auto& registry = ServicesManager::Instance()) {
        registry->Save().OnBeforeSave().RemoveOwnedBy(this);
        registry->Save().OnAfterLoad().RemoveOwnedBy(this);
    }
}

void SettingsManager::OnFirstFrame() {
    if (postProcessingProfile && postProcessingProfile->colorGrading) {
        colorGrading = &*postProcessingProfile->colorGrading;
    }
    WriteColorGrading();  // The stored values arrived at the wake-up, before there was anything to write them to.
}

void SettingsManager::OnAfterLoad(ISaveKeys& keys) {
    // With nothing stored no setter runs, so the mixer and the frame rate are left as they are.
    if (const std::optional<Settings> stored = keys.GetObject<Settings>(settingsSaveKey)) {
        Apply(*stored);
    }
}

void SettingsManager::OnBeforeSave(ISaveKeys& keys) {
    // Loading goes through the setters too, so the first save after a load writes the values back
    // even if the player changed nothing.
    if (settings.IsDirty()) {
        keys.SetObject(settingsSaveKey, settings);
        settings.ResetDirty();
    }
}

void SettingsManager::ResetSettings() {
    Apply(Settings());
}

void SettingsManager::Apply(const Settings& values) {
    // Copying the struct would store the values without their effects, so each goes through its
    // setter.
    SetSoundEnabled(values.IsSoundEnabled());
    SetMusicEnabled(values.IsMusicEnabled());
    SetFrameRate(values.FrameRate());
    SetBrightness(values.Brightness());
    SetContrast(values.Contrast());
    SetCameraSensitivity(values.CameraSensitivity());
    SetSteeringSensitivity(values.SteeringSensitivity());
    SetYAxisFlipped(values.IsYAxisFlipped());
}

void SettingsManager::SetMusicEnabled(bool value) {
    settings.SetMusicEnabled(value);
    SetVolume(musicMixerGroup, mixerParamMusicVolume, value ? unmutedMusicVolume : mutedVolume);
}

void SettingsManager::SetSoundEnabled(bool value) {
    settings.SetSoundEnabled(value);
    const float volume = value ? unmutedSoundVolume : mutedVolume;
    // During a pause or a load the new value is stored but not heard. Sound turned on in a pause
    // stays at -80 dB until OnGameResumed reads the setting and raises it to 0.
    if (!isGamePaused && !isLoading) {
        SetSoundVolume(volume);
    }
    // The interface can be heard in a pause or a load, so it follows the setting alone.
    SetVolume(guiMixerGroup, mixerParamGuiVolume, volume);
}

void SettingsManager::SetFrameRate(int value) {
    settings.SetFrameRate(value);
    Time::SetTargetFrameRate(value);
}

void SettingsManager::SetBrightness(float value) {
    settings.SetBrightness(value);
    WriteColorGrading();
}

void SettingsManager::SetContrast(float value) {
    settings.SetContrast(value);
    WriteColorGrading();
}

void SettingsManager::WriteColorGrading() const {
    if (colorGrading) {
        colorGrading->brightness = Brightness();
        colorGrading->contrast = Contrast();
    }
}

void SettingsManager::MuteSoundGroupOnLoad(bool isMuted) {
    isLoading = isMuted;
    // The end of a load respects the setting: with sound off, the group stays at -80 dB.
    SetSoundVolume(!isMuted && IsSoundEnabled() ? unmutedSoundVolume : mutedVolume);
}

void SettingsManager::OnGamePaused() {
    if (IsSoundEnabled()) {
        SetSoundVolume(mutedVolume);
    }
    isGamePaused = true;
}

void SettingsManager::OnGameResumed() {
    // The setting may have changed during the pause, so it is read now; with sound off the group
    // must stay silent.
    if (IsSoundEnabled()) {
        SetSoundVolume(unmutedSoundVolume);
    }
    isGamePaused = false;
}

void SettingsManager::OnMapOpened() {
    FadeSoundTo(fadedVolume);
}

void SettingsManager::OnMapClosed() {
    FadeSoundTo(unmutedSoundVolume);
}

float SettingsManager::SoundVolume() const {
    // Does not test the group, so a caller must have done so, as FadeSoundTo does. If the mixer
    // gives no value, the level counts as 0 dB.
    return soundMixerGroup->Mixer().GetFloat(mixerParamSoundVolume).value_or(unmutedSoundVolume);
}

void SettingsManager::SetSoundVolume(float decibels) {
    SetVolume(soundMixerGroup, mixerParamSoundVolume, decibels);
}

void SettingsManager::FadeSoundTo(float decibels) {
    // The earlier fade must stop first, or two tweens would write the same parameter. If the map
    // closes when the level has come down to -6 dB, the new fade goes from there up to 0.
    fadeVolumeTweener.Kill();
    // With sound off, a fade would lift the group from -80 dB to -10 and make it audible.
    if (IsSoundEnabled() && soundMixerGroup) {
        fadeVolumeTweener = Tweens::To(*this, &SettingsManager::SoundVolume, &SettingsManager::SetSoundVolume, decibels,
                                       mapFadeSeconds);
    }
}

}  // namespace Korvane
