/*
 * Runs the button's own state and turns each change into colour fades, moves and sounds. The
 * toolkit's requests arrive through ShowState, which drops them when they ask for Disabled or when
 * the button is already in that state. SetButtonEnabled calls ChangeState directly and can
 * therefore enter and leave Disabled. Clicks and submits both end in Click, which raises onClick
 * only while the button is enabled and interactable.
 */
#include "interface/widgets/button.h"

#include "interface/widgets/gui_sound_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using enum Ui::SelectionState;
using Ui::Graphic;

namespace {

// The chosen reference is passed straight through, so the four values must outlive the result.
// Selected would land in the default branch together with Disabled, which is why ChangeState turns
// it into Highlighted first.
template <class Value>
const Value& Choose(Ui::SelectionState state, const Value& normal, const Value& mouseOver, const Value& pressed,
                    const Value& disabled) {
    switch (state) {
        case Normal:
            return normal;
        case Highlighted:
            return mouseOver;
        case Pressed:
            return pressed;
        default:
            return disabled;
    }
}

}  // namespace

void Button::StateInfo::Describe(Type<StateInfo>& type) {
    type.Field("transitionDuration", &StateInfo::transitionDuration).Field("offset", &StateInfo::offset);
}

void Button::ButtonElement::Describe(Type<ButtonElement>& type) {
    type.Field("graphic", &ButtonElement::graphic)
        .Field("normal", &ButtonElement::normal)
        .Field("pressed", &ButtonElement::pressed)
        .Field("disabled", &ButtonElement::disabled)
        .Field("mouseOver", &ButtonElement::mouseOver);
}

const Color& Button::ButtonElement::GetColor(SelectionState state) const {
    return Choose(state, normal, mouseOver, pressed, disabled);
}

void Button::Describe(Type<Button>& type) {
    type.Base<Selectable>()
        .Field("normal", &Button::normal)
        .Field("pressed", &Button::pressed)
        .Field("disabled", &Button::disabled)
        .Field("mouseOver", &Button::mouseOver)
        .Field("elements", &Button::elements)
        .Field("selectionAudioClip", &Button::selectionAudioClip)
        .Field("clickAudioClip", &Button::clickAudioClip)
        .Field("onClick", &Button::onClick)
        .Method("SetButtonEnabled", &Button::SetButtonEnabled);
}

void Button::ChangeState(SelectionState newState) {
    const SelectionState target = newState == Selected ? Highlighted : newState;
    if (target == state) {
        return;
    }
    const StateInfo& info = GetStateInfo(target);
    // Elements move by the difference between the two offsets, so no rest position has to be
    // stored: going from an offset of (0, 0) to (0, -4) shifts y by -4, and the way back shifts it
    // by 4.
    const Vec2 shift = info.offset - GetStateInfo(state).offset;
    for (ButtonElement& element : elements) {
        if (!element.graphic) {
            continue;
        }
        // The fade still running is finished before another starts, so that two tweens do not
        // drive the colour of one graphic.
        element.colorTween.Complete();
        element.colorTween = Tweens::To(*element.graphic, &Graphic::GetColor, &Graphic::SetColor,
                                        element.GetColor(target), info.transitionDuration)
                                 .InRealTime();
        if (shift != Vec2()) {
            Ui::Rectangle& rectangle = element.graphic->GetRectangle();
            rectangle.SetAnchoredPosition(rectangle.AnchoredPosition() + shift);
        }
    }
    // This has to come before the assignment below, because the sound also depends on the state
    // being left: going from Pressed back to Highlighted is silent.
    PlaySoundOfEntering(target);
    state = target;
}

const Button::StateInfo& Button::GetStateInfo(SelectionState ofState) const {
    return Choose(ofState, normal, mouseOver, pressed, disabled);
}

void Button::SetActiveElement(std::string_view elementName, bool active) {
    for (const ButtonElement& element : elements) {
        if (element.graphic && element.graphic->Owner().Name() == elementName) {
            element.graphic->Owner().SetActive(active);
        }
    }
}

void Button::OnWake() {
    state = Normal;
    for (const ButtonElement& element : elements) {
        // A fade left running would overwrite the normal colour that is set directly below.
        element.colorTween.Kill();
        if (element.graphic) {
            element.graphic->SetColor(element.normal);
        }
    }
    Selectable::OnWake();
}

void Button::OnCanvasGroupChanged() {
    Selectable::OnCanvasGroupChanged();
    if (Interactable() && Enabled()) {
        ChangeState(Normal);
    }
}

void Button::OnPointerExit(Ui::PointerEvent& event) {
    Selectable::OnPointerExit(event);
    // A button switched off through SetButtonEnabled fails the Enabled test, so a pointer that
    // leaves it does not bring it back to Normal.
    if (IsInteractable() && Enabled()) {
        ChangeState(Normal);
    }
}

void Button::ShowState(SelectionState newState, bool isInstant) {
    if (Enabled() && newState != Disabled && newState != state) {
        ChangeState(newState);
        Selectable::ShowState(newState, isInstant);
    }
}

void Button::Click() {
    if (Enabled() && IsInteractable()) {
        onClick.Raise();
    }
}

void Button::PlaySoundOfEntering(SelectionState target) const {
    if (target == Highlighted && state != Pressed) {
        PlayGuiSound(selectionAudioClip);
    } else if (target == Pressed) {
        PlayGuiSound(clickAudioClip);
    }
}

}  // namespace Korvane::Gui
