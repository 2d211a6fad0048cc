/*
 * Fades an arrow through its image's alpha and knocks it towards its control with an endless punch
 * on its position. PlayAnimation must come first, since it finds the image without which Hide and
 * UnHide do nothing. Fades and punch have separate tweens, so one does not disturb the other.
 */
#include "tutorial/hints/tutorial_arrow.h"

#include "engine/ui/layout/rectangle.h"

namespace Korvane::Tutorial {

using namespace Engine;

void TutorialArrow::Describe(Type<TutorialArrow>& type) {
    type.Method("UnHide", &TutorialArrow::UnHide).Method("Hide", &TutorialArrow::Hide);
}

// The side says where the arrow stands, so the direction is the opposite one: LEFT gives (1, 0),
// which PlayAnimation scales to a knock of 50 units to the right.
Vec2 TutorialArrow::TowardsTarget(Side side) {
    switch (side) {
        case Side::LEFT:
            return {1.0f, 0.0f};
        case Side::RIGHT:
            return {-1.0f, 0.0f};
        case Side::BOTTOM:
            return {0.0f, 1.0f};
        case Side::TOP:
            return {0.0f, -1.0f};
        case Side::NONE:
            break;
    }
    return {};
}

void TutorialArrow::PlayAnimation(Side side) {
    image = Ref(Owner().Get<Ui::Image>());
    if (!image) {
        Log::Error("The tutorial's arrow {} has no image", Owner().Path());
        return;
    }
    image->SetAlpha(0.0f);
    fadeTween = Tweens::To(*image, &Ui::Graphic::GetColor, &Ui::Graphic::SetColor, image->GetColor().WithAlpha(1.0f),
                           showSeconds);
    if (auto* rectangle = Owner().Get<Ui::Rectangle>()) {
        punchTween = Tweens::Punch(*rectangle, &Ui::Rectangle::AnchoredPosition, &Ui::Rectangle::SetAnchoredPosition,
                                   TowardsTarget(side) * punchDistance, punchSeconds, 1, 1.0f)
                         .SetLoops(Tween::forever);
    }
}

void TutorialArrow::Hide(bool isDestroyedOnCompleteHiding) {
    if (!image) {
        return;
    }
    fadeTween = Tweens::To(*image, &Ui::Graphic::GetColor, &Ui::Graphic::SetColor, image->GetColor().WithAlpha(0.0f),
                           fadeSeconds);
    if (isDestroyedOnCompleteHiding) {
        fadeTween.OnComplete([this] { Owner().Destroy(); });
    }
}

void TutorialArrow::UnHide() {
    if (image) {
        fadeTween = Tweens::To(*image, &Ui::Graphic::GetColor, &Ui::Graphic::SetColor,
                               image->GetColor().WithAlpha(1.0f), fadeSeconds);
    }
}

void TutorialArrow::FitParentScale() {
    if (const Object* parent = Owner().Parent()) {
        // Mirrors the parent's scale around 1: a parent at 1.1 gives 0.9, and 1.1 × 0.9 = 0.99 is
        // close to the normal size. This holds only for scales near 1.
        Owner().SetLocalScale(Vec3(2.0f) - parent->LocalScale());
    }
}

}  // namespace Korvane::Tutorial
