/*
 * Finds the HUD's controls once by object name, keeps references to them, and switches or dims
 * them as the lessons ask. Initialize has to come first: until then the references are null, and
 * the preset and reset calls pass over them. Locking works on two levels, the control's own flags
 * for input and the alpha of its graphics for the look, and SetPresetState changes both together.
 */
#include "tutorial/guidance/hud_buttons.h"

#include "engine/tween/tween.h"
#include "interface/hud/game_hud.h"

namespace Korvane::Tutorial {

using namespace Engine;

namespace {

// Gives a null Ref in two cases: no control has the name, or the object that has it lacks a T. The
// second case is not logged.
template <class T>
Ref<T> Take(const std::vector<Ui::Selectable*>& controls, std::string_view name) {
    Ui::Selectable* control = FindHudControl(controls, name);
    return Ref<T>(control ? control->Owner().Get<T>() : nullptr);
}

// The two directions do not mirror each other: a lock subtracts presetFade, a release writes full
// alpha. Two locks take a graphic from 1.0 to 0.5 to 0.0, and a single release brings it back to
// 1.0. A graphic that began at 0.6 also ends at 1.0.
template <class T>
void SetFadeOrReset(const Ref<T>& control, bool isReset) {
    if (!control) {
        return;
    }
    if (isReset) {
        HUDButtons::ResetNonInteractable(control->Owner());
    } else {
        HUDButtons::SetNonInteractableFade(control->Owner(), HUDButtons::presetFade);
    }
}

}  // namespace

Ui::Selectable* FindHudControl(const std::vector<Ui::Selectable*>& controls, std::string_view name) {
    Ui::Selectable* found = nullptr;
    int count = 0;
    for (Ui::Selectable* control : controls) {
        // The walk goes on after the first match only to count, so that the log can tell a doubled
        // name from a missing one.
        if (control->Owner().Name() == name) {
            found = found ? found : control;
            ++count;
        }
    }
    if (count != 1) {
        Log::Error("The HUD has {} controls named \"{}\"; the tutorial wants one", count, name);
    }
    return found;
}

void HUDButtons::Initialize() {
    const auto& hud = Gui::GameHud::Instance();
    if (!hud) {
        Log::Error("The tutorial finds no HUD to guide");
        return;
    }
    // Inactive objects are searched too, because a control may be hidden at the moment the
    // tutorial starts.
    const std::vector<Ui::Selectable*> controls = hud->Owner().GetAllInChildren<Ui::Selectable>(Search::WithInactive);
    brakeBtn = Take<Gui::HudButton>(controls, "BrakeBtn");
    parkbreakBtn = Take<Ui::PlainButton>(controls, "ParkingBreakBtn");
    functionsBtn = Take<Gui::Button>(controls, "FunctionsBtn");
    mapBtn = Take<Gui::HudButton>(controls, "MapBtn");
    winchBtn = Take<Ui::PlainButton>(controls, "WinchBtn");
    winchToggle = Ref(winchBtn ? winchBtn->Owner().Get<Gui::ToggleGroupButton>() : nullptr);
    accelerateBtn = Take<Gui::HudButton>(controls, "AccelerateButton");
    hornBtn = Take<Gui::HudButton>(controls, "HornBtn");
    locatorMenuBtn = Take<Gui::Button>(controls, "LocatorsMenusBtn");
    ignitionBtn = Take<Ui::PlainButton>(controls, "IgnitionBtn");
    transmissionBtn = Take<Gui::ToggleButton>(controls, "TransmissionBtn");
    transmissionAutoBtn = Take<Gui::ToggleButton>(controls, "TransmissionAutoBtn");
    transmissionFirstGearBtn = Take<Gui::ToggleButton>(controls, "TransmissionMinusBtn - 1");
    transmissonThirdGearBtn = Take<Gui::ToggleButton>(controls, "TransmissionMinusBtn - 3");
    transmissionHighGearBtn = Take<Gui::ToggleButton>(controls, "TransmissionPlusBtn");
    awdBtn = Take<Gui::ToggleButton>(controls, "AllWheelsBtn");
    difflockBtn = Take<Gui::ToggleGroupButton>(controls, "DiffLockBtn");

    if (winchBtn) {
        // The winch goes away as a whole object, while the buttons below stay in view and are only
        // disabled.
        winchBtn->Owner().SetActive(false);
    }
    SetButtonEnabled(functionsBtn.Get(), false);
    SetButtonEnabled(mapBtn.Get(), false);
    SetButtonEnabled(locatorMenuBtn.Get(), false);
    if (awdBtn) {
        awdBtn->SetEnabled(true);
        awdBtn->SetInteractable(true);
    }
    if (difflockBtn) {
        difflockBtn->SetEnabled(true);
        difflockBtn->SetInteractable(true);
    }
    // The HUD refreshes its transmission button on its own first frame; the lock goes on after that.
    Tweens::DelayedCall(hud->Owner(), 0.0f, [this] { SetPresetState(Preset::Transmission, false); });
}

// A null button is passed over, so callers can hand in a reference that was never found. A
// Gui::Button is switched through its own SetButtonEnabled, other controls through SetEnabled.
void HUDButtons::SetButtonEnabled(Ui::Selectable* button, bool enabled) {
    if (!button) {
        return;
    }
    button->SetInteractable(enabled);
    if (auto* gameButton = dynamic_cast<Gui::Button*>(button)) {
        gameButton->SetButtonEnabled(enabled);
    } else {
        button->SetEnabled(enabled);
    }
}

void HUDButtons::SetPresetState(Preset preset, bool isActive) {
    switch (preset) {
        case Preset::Transmission:
            if (transmissionBtn) {
                transmissionBtn->SetInteractable(isActive);
            }
            SetFadeOrReset(transmissionBtn, isActive);
            break;
        case Preset::Locator: {
            // Get() gives null for a control that was not found, hence the check inside the loop.
            const std::array<Ui::Selectable*, 4> driving{accelerateBtn.Get(), brakeBtn.Get(), parkbreakBtn.Get(),
                                                         hornBtn.Get()};
            for (Ui::Selectable* control : driving) {
                if (control) {
                    control->SetInteractable(isActive);
                    control->SetEnabled(isActive);
                }
            }
            SetFadeOrReset(accelerateBtn, isActive);
            SetFadeOrReset(brakeBtn, isActive);
            SetFadeOrReset(parkbreakBtn, isActive);
            SetFadeOrReset(hornBtn, isActive);
            break;
        }
    }
}

void HUDButtons::SetNonInteractableFade(Object& guiObject, float fadeIntencity) {
    for (Ui::Graphic* graphic : guiObject.GetAllInChildren<Ui::Graphic>(Search::WithInactive)) {
        graphic->SetAlpha(graphic->GetColor().a - fadeIntencity);
    }
}

void HUDButtons::ResetNonInteractable(Object& guiObject) {
    for (Ui::Graphic* graphic : guiObject.GetAllInChildren<Ui::Graphic>(Search::WithInactive)) {
        graphic->SetAlpha(1.0f);
    }
}

void HUDButtons::ResetTransmission() {
    // Goes through the HUD's own handler for the automatic gearbox instead of setting the toggle
    // here.
    if (transmissionBtn && transmissionBtn->Toggled()) {
        if (const auto& hud = Gui::GameHud::Instance()) {
            hud->OnTransmissionAutoBtnHandler();
        }
    }
}

}  // namespace Korvane::Tutorial
