// The arrows that point the player at HUD controls.
#include "engine/ui/layout/rectangle.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/hints/tutorial_arrow.h"

namespace Korvane::Tutorial {

using namespace Engine;

namespace {

bool HasArrow(const Object& target) {
    return std::ranges::any_of(target.Children(), [](const std::unique_ptr<Object>& child) {
        return !child->IsDoomed() && child->Get<TutorialArrow>();
    });
}

/// The least room between an arrow's tip and its control, in UI units, so that an arrow never lies on its control.
constexpr float leastGap = 8.0f;

/// Beside the target's rectangle on that side, turned to point at it, its tip `offset` out from the target's edge.
/// Measured from the edge, the same offset serves a round button and a wide one.
void Place(Object& arrow, const Object& target, ArrowSide side, float offset) {
    auto* rectangle = arrow.Get<Ui::Rectangle>();
    const auto* targetRectangle = target.Get<Ui::Rectangle>();
    if (!rectangle || !targetRectangle || side == ArrowSide::NONE) {
        return;
    }
    // From the target's middle to the arrow's: half the target, the gap, and half the arrow, which points along its
    // own width.
    const Vec2 out = targetRectangle->Size() / 2.0f + std::max(offset, leastGap) + rectangle->Size().x / 2.0f;
    struct Pose {
        Vec2 position;
        float degrees;
    };
    const Pose pose = [&]() -> Pose {
        switch (side) {
            case ArrowSide::LEFT:
                return {{-out.x, 0.0f}, 0.0f};
            case ArrowSide::RIGHT:
                return {{out.x, 0.0f}, 180.0f};
            case ArrowSide::BOTTOM:
                return {{0.0f, -out.y}, 90.0f};
            case ArrowSide::TOP:
                return {{0.0f, out.y}, -90.0f};
            case ArrowSide::NONE:
                break;
        }
        return {};
    }();
    rectangle->SetAnchoredPosition(pose.position);
    arrow.SetLocalEuler(Vec3(0.0f, 0.0f, pose.degrees));
}

}  // namespace

void TutorialManager::Highlight(Object& target, ArrowSide side, float offset) {
    StartRoutine(HighlightAtEndOfFrame(&target, side, offset));
}

Routine TutorialManager::HighlightAtEndOfFrame(Ref<Object> target, ArrowSide side, float offset) {
    co_await EndOfFrame();
    if (!target || target->IsDoomed() || HasArrow(*target) || !tutorialArrow) {
        co_return;
    }
    Object& arrow = Instantiate(*tutorialArrow, {.parent = target.Get()});
    arrows.emplace_back(&arrow);
    Place(arrow, *target, side, offset);
    if (auto* animation = arrow.Get<TutorialArrow>()) {
        animation->PlayAnimation(side);
    }
}

void TutorialManager::DestroyArrows() {
    for (const Ref<Object>& arrow : arrows) {
        if (arrow && !arrow->IsDoomed()) {
            if (auto* animation = arrow->Get<TutorialArrow>()) {
                animation->Hide(true);
            } else {
                arrow->Destroy();
            }
        }
    }
    arrows.clear();
}

}  // namespace Korvane::Tutorial
