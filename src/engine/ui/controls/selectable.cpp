/*
 * Derives a control's state from its own flag, the canvas groups, presses, pointers and selection,
 * and tints its graphics to match. The event handlers record what happened and call
 * `RefreshState`, which works the state out anew and hands it to the virtual `ShowState`. The
 * event system owns the selection; `isSelected` is a copy that the select and deselect handlers
 * and `OnEnable` keep up to date.
 */
#include "engine/ui/controls/selectable.h"

#include "engine/ui/events/event_system.h"

namespace Engine::Ui {
namespace {

struct EnabledSelectables {
    std::vector<Selectable*> list;
};

bool IsSelection(const Object& object) {
    return EventSystem::Current() && EventSystem::Current()->Selected() == &object;
}

}  // namespace

void StateColors::Describe(Type<StateColors>& type) {
    type.Field("normal", &StateColors::normal)
        .Field("highlighted", &StateColors::highlighted)
        .Field("pressed", &StateColors::pressed)
        .Field("selected", &StateColors::selected)
        .Field("disabled", &StateColors::disabled)
        .Field("fadeSeconds", &StateColors::fadeSeconds);
}

const Color& StateColors::Of(SelectionState state) const {
    // The order must match the enumerators of `SelectionState`: `Pressed` is 2 and picks the
    // third. The array holds pointers, so the returned reference is to a member and not to a
    // temporary.
    return *std::array{&normal, &highlighted, &pressed, &selected, &disabled}[static_cast<size_t>(state)];
}

void Selectable::Describe(Type<Selectable>& type) {
    type.Field("interactable", &Selectable::interactable)
        .Field("navigation", &Selectable::navigation)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("colors", &Selectable::colors)
        .Field("focusMark", &Selectable::focusMark)
        .Field("dimmed", &Selectable::dimmed)
        .Method("SetInteractable", &Selectable::SetInteractable)
        .Method("Select", &Selectable::Select);
}

// Returns a copy, so a caller's loop is not upset when controls are enabled or disabled during it.
std::vector<Selectable*> Selectable::All() {
    return PerRun<EnabledSelectables>().list;
}

void Selectable::SetInteractable(bool value) {
    if (std::exchange(interactable, value) == value) {
        return;
    }
    // `IsSelection` is true only with a current event system, so the next line needs no test. A
    // lock by a canvas group does not give up the selection.
    if (!interactable && IsSelection(Owner())) {
        EventSystem::Current()->SetSelected(nullptr);
    }
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::EffectOn(Owner()).isInteractable;
}

bool Selectable::IsNavigable() const {
    return IsActiveAndEnabled() && navigation.mode != Navigation::Mode::None && IsInteractable();
}

// The order of the tests is the ranking: a selected control under a pointer is highlighted, and
// shows as selected again once the pointer leaves.
SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (isPressed) {
        return SelectionState::Pressed;
    }
    if (pointersInside > 0) {
        return SelectionState::Highlighted;
    }
    return isSelected ? SelectionState::Selected : SelectionState::Normal;
}

void Selectable::Select() {
    if (EventSystem* system = EventSystem::Current()) {
        system->SetSelected(&Owner());
    }
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (targetGraphic != graphic) {
        // Ends the fade while the old graphic is still the target, so that it isn't left between
        // two tints.
        tinting.Complete();
        targetGraphic = graphic;
        RefreshState(true);
    }
}

void Selectable::RefreshFocusMark() {
    if (focusMark) {
        focusMark->SetActive(isSelected && EventSystem::Current() && !EventSystem::Current()->IsPointerInUse());
    }
}

void Selectable::RefreshState(bool isInstant) {
    // An inactive control needs no refresh: `OnDisable` has shown its state, and `OnEnable`
    // refreshes it.
    if (!IsActiveAndEnabled()) {
        return;
    }
    // `OnParentChanged` and `OnCanvasGroupChanged` compare with this. Dropping the press as well
    // keeps a control that was locked while held from showing as pressed once it is unlocked.
    wasInteractable = IsInteractable();
    isPressed &= wasInteractable;  // A hotkey sends no pointer up to a locked control.
    RefreshFocusMark();
    ShowState(CurrentState(), isInstant);
}

void Selectable::ShowState(SelectionState state, bool isInstant) {
    for (const Ref<Graphic>& graphic : dimmed) {
        if (graphic) {
            graphic->SetTint(Color::White().WithAlpha(interactable ? 1.0f : dimmedAlpha));
        }
    }
    // Must come before the early return: an earlier fade may be passing through the wanted tint
    // just now, and would run on to its old goal.
    tinting.Kill();
    if (!targetGraphic || targetGraphic->Tint() == colors.Of(state)) {
        return;
    }
    if (isInstant || colors.fadeSeconds <= 0.0f) {
        targetGraphic->SetTint(colors.Of(state));
    } else {
        tinting = Tweens::To(*targetGraphic, &Graphic::Tint, &Graphic::SetTint, colors.Of(state), colors.fadeSeconds)
                      .InRealTime();
    }
}

void Selectable::OnEnable() {
    PerRun<EnabledSelectables>().list.push_back(this);
    // The selection may have changed while the control was disabled, so it is asked for again.
    isSelected = IsSelection(Owner());
    RefreshState(true);
}

void Selectable::OnDisable() {
    std::erase(PerRun<EnabledSelectables>().list, this);
    // Presses and pointers from before do not carry over to the next enabling.
    pointersInside = 0;
    isPressed = false;
    isSelected = false;
    RefreshFocusMark();
    // Called directly, since `RefreshState` does nothing for an inactive control.
    ShowState(CurrentState(), true);
}

void Selectable::OnParentChanged() {
    // A new parent can bring other canvas groups with it.
    if (IsActiveAndEnabled() && wasInteractable != IsInteractable()) {
        OnCanvasGroupChanged();
    }
}

void Selectable::OnCanvasGroupChanged() {
    if (wasInteractable != IsInteractable()) {
        RefreshState();
    }
}

void Selectable::OnPointerEnter(PointerEvent&) {
    // A count and not a flag, since several pointers can be inside: when one of two leaves, the
    // control stays highlighted.
    ++pointersInside;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEvent&) {
    // An exit can follow the reset in `OnDisable`. At -1, the next enter would only reach 0 and
    // not highlight the control.
    pointersInside = std::max(pointersInside - 1, 0);
    RefreshState();
}

void Selectable::OnPointerDown(PointerEvent&) {
    isPressed = true;
    // A control without navigation, such as a scroll bar, can be pressed without taking the
    // selection from another.
    if (IsNavigable()) {
        Select();
    }
    RefreshState();
}

void Selectable::OnPointerUp(PointerEvent&) {
    isPressed = false;
    RefreshState();
}

void Selectable::OnSelect(UiEvent&) {
    isSelected = true;
    RefreshState();
}

void Selectable::OnDeselect(UiEvent&) {
    isSelected = false;
    RefreshState();
}

void Selectable::OnMove(MoveEvent& event) {
    // An explicit neighbour may be inactive; the selection then stays where it is.
    if (Selectable* next = Neighbour(event.direction); next && next->IsActiveAndEnabled()) {
        next->Select();
    }
}

}  // namespace Engine::Ui
