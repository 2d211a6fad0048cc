/*
 * Collects objects whose layout has changed and rebuilds each from the nearest object at or above
 * it that no group arranges. MarkChanged fills a queue kept per run; RebuildChanged empties it,
 * while RebuildNow goes straight to one root. A rebuild walks down the tree once per axis, and at
 * each group the needs of the children are measured before lengths are handed out.
 */
#include "engine/ui/layout/layout.h"

#include "engine/ui/layout/layout_groups.h"
#include "engine/ui/statistics.h"

namespace Engine::Ui {
namespace {

struct LayoutQueue {
    std::vector<Ref<Object>> changed;
    Ref<Object> rebuilding;
};

Fit FitOf(const Rectangle& rectangle, int axis) {
    const auto* fitter = rectangle.Owner().Get<SizeFitter>();
    return fitter && fitter->IsEnabled() ? fitter->GetFit(axis) : Fit::None;
}

// Takes the largest need among the enabled content components, starting from the minimum size.
// With a minimum of 50, a maximum of 100 and a text that needs 30 to 120, the result is 50 to 100.
// Where the two bounds conflict, the maximum wins.
Need MeasureContent(const Rectangle& rectangle, int axis) {
    Need need{rectangle.MinSize()[axis], rectangle.MinSize()[axis]};
    for (const auto& component : rectangle.Owner().Components()) {
        if (const auto* content = dynamic_cast<ILayoutContent*>(component.get()); content && component->IsEnabled()) {
            const Need own = content->Measure(axis);
            need = {std::max(need.min, own.min), std::max(need.preferred, own.preferred)};
        }
    }
    const float limit = rectangle.MaxSize()[axis] > 0.0f ? rectangle.MaxSize()[axis] : infinity;
    return {std::min(need.min, limit), std::min(need.preferred, limit)};
}

void Arrange(Object& object, int axis) {
    auto* rectangle = object.Get<Rectangle>();
    // Comes before the group's turn, since the group shares out this size. An arranged rectangle
    // is left alone, as its slot already comes from Measure, which honours the fitter.
    if (rectangle && FitOf(*rectangle, axis) != Fit::None && !rectangle->IsArranged()) {
        rectangle->SetSize(axis, Layout::Measure(*rectangle, axis).preferred);
    }
    if (LayoutGroup* group = LayoutGroup::On(object)) {
        group->Arrange(axis);
    }
    for (int index = 0; index < object.ChildCount(); ++index) {
        if (Object& child = object.Child(index); child.IsActiveSelf() && !child.IsDoomed()) {
            Arrange(child, axis);
        }
    }
}

/// The outermost object whose layout may depend on `object`.
Object& RootOf(Object& object) {
    const auto* rectangle = object.Get<Rectangle>();
    return rectangle && rectangle->IsArranged() ? RootOf(*object.Parent()) : object;
}

int DepthOf(const Object* object) {
    return object ? 1 + DepthOf(object->Parent()) : 0;
}

void Rebuild(Object& root) {
    Ref<Object>& rebuilding = PerRun<LayoutQueue>().rebuilding;
    // The previous value is put back afterwards, so a rebuild started inside another does not end
    // the outer one's suppression of marks.
    const Ref<Object> outer = std::exchange(rebuilding, root);
    Guarded(&root, [&] {
        Arrange(root, horizontal);
        Arrange(root, vertical);
    });
    rebuilding = outer;
    ++PerRun<Statistics>().layouts;
}

}  // namespace

void SizeFitter::Describe(Type<SizeFitter>& type) {
    type.Field("width", &SizeFitter::width).Field("height", &SizeFitter::height);
}

void SizeFitter::SetFit(int axis, Fit fit) {
    (axis == horizontal ? width : height) = fit;
    Layout::MarkChanged(Owner());
}

void SizeFitter::OnEnable() {
    Layout::MarkChanged(Owner());
}

void SizeFitter::OnDisable() {
    Layout::MarkChanged(Owner());
}

Need Layout::Measure(const Rectangle& rectangle, int axis) {
    if (!HasOwnLength(rectangle, axis)) {
        return MeasureContent(rectangle, axis);
    }
    // Both lengths returned are equal, so a group cannot squeeze them. A fitter overrides the size
    // delta, which Arrange itself may have written.
    float length = rectangle.SizeDelta()[axis];
    if (const Fit fit = FitOf(rectangle, axis); fit != Fit::None) {
        const Need need = MeasureContent(rectangle, axis);
        length = fit == Fit::Min ? need.min : need.preferred;
    }
    return {length, length};
}

bool Layout::HasOwnLength(const Rectangle& rectangle, int axis) {
    return rectangle.SizeDelta()[axis] > 0.0f || FitOf(rectangle, axis) != Fit::None;
}

void Layout::MarkChanged(Object& object) {
    LayoutQueue& queue = PerRun<LayoutQueue>();
    // What a rebuild itself changes, it has already taken into account.
    const bool isBeingRebuilt = queue.rebuilding && object.IsWithin(*queue.rebuilding);
    if (object.IsActiveInTree() && !isBeingRebuilt && (queue.changed.empty() || queue.changed.back() != &object)) {
        queue.changed.emplace_back(object);
    }
}

void Layout::RebuildNow(Object& object) {
    Rebuild(RootOf(object));
}

void Layout::RebuildChanged() {
    std::vector<Object*> roots;
    // The queue is swapped for an empty one, so marks made during the rebuilds wait for the next
    // call.
    for (const Ref<Object>& object : std::exchange(PerRun<LayoutQueue>().changed, {})) {
        if (object && object->IsActiveInTree()) {
            roots.push_back(&RootOf(*object));
        }
    }
    // Shallow roots go first, so that a root inside one already rebuilt can be skipped.
    std::ranges::stable_sort(roots, {}, DepthOf);
    std::vector<const Object*> rebuilt;
    for (Object* root : roots) {
        if (std::ranges::none_of(rebuilt, [&](const Object* outer) { return root->IsWithin(*outer); })) {
            Rebuild(*root);
            rebuilt.push_back(root);
        }
    }
}

}  // namespace Engine::Ui
