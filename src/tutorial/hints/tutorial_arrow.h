// The pulsing arrow that the tutorial stands beside a control to show the player what to press next.
#pragma once

#include "engine/scene/prelude.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/image.h"
#include "tutorial/script/tutorial_enums.h"

namespace Korvane::Tutorial {

/// It lives on the arrow's template. The controller makes it a child of the control and turns it to point there;
/// the arrow then fades in and keeps knocking towards the control until it is destroyed.
class TutorialArrow final : public Engine::Component {
public:
    using Side = ArrowSide;

    static constexpr float punchDistance = 50.0f;  ///< UI units, towards the control.
    static constexpr float punchSeconds = 1.5f;
    static constexpr float showSeconds = 1.0f;
    static constexpr float fadeSeconds = 0.5f;

    static void Describe(Engine::Type<TutorialArrow>& type);

    /// The way from the arrow to the control it stands beside, in UI units of length 1; none for NONE, which
    /// stands nowhere.
    static Engine::Vec2 TowardsTarget(Side side);

    void PlayAnimation(Side side);
    /// Fades it out; the knocking goes on unseen. With the flag the arrow is destroyed once it has faded.
    void Hide(bool isDestroyedOnCompleteHiding);
    void UnHide();

    Engine::Ui::Image* GetImage() const { return image.Get(); }

    void OnWake() override { FitParentScale(); }
    void OnParentChanged() override { FitParentScale(); }

private:
    /// A parent that is drawn larger would make the arrow larger too; this evens out a slight enlargement.
    void FitParentScale();

    Engine::Ref<Engine::Ui::Image> image;
    Engine::Tween fadeTween;
    Engine::Tween punchTween;
};

}  // namespace Korvane::Tutorial
