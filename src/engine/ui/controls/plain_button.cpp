/*
 * Raises one event for a tap and for a submit while the control is interactable, and lets a submit
 * flash the pressed look.
 */
#include "engine/ui/controls/plain_button.h"

namespace Engine::Ui {

void PlainButton::Describe(Type<PlainButton>& type) {
    type.Base<Selectable>().Field("onClick", &PlainButton::onClick);
}

void PlainButton::OnPointerClick(PointerEvent&) {
    if (IsInteractable()) {
        onClick.Raise();
    }
}

void PlainButton::OnSubmit(UiEvent&) {
    if (IsInteractable()) {
        StartRoutine(ShowBriefPress());
        onClick.Raise();
    }
}

Routine PlainButton::ShowBriefPress() {
    constexpr float seconds = 0.1f;
    ShowState(SelectionState::Pressed, true);
    co_await RealSeconds(seconds);
    // `isPressed` was never touched, so this returns to the real state.
    RefreshState();
}

}  // namespace Engine::Ui
