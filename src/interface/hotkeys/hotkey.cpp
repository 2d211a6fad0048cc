/*
 * Turns presses and releases of an input into what the control on the same object understands. Tap
 * hotkeys send pointer events, submit hotkeys send a submit on the press, and the kind with events
 * raises its own lists. `isPressed` carries an accepted press over to the release, so a release
 * alone does not click.
 */
#include "interface/hotkeys/hotkey.h"

namespace Korvane::Gui {

using namespace Engine;

void TapHotkey::OnPress() {
    if (IsModifierHeld() && IsInteractable()) {
        Ui::Send(Owner(), &Ui::IPointerDown::OnPointerDown);
        isPressed = true;
    }
}

void TapHotkey::OnRelease() {
    // A control that was switched off during the hold gets neither the pointer up nor the click.
    if (IsInteractable()) {
        Ui::Send(Owner(), &Ui::IPointerUp::OnPointerUp);
        if (isPressed) {
            Ui::Send(Owner(), &Ui::IPointerClick::OnPointerClick);
        }
    }
    isPressed = false;
}

void SubmitHotkey::OnFirstFrame() {
    Owner().Require<Ui::Selectable>().navigation.mode = Ui::Navigation::Mode::None;
    HotkeyWithIcon::OnFirstFrame();
}

void SubmitHotkey::OnPress() {
    if (IsModifierHeld() && selectable && selectable->IsInteractable()) {
        Ui::Send(Owner(), &Ui::ISubmit::OnSubmit);
    }
}

void HotkeyWithEvents::Describe(Type<HotkeyWithEvents>& type) {
    type.Base<HotkeyBase>()
        .Field("onPressed", &HotkeyWithEvents::onPressed)
        .Field("onConnected", &HotkeyWithEvents::onConnected)
        .Field("onDisconnected", &HotkeyWithEvents::onDisconnected);
}

void HotkeyWithEvents::OnPress() {
    if (IsInteractable()) {
        isPressed = true;
    }
}

void HotkeyWithEvents::OnRelease() {
    if (std::exchange(isPressed, false) && IsInteractable()) {
        onPressed.Raise();
    }
}

void HotkeyWithEvents::ShowDisconnected() {
    isPressed = false;
    onDisconnected.Raise();
}

}  // namespace Korvane::Gui
