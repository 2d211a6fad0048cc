/*
 * Builds the tweens behind two small effects: an endless sequence that turns the listed objects
 * together, and a short scaling of a control that each press or release starts anew.
 */
#include "interface/widgets/effects.h"

using namespace Engine;

namespace Korvane::Gui {

void RotateEffect::Describe(Type<RotateEffect>& type) {
    type.Field("time", &RotateEffect::time).Field("rotatable", &RotateEffect::rotatable);
}

void RotateEffect::OnFirstFrame() {
    sequence = Tweens::Sequence(*this).SetLoops(Tween::forever);
    for (const Ref<Object>& object : rotatable) {
        if (!object) {
            continue;
        }
        // The handle is captured by value and tested on each step, since an object may be
        // destroyed while the sequence still runs.
        const auto turnTo = [object](float degrees) {
            if (object) {
                object->SetLocalEuler({0.0f, 0.0f, degrees});
            }
        };
        const float start = object->LocalEuler().z;
        // Both ends show the same angle, for example 30 and 390 degrees, so a loop restarts
        // without a jump, and the linear ease keeps the speed even across it.
        sequence.Join(Tweens::Run(*this, start, start + 360.0f, time, turnTo).SetEase(Ease::Linear));
    }
}

}  // namespace Korvane::Gui

void ClickScale::Describe(Type<ClickScale>& type) {
    type.Field("button", &ClickScale::button)
        .Field("scale", &ClickScale::scale)
        .Field("timeUp", &ClickScale::timeUp)
        .Field("timeDown", &ClickScale::timeDown);
}

void ClickScale::OnFirstFrame() {
    if (!button) {
        button = Owner().Get<Ui::Selectable>();
    }
}

void ClickScale::ScaleTo(float target, float seconds) {
    if (button && button->IsInteractable()) {
        tweenScale.Complete();
        tweenScale = Tweens::Scale(button->Owner(), Vec3(target), seconds).SetEase(Ease::InOutQuad).InRealTime();
    }
}
