// The settings screen, "SettingsMenu" in the main menu and "SettingsGameMenu" in a level.
#pragma once

#include <array>

#include "engine/scene/prelude.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text/text.h"
#include "framework/shell/quality/quality_level.h"
#include "interface/widgets/button.h"
#include "interface/widgets/toggled_buttons.h"

namespace Korvane::Gui {

/// The sliders and switches take effect at once; the graphics preset, the frame rate and the cloud switch when the
/// screen closes, which also writes the device store. Every showing reads the controls afresh.
class SettingsMenuHandler final : public Engine::Component {
public:
    static constexpr std::array<int, 3> frameRates{20, 30, 60};
    static constexpr float tapStepPercent = 0.1f;  ///< Of a continuous slider's range.

    static void Describe(Engine::Type<SettingsMenuHandler>& type);

    void OnMenuShowed();
    void OnMenuClosed();

    void OnGraphicQualityChange();
    void OnFpsTargetChange();
    void OnBrightnessChanged();
    void OnContrastChanged();
    void OnCameraSensivityChanged();
    void OnSteeringSensivityChanged();
    void OnSoundToggle();
    void OnMusicToggle();
    void OnFlipYAxisToggle();

    /// `value` is the step, -1 or +1.
    void OnGraphicQualityBtnHandler(int value);
    void OnFpsTargetBtnHandler(int value);

    // A tap on a control steps it, and wraps from the top to the bottom.
    void OnGraphicQualityClick();
    void OnFpsClick();
    void OnBrightnessClick() { IncreaseSliderPercent(brightnessSlider.Get(), tapStepPercent); }
    void OnContrastClick() { IncreaseSliderPercent(contrastlider.Get(), tapStepPercent); }
    void OnCameraSensivityClick() { IncreaseSliderPercent(cameraSensivitySlider.Get(), tapStepPercent); }
    void OnSteeringSensivityClick() { IncreaseSliderPercent(steeringSensivitySlider.Get(), tapStepPercent); }
    void OnSoundClick();
    void OnMusicClick();
    void OnFlipYAxisClick();
    /// Only the switch turns; the change is made when the screen closes.
    void OnCloudSyncClick();

    /// The player's settings go back to their defaults; the preset and the cloud switch are read again.
    void OnDefaultButtonClick();
    void OnOkButtonClick();

private:
    void ResetUI();
    void RefershUI();
    void RefreshText();
    static void IncreaseSliderValue(Engine::Ui::Slider* slider, float value);
    static void IncreaseSliderPercent(Engine::Ui::Slider* slider, float increasePercent);
    /// Among the supported presets, by name; -1 for none.
    static int SupportedIndexOf(const std::shared_ptr<const Services::QualityLevel>& preset);
    /// The index of the active preset among the supported ones, or else that of the default one.
    static int ActiveQualityIndex();
    static int SliderIndex(const Engine::Ui::Slider* slider);

    Engine::Ref<ToggleGroupButton> soundToggleGroupBtn;
    Engine::Ref<ToggleGroupButton> musicToggleGroupBtn;
    Engine::Ref<ToggleGroupButton> flipYAxisToggleGroupBtn;
    Engine::Ref<ToggleGroupButton> cloudSyncToggleGroupBtn;
    Engine::Ref<Engine::Ui::Slider> graphicQualitySlider;
    Engine::Ref<Button> graphicQualityMinusBtn;
    Engine::Ref<Button> graphicQualityPlusBtn;
    Engine::Ref<Engine::Ui::Text> graphicQualityText;
    Engine::Ref<Engine::Ui::Slider> fpsTargetSlider;
    Engine::Ref<Button> fpsTargetMinusBtn;
    Engine::Ref<Button> fpsTargetPlusBtn;
    Engine::Ref<Engine::Ui::Text> fpsTargetText;
    Engine::Ref<Engine::Ui::Slider> brightnessSlider;
    Engine::Ref<Engine::Ui::Slider> contrastlider;
    Engine::Ref<Engine::Ui::Slider> cameraSensivitySlider;
    Engine::Ref<Engine::Ui::Slider> steeringSensivitySlider;
};

}  // namespace Korvane::Gui
