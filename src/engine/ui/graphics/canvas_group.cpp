/*
 * Combines the groups from the root down to an object into one effect, and spreads changes to
 * those who depend on it. Alphas multiply, while a single group that says no is enough to lock or
 * to let pointers through.
 */
#include "engine/ui/graphics/canvas_group.h"

#include "engine/ui/graphics/canvas.h"

namespace Engine::Ui {

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
        .Method("SetAlpha", &CanvasGroup::SetAlpha)
        .Method("SetInteractable", &CanvasGroup::SetInteractable)
        .Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const Object& object) {
    return EffectOn(object, object.Parent() ? EffectOn(*object.Parent()) : Effect());
}

// For callers that already know the parent's effect. An alpha of 0.5 inside another 0.5 gives
// 0.25. A disabled group passes on what it inherits, and one that ignores its parents starts from
// the default effect.
CanvasGroup::Effect CanvasGroup::EffectOn(const Object& object, const Effect& inherited) {
    const auto* group = object.Get<CanvasGroup>();
    if (!group || !group->IsEnabled()) {
        return inherited;
    }
    const Effect outer = group->ignoreParentGroups ? Effect() : inherited;
    return {outer.alpha * group->alpha, outer.isInteractable && group->interactable,
            outer.blocksRaycasts && group->blocksRaycasts};
}

void CanvasGroup::SetAlpha(float value) {
    // Both sides are clamped, so setting 1.5 on a group already at 1 marks nothing.
    if (std::exchange(alpha, Clamp01(value)) != Clamp01(value)) {
        Canvas::MarkChangedAround(Owner());
    }
}

void CanvasGroup::SetInteractable(bool value) {
    if (std::exchange(interactable, value) != value) {
        Announce();
    }
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (std::exchange(blocksRaycasts, value) != value) {
        Announce();
    }
}

void CanvasGroup::Announce() const {
    // Marked before the early return, so a change on an inactive object still reaches its canvas.
    Canvas::MarkChangedAround(Owner());
    if (!Owner().IsActiveInTree()) {
        return;
    }
    for (ICanvasGroupListener* listener : Owner().GetAllInChildren<ICanvasGroupListener>()) {
        // Tested just before each call, since an earlier listener may have disabled this one.
        if (const auto* component = dynamic_cast<Component*>(listener); component->IsActiveAndEnabled()) {
            Guarded(component, [&] { listener->OnCanvasGroupChanged(); });
        }
    }
}

// Turning a mask on or off makes the nearest canvas build its mesh again.
void Mask::OnEnable() {
    Canvas::MarkChangedAround(Owner());
}

void Mask::OnDisable() {
    Canvas::MarkChangedAround(Owner());
}

}  // namespace Engine::Ui
