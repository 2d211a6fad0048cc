// The HUD controls that the tutorial's lessons talk about, found by name, with the locks and dims that narrow the HUD
// to what the current lesson teaches.
#pragma once

#include "engine/ui/controls/plain_button.h"
#include "interface/hud/hud_button.h"
#include "interface/widgets/button.h"
#include "interface/widgets/toggled_buttons.h"

namespace Korvane::Tutorial {

/// A plain object owned by the tutorial controller. The locks live on the controls themselves; it keeps nothing but
/// the references. Dims subtract from the alpha without a floor, so a second lock dims once more.
class HUDButtons {
public:
    enum class Preset : std::int32_t { Locator = 0, Transmission = 1 };

    static constexpr float presetFade = 0.5f;

    /// Looks the controls up under the HUD and sets the tutorial's starting state: no winch, no functions, map or
    /// station button, and a dimmed transmission button.
    void Initialize();
    void SetPresetState(Preset preset, bool isActive);
    /// Lowers the alpha of every graphic under `guiObject`, inactive ones too, keeping their colour.
    static void SetNonInteractableFade(Engine::Object& guiObject, float fadeIntencity);
    static void ResetNonInteractable(Engine::Object& guiObject);
    /// Closes an open transmission panel by choosing the automatic gearbox; nothing while it is closed.
    void ResetTransmission();

    /// The toolkit's interactable flag and the control's own enabled state, both at once.
    static void SetButtonEnabled(Engine::Ui::Selectable* button, bool enabled);

    Gui::HudButton* BrakeBtn() const { return brakeBtn.Get(); }
    Engine::Ui::PlainButton* ParkbreakBtn() const { return parkbreakBtn.Get(); }
    Gui::Button* FunctionsBtn() const { return functionsBtn.Get(); }
    /// A press-and-hold button of the HUD; locking it silences its events.
    Gui::HudButton* MapBtn() const { return mapBtn.Get(); }
    /// Its plain button takes the taps; the toggle beside it shows whether the winch pulls.
    Engine::Ui::PlainButton* WinchBtn() const { return winchBtn.Get(); }
    Gui::ToggleGroupButton* WinchToggle() const { return winchToggle.Get(); }
    Gui::HudButton* AccelerateBtn() const { return accelerateBtn.Get(); }
    Gui::HudButton* HornBtn() const { return hornBtn.Get(); }
    Gui::Button* LocatorMenuBtn() const { return locatorMenuBtn.Get(); }
    Engine::Ui::PlainButton* IgnitionBtn() const { return ignitionBtn.Get(); }
    Gui::ToggleButton* TransmissionBtn() const { return transmissionBtn.Get(); }
    Gui::ToggleButton* TransmissionAutoBtn() const { return transmissionAutoBtn.Get(); }
    Gui::ToggleButton* TransmissionFirstGearBtn() const { return transmissionFirstGearBtn.Get(); }
    Gui::ToggleButton* TransmissonThirdGearBtn() const { return transmissonThirdGearBtn.Get(); }
    Gui::ToggleButton* TransmissionHighGearBtn() const { return transmissionHighGearBtn.Get(); }
    Gui::ToggleButton* AwdBtn() const { return awdBtn.Get(); }
    Gui::ToggleGroupButton* DifflockBtn() const { return difflockBtn.Get(); }

private:
    Engine::Ref<Gui::HudButton> brakeBtn;
    Engine::Ref<Engine::Ui::PlainButton> parkbreakBtn;
    Engine::Ref<Gui::Button> functionsBtn;
    Engine::Ref<Gui::HudButton> mapBtn;
    Engine::Ref<Engine::Ui::PlainButton> winchBtn;
    Engine::Ref<Gui::ToggleGroupButton> winchToggle;
    Engine::Ref<Gui::HudButton> accelerateBtn;
    Engine::Ref<Gui::HudButton> hornBtn;
    Engine::Ref<Gui::Button> locatorMenuBtn;
    Engine::Ref<Engine::Ui::PlainButton> ignitionBtn;
    Engine::Ref<Gui::ToggleButton> transmissionBtn;
    Engine::Ref<Gui::ToggleButton> transmissionAutoBtn;
    Engine::Ref<Gui::ToggleButton> transmissionFirstGearBtn;
    Engine::Ref<Gui::ToggleButton> transmissonThirdGearBtn;
    Engine::Ref<Gui::ToggleButton> transmissionHighGearBtn;
    Engine::Ref<Gui::ToggleButton> awdBtn;
    Engine::Ref<Gui::ToggleGroupButton> difflockBtn;
};

/// The one control among `controls` whose object has exactly that name. The HUD names each control once: a missing or
/// doubled name is logged as an error, and then the first is taken.
Engine::Ui::Selectable* FindHudControl(const std::vector<Engine::Ui::Selectable*>& controls, std::string_view name);

}  // namespace Korvane::Tutorial
