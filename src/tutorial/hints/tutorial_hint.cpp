/*
 * Lifts chosen HUD controls into the hint's own object while the hint shows, and returns them when
 * it hides. Init must run before that, as it records the controls with their parents and sibling
 * indexes. Show finishes any fade still under way, attaches arrows and moves the controls; Hide
 * moves them back, then fades the canvas group and switches the hint off. Presses on a lifted
 * control reach the hint only for events that have listeners bound in the scene.
 */
#include "tutorial/hints/tutorial_hint.h"

#include "engine/ui/controls/plain_button.h"
#include "interface/hud/game_hud.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/guidance/hud_buttons.h"
#include "tutorial/guidance/tutorial_access.h"

namespace Korvane::Tutorial {

using namespace Engine;
using Guide::DestroyArrows;
using Physics::Trucks::TruckControl;

namespace {

void ResetDrivingInput() {
    if (const auto& control = TruckControl::Instance()) {
        control->ResetInput();
    }
}

}  // namespace

void TutorialHint::Describe(Type<TutorialHint>& type) {
    type.Field("stage", &TutorialHint::stage)
        .Field("highlightSide", &TutorialHint::highlightSide)
        .Field("highlightOffset", &TutorialHint::highlightOffset)
        .Field("reorderedHUDButtonsNames", &TutorialHint::reorderedHUDButtonsNames)
        .Field("onHintShowed", &TutorialHint::onHintShowed)
        .Field("onHintHided", &TutorialHint::onHintHided)
        .Field("onClick", &TutorialHint::onClick)
        .Field("onDown", &TutorialHint::onDown)
        .Method("OnClick", &TutorialHint::OnClick)
        .Method("OnDown", &TutorialHint::OnDown)
        .Method("SetHudChildInteractable", &TutorialHint::SetHudChildInteractable)
        .Method("SetHudChildNonInteractable", &TutorialHint::SetHudChildNonInteractable);
}

void TutorialHint::Init() {
    canvasGroup = Ref(Owner().Get<Ui::CanvasGroup>());
    const auto& hud = Gui::GameHud::Instance();
    if (!hud) {
        return;
    }
    // Inactive controls are searched too, so a button that is hidden at this moment can still be
    // lifted later.
    const std::vector<Ui::Selectable*> controls = hud->Owner().GetAllInChildren<Ui::Selectable>(Search::WithInactive);
    for (const std::string& name : reorderedHUDButtonsNames) {
        if (Ui::Selectable* control = FindHudControl(controls, name)) {
            // The three lists grow together, so one index gives a control, its parent and its
            // place there. A name that is not found adds to none of them.
            reorderedHUDButtons.emplace_back(control);
            oldParent.emplace_back(control->Owner().Parent());
            oldSiblingIndex.push_back(control->Owner().SiblingIndex());
        }
    }
}

void TutorialHint::Show() {
    ResetDrivingInput();
    // A fade left over from Hide ends by switching the hint off. It is completed here, before the
    // alpha and the active state are set, or that step would come later and take the new hint off
    // the screen.
    std::exchange(fadeTween, {}).Complete();
    if (canvasGroup) {
        canvasGroup->SetAlpha(1.0f);
    }
    // Old arrows go before Highlight makes new ones; the other way round the new ones would be
    // destroyed as well.
    DestroyArrows();
    for (const Ref<Ui::Selectable>& control : reorderedHUDButtons) {
        if (control) {
            SetLiftedListened(*control, true);
            if (highlightSide != TutorialArrow::Side::NONE) {
                Guide::Highlight(control->Owner(), highlightSide, highlightOffset);
            }
        }
    }
    for (const Ref<Ui::Selectable>& control : reorderedHUDButtons) {
        if (control) {
            // Keeping the world pose leaves the control where the player saw it, although its
            // parent changes.
            control->Owner().SetParent(&Owner(), Keep::WorldPose);
        }
    }
    Tweens::DelayedCall(*this, 0.0f, [this] { onHintShowed.Raise(); });
    Owner().SetActive(true);
}

void TutorialHint::Hide(Handler<> onComplete) {
    if (stage != Stage::Accelerate && stage != Stage::CruiseControl) {
        ResetDrivingInput();  // The pedal and the cruise keep going through the lessons that teach them.
    }
    std::exchange(fadeTween, {}).Kill();
    isHiding = true;
    onHintHided.Raise();
    for (size_t index = 0; index < reorderedHUDButtons.size(); ++index) {
        if (const Ref<Ui::Selectable>& control = reorderedHUDButtons[index]) {
            control->Owner().SetParent(oldParent[index].Get(), Keep::WorldPose);
            // A sibling index counts within the current parent, so it can be set only after the
            // control is back under its old one.
            control->Owner().SetSiblingIndex(oldSiblingIndex[index]);
            SetLiftedListened(*control, false);
        }
    }
    DestroyArrows();
    if (!canvasGroup) {
        Log::Error("The tutorial hint {} has no canvas group to fade", Owner().Path());
        return;
    }
    // The caller's handler runs before the hint is switched off, so it still finds the hint active
    // and isHiding set.
    fadeTween = Tweens::To(*canvasGroup, &Ui::CanvasGroup::Alpha, &Ui::CanvasGroup::SetAlpha, 0.0f, fadeSeconds)
                    .OnComplete([this, onComplete] {
                        if (onComplete) {
                            onComplete();
                        }
                        Owner().SetActive(false);
                        isHiding = false;
                    });
}

// Show and Hide share this method so that the same handlers are added and removed. The listener
// counts are read afresh on each call, which means that the pairing relies on the scene's bindings
// staying in place from Show to Hide.
void TutorialHint::SetLiftedListened(Ui::Selectable& control, bool isListened) {
    // Only events that the scene listens to are passed on from the control.
    const auto follow = [this, isListened](auto& event, void (TutorialHint::*handler)()) {
        if (isListened) {
            event.Add(this, handler);
        } else {
            event.Remove(this, handler);
        }
    };
    if (onClick.BoundCount() > 0) {
        if (auto* plain = control.Owner().Get<Ui::PlainButton>()) {
            follow(plain->onClick, &TutorialHint::OnClick);
        }
        if (auto* button = control.Owner().Get<Gui::Button>()) {
            follow(button->OnClick(), &TutorialHint::OnClick);
        }
    }
    if (onDown.BoundCount() > 0) {
        if (auto* hold = control.Owner().Get<Gui::HudButton>()) {
            follow(hold->OnDown(), &TutorialHint::OnDown);
        }
    }
}

void TutorialHint::SetHudChildInteractableTo(const std::string& childName, bool interactable) {
    const auto& hud = Gui::GameHud::Instance();
    Object* child = hud ? hud->Owner().Find(childName) : nullptr;
    // The search through all descendants is only the second try. With no HUD, no such child or no
    // canvas group on it, nothing changes and nothing is logged.
    if (!child) {
        child = hud ? hud->Owner().FindDescendant(childName) : nullptr;
    }
    if (auto* group = child ? child->Get<Ui::CanvasGroup>() : nullptr) {
        group->SetInteractable(interactable);
    }
}

}  // namespace Korvane::Tutorial
