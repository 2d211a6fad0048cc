// The player's settings and their effects, and the muting of the game's sounds. Every scene that is loaded needs one.
#pragma once

#include "engine/audio/audio_mixer.h"
#include "engine/render/assets/post_process_profile.h"
#include "engine/tween/tween.h"
#include "framework/services/save/save_keys.h"
#include "framework/singletons/singletons.h"

namespace Korvane {

// Lives only as long as its scene, so the pause and load flags start afresh in the next one, and
// the settings reach it only through the device store.
class SettingsManager final : public Vek::Singletons::SceneSingletonBehaviour<SettingsManager> {
public:
    /// What the device store keeps under `settingsSaveKey`.
    class Settings {
    public:
        static void Describe(Engine::Type<Settings>& type);

        bool IsMusicEnabled() const { return isMusicEnabled; }
        void SetMusicEnabled(bool value) { Set(isMusicEnabled, value); }
        bool IsSoundEnabled() const { return isSoundEnabled; }
        void SetSoundEnabled(bool value) { Set(isSoundEnabled, value); }
        int FrameRate() const { return frameRate; }
        void SetFrameRate(int value) { Set(frameRate, value); }
        float Brightness() const { return brightness; }
        void SetBrightness(float value) { Set(brightness, value); }
        float Contrast() const { return contrast; }
        void SetContrast(float value) { Set(contrast, value); }
        float CameraSensitivity() const { return cameraSensitivity; }
        void SetCameraSensitivity(float value) { Set(cameraSensitivity, value); }
        float SteeringSensitivity() const { return steeringSensitivity; }
        void SetSteeringSensitivity(float value) { Set(steeringSensitivity, value); }
        bool IsYAxisFlipped() const { return isYAxisFlipped; }
        void SetYAxisFlipped(bool value) { Set(isYAxisFlipped, value); }

        bool IsDirty() const { return isDirty; }
        // Called right after the values are handed to the keys, so that later saves skip them
        // until a setter runs again.
        void ResetDirty() { isDirty = false; }

    private:
        // Marks the object dirty even when the value is the one it had: setting 30 over 30 still
        // leads to a write at the next save.
        template <class T>
        void Set(T& field, T value) {
            field = value;
            isDirty = true;
        }

        bool isMusicEnabled = true;
        bool isSoundEnabled = true;
        int frameRate = 30;
        // Brightness and contrast go unscaled into the profile's colour grading, so these defaults
        // are in its units.
        float brightness = 60.0f;
        float contrast = -50.0f;
        float cameraSensitivity = 1.0f;
        float steeringSensitivity = 1.0f;
        bool isYAxisFlipped = false;
        // False in a new object, so defaults that nobody has set are not written to the store.
        bool isDirty = false;
    };

    static constexpr std::string_view settingsSaveKey = "korvane_settings";

    static void Describe(Engine::Type<SettingsManager>& type);

    // The setters take effect at once and check no range. The device store's next save keeps the values.
    bool IsMusicEnabled() const { return settings.IsMusicEnabled(); }
    // Writes to the mixer whatever the pause and load flags say, unlike the setter for sound.
    void SetMusicEnabled(bool value);
    bool IsSoundEnabled() const { return settings.IsSoundEnabled(); }
    // Governs the interface's sounds as well as the game's.
    void SetSoundEnabled(bool value);
    int FrameRate() const { return settings.FrameRate(); }
    void SetFrameRate(int value);
    float Brightness() const { return settings.Brightness(); }
    void SetBrightness(float value);
    float Contrast() const { return settings.Contrast(); }
    void SetContrast(float value);
    float CameraSensitivity() const { return settings.CameraSensitivity(); }
    // The two sensitivities and the Y flip are only stored here; code that uses them has to read
    // the getters.
    void SetCameraSensitivity(float value) { settings.SetCameraSensitivity(value); }
    float SteeringSensitivity() const { return settings.SteeringSensitivity(); }
    void SetSteeringSensitivity(float value) { settings.SetSteeringSensitivity(value); }
    bool IsYAxisFlipped() const { return settings.IsYAxisFlipped(); }
    void SetYAxisFlipped(bool value) { settings.SetYAxisFlipped(value); }
    // Brings back the member defaults of Settings with their effects, and marks them for saving
    // like any other change.
    void ResetSettings();

    // These work on the game's sounds, not on the music or the interface.
    void MuteSoundGroupOnLoad(bool isMuted);
    // Mutes at once, with no fade. Until OnGameResumed, SetSoundEnabled then leaves the group
    // alone.
    void OnGamePaused();
    void OnGameResumed();
    // Lowers the sounds to -10 dB over 0.3 s instead of muting them.
    void OnMapOpened();
    void OnMapClosed();

    void OnFirstFrame() override;

private:
    void OnInit() override;
    void OnRelease() override;
    void OnAfterLoad(Vek::Services::ISaveKeys& keys);
    void OnBeforeSave(Vek::Services::ISaveKeys& keys);

    void Apply(const Settings& values);
    // Does nothing while colorGrading is null. It is const because it changes the profile and not
    // this object.
    void WriteColorGrading() const;
    float SoundVolume() const;
    // Writes straight to the mixer without a look at the setting or the flags, so callers decide
    // first. The fade's tween calls it too.
    void SetSoundVolume(float decibels);
    void FadeSoundTo(float decibels);

    // Any of the three groups may be empty; its volume is then left alone.
    std::shared_ptr<Engine::AudioMixerGroup> musicMixerGroup;
    std::shared_ptr<Engine::AudioMixerGroup> soundMixerGroup;
    std::shared_ptr<Engine::AudioMixerGroup> guiMixerGroup;
    std::shared_ptr<Engine::PostProcessProfile> postProcessingProfile;

    Settings settings;
    // Valid only while postProcessingProfile holds the same profile. Null before the first frame,
    // and afterwards too if there is no profile or it has no colour grading.
    Engine::ColorGrading* colorGrading = nullptr;  ///< Inside the profile.
    // True from the start, so stored settings that arrive at the wake-up cannot unmute the sounds
    // before MuteSoundGroupOnLoad(false).
    bool isLoading = true;
    bool isGamePaused = false;
    // Kept so that the next fade can kill this one.
    Engine::Tween fadeVolumeTweener;
};

}  // namespace Korvane
