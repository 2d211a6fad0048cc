/*
 * Lets Selectable handle press and release first, then raises its own press, release and click
 * events, each only while the button is interactable.
 */
#include "interface/hud/hud_button.h"

#include "interface/widgets/gui_sound_manager.h"

namespace Korvane::Gui {

using namespace Engine;

void HudButton::Describe(Type<HudButton>& type) {
    type.Base<Selectable>()
        .Field("audioClip", &HudButton::audioClip)
        .Field("onClick", &HudButton::onClick)
        .Field("onUp", &HudButton::onUp)
        .Field("onDown", &HudButton::onDown);
}

void HudButton::OnPointerDown(Ui::PointerEvent& event) {
    Selectable::OnPointerDown(event);
    // Asked after the base call, so the answer reflects whatever Selectable did with the press.
    if (IsInteractable()) {
        onDown.Raise();
    }
}

void HudButton::OnPointerUp(Ui::PointerEvent& event) {
    Selectable::OnPointerUp(event);
    if (IsInteractable()) {
        onUp.Raise();
    }
}

void HudButton::OnPointerClick(Ui::PointerEvent&) {
    if (IsInteractable()) {
        PlayGuiSound(audioClip);
        onClick.Raise();
    }
}

}  // namespace Korvane::Gui
