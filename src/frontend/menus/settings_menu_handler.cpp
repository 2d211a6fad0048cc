/*
 * Fills the settings menu's controls from the stored settings and writes the player's changes back
 * in two ways. Brightness, contrast, sensitivities, sound, music and the flipped axis go to
 * `SettingsManager` as soon as their control changes. Graphics quality, frame rate and cloud sync
 * live only in their controls until `OnMenuClosed` applies them and saves. Controls are filled
 * without raising their events, so that loading a value does not write it back. Most helpers
 * accept a missing control or a scene without a settings manager and then do nothing.
 */
#include "frontend/menus/settings_menu_handler.h"

#include <algorithm>

#include "framework/services/services_manager.h"
#include "framework/shell/quality/quality_service.h"
#include "framework/shell/settings/settings_manager.h"
#include "frontend/ports.h"
#include "interface/menus/menu_manager.h"
#include "terrain/world/terrain_world.h"

namespace Korvane::Gui {

using namespace Engine;
using Engine::Ui::Slider;
using Vek::Services::ServicesManager;

namespace {

// Needs a `ServicesManager`; the instance is not checked.
Services::QualityService& Quality() {
    return ServicesManager::Instance()->Quality();
}

/// Each step button is usable while its slider can still move that way.
void RefreshStepButtons(const Slider* slider, Button* minus, Button* plus) {
    if (!slider) {
        return;
    }
    if (minus) {
        // On a slider from 0 to 3 that stands at 0, minus is off and plus is on; at 3 it is the
        // other way round.
        minus->SetButtonEnabled(slider->Value() > slider->MinValue());
    }
    if (plus) {
        plus->SetButtonEnabled(slider->Value() < slider->MaxValue());
    }
}

// Used for loading: a plain `SetValue` would raise the change event and send the loaded value back
// through the handlers.
void SetSliderWithoutNotify(Slider* slider, float value) {
    if (slider) {
        slider->SetValueWithoutNotify(value);
    }
}

void SetSwitchWithoutNotify(ToggleGroupButton* button, bool value) {
    if (button) {
        button->SetToggledWithoutNotify(value);
    }
}

/// The setting takes the slider's value; without a settings manager in the scene nothing changes.
void ApplySlider(const Slider* slider, void (SettingsManager::*set)(float)) {
    // The setter is passed as a member pointer, so one function serves every slider that applies
    // at once.
    if (const auto& settings = SettingsManager::Instance(); settings && slider) {
        (settings.Get()->*set)(slider->Value());
    }
}

void ApplySwitch(const ToggleGroupButton* button, void (SettingsManager::*set)(bool)) {
    // Takes the switch's state as it is now, for use after the switch has toggled itself.
    // `FlipSwitch` goes the other way and starts from the setting.
    if (const auto& settings = SettingsManager::Instance(); settings && button) {
        (settings.Get()->*set)(button->Toggled());
    }
}

/// A tap on a switch row turns the setting over, and the switch follows without raising its own event.
void FlipSwitch(ToggleGroupButton* button, bool (SettingsManager::*get)() const, void (SettingsManager::*set)(bool)) {
    if (const auto& settings = SettingsManager::Instance()) {
        SettingsManager& manager = *settings;
        (manager.*set)(!(manager.*get)());
        // The value is read back from the manager, so the switch shows what the setting really
        // holds after the call.
        SetSwitchWithoutNotify(button, (manager.*get)());
    }
}

}  // namespace

// Fields and methods are registered under the exact spelling of their members, odd ones such as
// "contrastlider" and "RefershUI"'s neighbours included.
void SettingsMenuHandler::Describe(Type<SettingsMenuHandler>& type) {
    type.Field("soundToggleGroupBtn", &SettingsMenuHandler::soundToggleGroupBtn)
        .Field("musicToggleGroupBtn", &SettingsMenuHandler::musicToggleGroupBtn)
        .Field("flipYAxisToggleGroupBtn", &SettingsMenuHandler::flipYAxisToggleGroupBtn)
        .Field("cloudSyncToggleGroupBtn", &SettingsMenuHandler::cloudSyncToggleGroupBtn)
        .Field("graphicQualitySlider", &SettingsMenuHandler::graphicQualitySlider)
        .Field("graphicQualityMinusBtn", &SettingsMenuHandler::graphicQualityMinusBtn)
        .Field("graphicQualityPlusBtn", &SettingsMenuHandler::graphicQualityPlusBtn)
        .Field("graphicQualityText", &SettingsMenuHandler::graphicQualityText)
        .Field("fpsTargetSlider", &SettingsMenuHandler::fpsTargetSlider)
        .Field("fpsTargetMinusBtn", &SettingsMenuHandler::fpsTargetMinusBtn)
        .Field("fpsTargetPlusBtn", &SettingsMenuHandler::fpsTargetPlusBtn)
        .Field("fpsTargetText", &SettingsMenuHandler::fpsTargetText)
        .Field("brightnessSlider", &SettingsMenuHandler::brightnessSlider)
        .Field("contrastlider", &SettingsMenuHandler::contrastlider)
        .Field("cameraSensivitySlider", &SettingsMenuHandler::cameraSensivitySlider)
        .Field("steeringSensivitySlider", &SettingsMenuHandler::steeringSensivitySlider)
        .Method("OnMenuShowed", &SettingsMenuHandler::OnMenuShowed)
        .Method("OnMenuClosed", &SettingsMenuHandler::OnMenuClosed)
        .Method("OnGraphicQualityChange", &SettingsMenuHandler::OnGraphicQualityChange)
        .Method("OnFpsTargetChange", &SettingsMenuHandler::OnFpsTargetChange)
        .Method("OnBrightnessChanged", &SettingsMenuHandler::OnBrightnessChanged)
        .Method("OnContrastChanged", &SettingsMenuHandler::OnContrastChanged)
        .Method("OnCameraSensivityChanged", &SettingsMenuHandler::OnCameraSensivityChanged)
        .Method("OnSteeringSensivityChanged", &SettingsMenuHandler::OnSteeringSensivityChanged)
        .Method("OnSoundToggle", &SettingsMenuHandler::OnSoundToggle)
        .Method("OnMusicToggle", &SettingsMenuHandler::OnMusicToggle)
        .Method("OnFlipYAxisToggle", &SettingsMenuHandler::OnFlipYAxisToggle)
        .Method("OnGraphicQualityBtnHandler", &SettingsMenuHandler::OnGraphicQualityBtnHandler)
        .Method("OnFpsTargetBtnHandler", &SettingsMenuHandler::OnFpsTargetBtnHandler)
        .Method("OnGraphicQualityClick", &SettingsMenuHandler::OnGraphicQualityClick)
        .Method("OnFpsClick", &SettingsMenuHandler::OnFpsClick)
        .Method("OnBrightnessClick", &SettingsMenuHandler::OnBrightnessClick)
        .Method("OnContrastClick", &SettingsMenuHandler::OnContrastClick)
        .Method("OnCameraSensivityClick", &SettingsMenuHandler::OnCameraSensivityClick)
        .Method("OnSteeringSensivityClick", &SettingsMenuHandler::OnSteeringSensivityClick)
        .Method("OnSoundClick", &SettingsMenuHandler::OnSoundClick)
        .Method("OnMusicClick", &SettingsMenuHandler::OnMusicClick)
        .Method("OnFlipYAxisClick", &SettingsMenuHandler::OnFlipYAxisClick)
        .Method("OnCloudSyncClick", &SettingsMenuHandler::OnCloudSyncClick)
        .Method("OnDefaultButtonClick", &SettingsMenuHandler::OnDefaultButtonClick)
        .Method("OnOkButtonClick", &SettingsMenuHandler::OnOkButtonClick);
}

// Showing and closing

void SettingsMenuHandler::OnMenuShowed() {
    // The order matters: `ResetUI` puts the sliders in place, and the two refreshes read the step
    // buttons' states and the texts from them.
    ResetUI();
    RefershUI();
    RefreshText();
}

void SettingsMenuHandler::ResetUI() {
    if (Slider* slider = graphicQualitySlider.Get()) {
        // The slider's value is an index into the supported presets, so four presets give a range
        // of 0 to 3. The range is set before the value, so that the value is placed within the new
        // range.
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(static_cast<float>(Quality().SupportedQualityLevels().size() - 1));
        slider->SetValueWithoutNotify(static_cast<float>(ActiveQualityIndex()));
    }
    if (const auto& settings = SettingsManager::Instance()) {
        const auto frameRate = std::ranges::find(frameRates, settings->FrameRate());
        // A stored frame rate that is not in the list shows as the first entry. `OnMenuClosed`
        // then stores that entry unless the player picks another.
        const auto frameRateIndex = frameRate == frameRates.end() ? 0 : frameRate - frameRates.begin();
        SetSliderWithoutNotify(fpsTargetSlider.Get(), static_cast<float>(frameRateIndex));
        SetSliderWithoutNotify(brightnessSlider.Get(), settings->Brightness());
        SetSliderWithoutNotify(contrastlider.Get(), settings->Contrast());
        SetSliderWithoutNotify(cameraSensivitySlider.Get(), settings->CameraSensitivity());
        SetSliderWithoutNotify(steeringSensivitySlider.Get(), settings->SteeringSensitivity());
        SetSwitchWithoutNotify(soundToggleGroupBtn.Get(), settings->IsSoundEnabled());
        SetSwitchWithoutNotify(musicToggleGroupBtn.Get(), settings->IsMusicEnabled());
        SetSwitchWithoutNotify(flipYAxisToggleGroupBtn.Get(), settings->IsYAxisFlipped());
    }
    // The switch means "sync on", the opposite of a forced log-out. It does not depend on the
    // settings manager, so it is filled even without one.
    SetSwitchWithoutNotify(cloudSyncToggleGroupBtn.Get(), !ServicesManager::Instance()->IsForcedLogOut());
}

void SettingsMenuHandler::OnMenuClosed() {
    const auto presets = Quality().SupportedQualityLevels();
    const int qualityIndex = SliderIndex(graphicQualitySlider.Get());
    // An active preset that this device does not offer counts as different, so the default shown in its place applies.
    const bool isChanged = qualityIndex != SupportedIndexOf(Quality().ActiveQualityLevel());
    // If the active preset is not offered, its index is -1 while the slider shows, say, 1; the two
    // differ and preset 1 is applied. The range checks guard the array access below, and an
    // unchanged preset is not applied again.
    if (graphicQualitySlider && isChanged && qualityIndex >= 0 && qualityIndex < std::ssize(presets)) {
        Quality().ApplyQualityLevel(presets[qualityIndex]);
        // The terrain is told only after the new preset is in force, and only if the scene has
        // one.
        if (const auto& terrain = GameTerrain::TerrainWorld::Instance()) {
            terrain->UpdateQuality();
        }
    }
    if (const auto& settings = SettingsManager::Instance(); settings && fpsTargetSlider) {
        // The clamp keeps the index within the list whatever the slider holds. Unlike the quality,
        // the rate is set on every closing.
        settings->SetFrameRate(
            frameRates[std::clamp(SliderIndex(fpsTargetSlider.Get()), 0, static_cast<int>(frameRates.size()) - 1)]);
    }
    ServicesManager& services = *ServicesManager::Instance();
    // The two values are opposites when they agree in meaning, so equality marks a change. Switch
    // on (true) with a forced log-out (true) leads to `SetForcedLogOut(false)`; switch on without
    // a forced log-out leaves things alone.
    if (cloudSyncToggleGroupBtn && cloudSyncToggleGroupBtn->Toggled() == services.IsForcedLogOut()) {
        services.SetForcedLogOut(!cloudSyncToggleGroupBtn->Toggled());
    }
    // Saving comes after the held choices have been applied, so that they are part of what is
    // written.
    services.Save().Save();
    FrontendPorts::SetSettingProperty();
}

void SettingsMenuHandler::OnOkButtonClick() {
    // Nothing is applied here; quality, frame rate and cloud sync wait for `OnMenuClosed`. The
    // menu is closed by its object's name.
    MenuManager::Instance()->Close(Owner().Name());
}

void SettingsMenuHandler::OnDefaultButtonClick() {
    if (const auto& settings = SettingsManager::Instance()) {
        // The reset reaches the manager at once, not on closing. The controls are then filled
        // again, which also discards held choices that were not applied yet.
        settings->ResetSettings();
    }
    OnMenuShowed();
}

// The controls' states and texts

void SettingsMenuHandler::RefershUI() {
    // Only the two sliders that choose from a list have step buttons.
    RefreshStepButtons(graphicQualitySlider.Get(), graphicQualityMinusBtn.Get(), graphicQualityPlusBtn.Get());
    RefreshStepButtons(fpsTargetSlider.Get(), fpsTargetMinusBtn.Get(), fpsTargetPlusBtn.Get());
}

void SettingsMenuHandler::RefreshText() {
    const auto presets = Quality().SupportedQualityLevels();
    const int qualityIndex = SliderIndex(graphicQualitySlider.Get());
    // A missing slider gives index -1, and the text is then left as it was. The upper bound guards
    // the array access.
    if (graphicQualityText && qualityIndex >= 0 && qualityIndex < std::ssize(presets)) {
        graphicQualityText->SetText(Vek::Services::Localize(presets[qualityIndex]->TextId()));
    }
    const int frameRateIndex = SliderIndex(fpsTargetSlider.Get());
    if (fpsTargetText && frameRateIndex >= 0 && frameRateIndex < std::ssize(frameRates)) {
        fpsTargetText->SetText(std::to_string(frameRates[frameRateIndex]));
    }
}

// Presets are matched by name rather than by pointer. An empty preset matches nothing and gives
// -1, like one that the device does not offer.
int SettingsMenuHandler::SupportedIndexOf(const Services::QualityService::Preset& preset) {
    const auto presets = Quality().SupportedQualityLevels();
    const auto found = std::ranges::find_if(presets, [&](const Services::QualityService::Preset& each) {
        return preset && each->Name() == preset->Name();
    });
    return found == presets.end() ? -1 : static_cast<int>(found - presets.begin());
}

int SettingsMenuHandler::ActiveQualityIndex() {
    const int active = SupportedIndexOf(Quality().ActiveQualityLevel());
    // Falls back in two steps: to the default preset, and to index 0 if that is not offered
    // either. The result is therefore never negative, unlike that of `SupportedIndexOf`.
    return active >= 0 ? active : std::max(SupportedIndexOf(Quality().DefaultQualityLevel()), 0);
}

int SettingsMenuHandler::SliderIndex(const Slider* slider) {
    // The fraction is cut off, so 2.9 gives 2. The -1 for a missing slider fails the range checks
    // of the callers that index the preset list.
    return slider ? static_cast<int>(slider->Value()) : -1;
}

// Changes

void SettingsMenuHandler::OnGraphicQualityChange() {
    // Dragging the slider changes only the text and the step buttons; the preset itself is applied
    // on closing.
    RefreshText();
    RefershUI();
}

void SettingsMenuHandler::OnFpsTargetChange() {
    // As with the quality, the chosen rate is only shown here and takes effect on closing.
    RefreshText();
    RefershUI();
}

void SettingsMenuHandler::OnGraphicQualityBtnHandler(int value) {
    if (Slider* slider = graphicQualitySlider.Get()) {
        // `value` is a signed step added to the index. The event is not raised, so the text and
        // buttons are refreshed by hand below. `RefreshStepButtons` disables the button at either
        // end, so a step starts only where there is room.
        slider->SetValueWithoutNotify(slider->Value() + static_cast<float>(value));
    }
    RefreshText();
    RefershUI();
}

void SettingsMenuHandler::OnFpsTargetBtnHandler(int value) {
    if (Slider* slider = fpsTargetSlider.Get()) {
        // Works like the quality step: a silent move, then an explicit refresh.
        slider->SetValueWithoutNotify(slider->Value() + static_cast<float>(value));
    }
    RefreshText();
    RefershUI();
}

void SettingsMenuHandler::OnGraphicQualityClick() {
    // A tap on the row moves one entry on and wraps round, so the whole list can be reached
    // without the step buttons.
    IncreaseSliderValue(graphicQualitySlider.Get(), 1.0f);
    RefreshText();
    RefershUI();
}

void SettingsMenuHandler::OnFpsClick() {
    IncreaseSliderValue(fpsTargetSlider.Get(), 1.0f);
    RefreshText();
    RefershUI();
}

void SettingsMenuHandler::IncreaseSliderValue(Slider* slider, float value) {
    if (!slider) {
        return;
    }
    float next = slider->Value() + value;
    // Past the end the value starts again at the minimum: on a range of 0 to 3 a step of 1 takes 2
    // to 3, and 3 to 0. Reaching the maximum exactly does not wrap.
    if (next > slider->MaxValue()) {
        next = slider->MinValue();
    }
    // Set with notification, unlike the step buttons, so that a listener on the slider can pass
    // the new value on to the settings.
    slider->SetValue(next);
}

void SettingsMenuHandler::IncreaseSliderPercent(Slider* slider, float increasePercent) {
    if (slider) {
        // The share is taken of the whole range, not of the current value. With a range of 0 to 2
        // and 0.25 the step is 0.5, so 1.0 becomes 1.5, while 1.8 would pass 2 and returns to 0.
        IncreaseSliderValue(slider, (slider->MaxValue() - slider->MinValue()) * increasePercent);
    }
}

void SettingsMenuHandler::OnBrightnessChanged() {
    // Goes to the manager on every change, so the closing code has no need to read this slider.
    ApplySlider(brightnessSlider.Get(), &SettingsManager::SetBrightness);
}

void SettingsMenuHandler::OnContrastChanged() {
    ApplySlider(contrastlider.Get(), &SettingsManager::SetContrast);
}

void SettingsMenuHandler::OnCameraSensivityChanged() {
    ApplySlider(cameraSensivitySlider.Get(), &SettingsManager::SetCameraSensitivity);
}

void SettingsMenuHandler::OnSteeringSensivityChanged() {
    ApplySlider(steeringSensivitySlider.Get(), &SettingsManager::SetSteeringSensitivity);
}

void SettingsMenuHandler::OnSoundToggle() {
    // Answers the switch's own event, when the switch already has its new state and the setting
    // has to follow.
    ApplySwitch(soundToggleGroupBtn.Get(), &SettingsManager::SetSoundEnabled);
}

void SettingsMenuHandler::OnMusicToggle() {
    ApplySwitch(musicToggleGroupBtn.Get(), &SettingsManager::SetMusicEnabled);
}

void SettingsMenuHandler::OnFlipYAxisToggle() {
    ApplySwitch(flipYAxisToggleGroupBtn.Get(), &SettingsManager::SetYAxisFlipped);
}

void SettingsMenuHandler::OnSoundClick() {
    // Answers a tap on the row, when the switch has not moved yet: the setting is turned over
    // first. The switch then follows silently, since raising its event would run `OnSoundToggle`
    // as well.
    FlipSwitch(soundToggleGroupBtn.Get(), &SettingsManager::IsSoundEnabled, &SettingsManager::SetSoundEnabled);
}

void SettingsMenuHandler::OnMusicClick() {
    FlipSwitch(musicToggleGroupBtn.Get(), &SettingsManager::IsMusicEnabled, &SettingsManager::SetMusicEnabled);
}

void SettingsMenuHandler::OnFlipYAxisClick() {
    FlipSwitch(flipYAxisToggleGroupBtn.Get(), &SettingsManager::IsYAxisFlipped, &SettingsManager::SetYAxisFlipped);
}

void SettingsMenuHandler::OnCloudSyncClick() {
    if (cloudSyncToggleGroupBtn) {
        // Only the switch turns over here. `OnMenuClosed` compares it with the service, so two
        // taps before closing cancel out and cause no log-out or log-in.
        cloudSyncToggleGroupBtn->SetToggledWithoutNotify(!cloudSyncToggleGroupBtn->Toggled());
    }
}

}  // namespace Korvane::Gui
