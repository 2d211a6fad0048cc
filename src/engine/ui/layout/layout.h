// Automatic layout: content says how much room it needs, and groups share theirs out among their children. All widths
// are settled before any height, since the height of a text depends on its width.
#pragma once

#include "engine/ui/layout/rectangle.h"

namespace Engine::Ui {

/// Lengths along one axis.
struct Need {
    float min = 0.0f;
    float preferred = 0.0f;
};

/// For a component whose object has a natural size.
class ILayoutContent {
public:
    virtual Need Measure(int axis) const = 0;

protected:
    ~ILayoutContent() = default;
};

enum class Fit { None, Min, Preferred };

/// Sizes its rectangle to what the content on its object needs.
///
///     "SizeFitter": {"height": "Preferred"}
class SizeFitter final : public Element {
public:
    static void Describe(Type<SizeFitter>& type);

    Fit GetFit(int axis) const { return axis == horizontal ? width : height; }
    void SetFit(int axis, Fit fit);

    void OnEnable() override;
    void OnDisable() override;

private:
    Fit width = Fit::None;
    Fit height = Fit::None;
};

namespace Layout {

/// What `rectangle` asks of a layout group: the size that it was given, or else that of its content.
Need Measure(const Rectangle& rectangle, int axis);
/// Whether it has a length of its own on that axis, which a group will not stretch.
bool HasOwnLength(const Rectangle& rectangle, int axis);

/// Has the layout that `object` takes part in rebuilt before this frame is drawn.
void MarkChanged(Object& object);
/// Rebuilds, inside this call, the layout that `object` takes part in and all those below it.
void RebuildNow(Object& object);
/// Rebuilds all that was marked. The frame loop does this.
void RebuildChanged();

}  // namespace Layout

}  // namespace Engine::Ui
