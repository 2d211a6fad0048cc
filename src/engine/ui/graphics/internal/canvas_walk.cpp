/*
 * Walks the tree of a canvas depth first, each object's graphics before its children, and passes
 * each visitor call the pose, group effect and clip gathered on the way down. The surroundings are
 * copied at each level, so siblings do not affect one another.
 */
#include "engine/ui/graphics/internal/canvas_walk.h"

namespace Engine::Ui {
namespace {

using Visitor = std::function<void(Graphic&, const Surroundings&)>;

// The clip is an upright box in the canvas's space, so a rotated mask cuts at its bounding box.
// Nested masks intersect.
Rect Narrowed(const Surroundings& around, const Mask& mask) {
    const Rect local = mask.GetRectangle().LocalRect();
    const Bounds box = Bounds{Vec3(local.Center(), 0.0f), Vec3(local.size * 0.5f, 0.0f)}.Transformed(around.toCanvas);
    const Rect own = Rect::FromMinMax(Vec2(box.Min()), Vec2(box.Max()));
    const Rect outer = around.clip.value_or(own);
    return Rect::FromMinMax(glm::max(own.min, outer.min), glm::min(own.Max(), outer.Max()));
}

void Walk(const Object& object, Surroundings around, const Visitor& visit) {
    for (Graphic* graphic : object.GetAll<Graphic>()) {
        if (graphic->IsActiveAndEnabled() && !graphic->IsCulled()) {
            visit(*graphic, around);
        }
    }
    // Set after the visits above, so a mask cuts its children but not the graphics on its own
    // object.
    if (const auto* mask = object.Get<Mask>(); mask && mask->IsEnabled()) {
        around.clip = Narrowed(around, *mask);
    }
    for (const auto& child : object.Children()) {
        if (child->IsActiveInTree() && !child->Get<Canvas>()) {
            const Mat4 pose = Compose(child->LocalPosition(), child->LocalRotation(), child->LocalScale());
            Walk(*child, {around.toCanvas * pose, CanvasGroup::EffectOn(*child, around.groups), around.clip}, visit);
        }
    }
}

}  // namespace

void WalkCanvas(const Canvas& canvas, const Visitor& visit) {
    Walk(canvas.Owner(), {.groups = CanvasGroup::EffectOn(canvas.Owner())}, visit);
}

}  // namespace Engine::Ui
