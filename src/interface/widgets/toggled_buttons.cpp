/*
 * Keeps an on/off value, tells listeners of its changes and shows it through graphics or groups of
 * objects. A click reaches the value through FlipIfAutomatic and then SetToggled; each concrete
 * button supplies the click and the RefreshUI that reads the value back. SetToggledWithoutNotify
 * stores and redraws without the event, so a listener can correct a button without being called
 * again.
 */
#include "interface/widgets/toggled_buttons.h"

#include "interface/widgets/gui_sound_manager.h"

namespace Korvane::Gui {

using namespace Engine;

namespace {

void SetShown(Ui::Graphic* graphic, bool isShown) {
    if (graphic) {
        graphic->SetEnabled(isShown);
    }
}

}  // namespace

// SetInteractable is named through the interface, since this class leaves it to its derived
// classes; the call goes to their override.
void BaseToggledButton::Describe(Type<BaseToggledButton>& type) {
    type.Field("clickAudioClip", &BaseToggledButton::clickAudioClip)
        .Field("toggled", &BaseToggledButton::toggled)
        .Field("automatic", &BaseToggledButton::automatic)
        .Method("SetToggled", &BaseToggledButton::SetToggled)
        .Method("SetToggledWithoutNotify", &BaseToggledButton::SetToggledWithoutNotify)
        .Method("SetAutomatic", &BaseToggledButton::SetAutomatic)
        .Method("SetInteractable", &IToggledButton::SetInteractable);
}

void BaseToggledButton::SetToggled(bool value) {
    if (std::exchange(toggled, value) != value) {
        // Listeners run first and may change the value through SetToggledWithoutNotify. RefreshUI
        // reads the field and not the argument, so it shows what they left.
        onToggled.Raise(*this);
        RefreshUI();
    }
}

void BaseToggledButton::SetToggledWithoutNotify(bool value) {
    toggled = value;
    RefreshUI();
}

void BaseToggledButton::FlipIfAutomatic() {
    if (automatic) {
        SetToggled(!toggled);
    }
}

void ToggleButton::Describe(Type<ToggleButton>& type) {
    type.Base<BaseToggledButton>()
        .Field("iconOn", &ToggleButton::iconOn)
        .Field("iconOff", &ToggleButton::iconOff)
        .Field("textOn", &ToggleButton::textOn)
        .Field("textOff", &ToggleButton::textOff)
        .Field("onToggle", &ToggleButton::onToggled);
}

bool ToggleButton::Interactable() const {
    return Owner().Require<Ui::PlainButton>().Interactable();
}

void ToggleButton::SetInteractable(bool value) {
    Owner().Require<Ui::PlainButton>().SetInteractable(value);
}

void ToggleButton::RefreshUI() {
    SetShown(iconOn.Get(), Toggled());
    SetShown(textOn.Get(), Toggled());
    SetShown(iconOff.Get(), !Toggled());
    SetShown(textOff.Get(), !Toggled());
    if (button && (iconOn || iconOff)) {  // A switch without icons leaves its button's own graphic alone.
        button->SetTargetGraphic((Toggled() ? iconOn : iconOff).Get());
    }
}

void ToggleButton::OnEnable() {
    // Looked up at each enabling; until the first one, button is empty and RefreshUI leaves the
    // target graphic alone.
    button = Owner().Get<Ui::PlainButton>();
    if (button) {
        button->onClick.Add(this, &ToggleButton::OnBtnClickHandler);
    }
}

void ToggleButton::OnDisable() {
    if (button) {
        button->onClick.Remove(this, &ToggleButton::OnBtnClickHandler);
    }
}

// Just the sound. The flip comes from the button's onClick through OnBtnClickHandler, and only
// when automatic is set, which this class starts without.
void ToggleButton::OnPointerClick(Ui::PointerEvent&) {
    if (button && button->Owner().IsActiveSelf() && button->Interactable()) {
        PlayGuiSound(clickAudioClip);
    }
}

void ToggleGroupButton::Describe(Type<ToggleGroupButton>& type) {
    type.Base<BaseToggledButton>()
        .Field("interactable", &ToggleGroupButton::interactable)
        .Field("groupOn", &ToggleGroupButton::groupOn)
        .Field("groupOff", &ToggleGroupButton::groupOff)
        .Field("onToggled", &ToggleGroupButton::onToggled);
}

void ToggleGroupButton::RefreshUI() {
    SetGroupActive(groupOn, Toggled());
    SetGroupActive(groupOff, !Toggled());
}

void ToggleGroupButton::OnPointerClick(Ui::PointerEvent&) {
    if (interactable) {
        // The sound comes with each click while interactable, even when automatic is off and
        // nothing flips.
        PlayGuiSound(clickAudioClip);
        FlipIfAutomatic();
    }
}

}  // namespace Korvane::Gui
