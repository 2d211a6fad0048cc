/*
 * Shares out a group's inner room among its active children, one axis at a time. Measure says what
 * the group needs, so that an outer layout can size it; Arrange then reads the settled size
 * through Room and writes slots through Put. Changes to the group or its children only mark it,
 * and the work is left to the next rebuild.
 */
#include "engine/ui/layout/layout_groups.h"

namespace Engine::Ui {
namespace {

/// How much of the spare room comes before the content.
float LeadingShare(Align align) {
    return align == Align::Center ? 0.5f : (align == Align::End ? 1.0f : 0.0f);
}

float GapsBetween(size_t count, float gap) {
    return count > 1 ? gap * static_cast<float>(count - 1) : 0.0f;
}

}  // namespace

void LayoutGroup::Describe(Type<LayoutGroup>& type) {
    type.Field("padding", &LayoutGroup::padding).Field("justify", &LayoutGroup::justify);
}

LayoutGroup* LayoutGroup::On(const Object& object) {
    auto* group = object.Get<LayoutGroup>();
    return group && group->IsEnabled() ? group : nullptr;
}

void LayoutGroup::OnEnable() {
    Layout::MarkChanged(Owner());
}

void LayoutGroup::OnDisable() {
    // Slots stay as they are if the group is still enabled and not doomed; otherwise the children
    // return to their own anchors.
    if (!IsEnabled() || IsDoomed()) {
        std::ranges::for_each(Members(), &Rectangle::ClearSlot);
        Layout::MarkChanged(Owner());
    }
}

void LayoutGroup::OnChildrenChanged() {
    Layout::MarkChanged(Owner());
}

void LayoutGroup::OnResized() {
    Layout::MarkChanged(Owner());
}

std::vector<Rectangle*> LayoutGroup::Members() const {
    std::vector<Rectangle*> members;
    for (const auto& child : Owner().Children()) {
        if (child->IsActiveSelf() && !child->IsDoomed() && !Rectangle::Of(*child).IgnoresLayout()) {
            members.push_back(&Rectangle::Of(*child));
        }
    }
    return members;
}

float LayoutGroup::Room(int axis) const {
    return GetRectangle().Size()[axis] - padding.Total()[axis];
}

void LayoutGroup::Put(Rectangle& member, int axis, float offset, float length) const {
    // Slots count from the bottom but offsets from the top: a member 50 long at offset 0 in a room
    // of 200 starts 150 above the lower padding.
    const float fromLowEdge = axis == horizontal ? offset : Room(axis) - offset - length;
    member.SetSlot(axis, padding.Low()[axis] + fromLowEdge, length);
}

void LineGroup::Describe(Type<LineGroup>& type) {
    type.Base<LayoutGroup>()
        .Field("gap", &LineGroup::gap)
        .Field("align", &LineGroup::align)
        .Field("stretch", &LineGroup::stretch);
}

Need LineGroup::Measure(int axis) const {
    const std::vector<Rectangle*> members = Members();
    const auto combine = [&](float a, float b) { return axis == mainAxis ? a + b : std::max(a, b); };
    Need total;
    for (const Rectangle* member : members) {
        const Need need = Layout::Measure(*member, axis);
        total = {combine(total.min, need.min), combine(total.preferred, need.preferred)};
    }
    const float extra = padding.Total()[axis] + (axis == mainAxis ? GapsBetween(members.size(), gap) : 0.0f);
    return {total.min + extra, total.preferred + extra};
}

void LineGroup::Arrange(int axis) {
    axis == mainAxis ? ArrangeAlong() : ArrangeAcross();
}

void LineGroup::ArrangeAlong() {
    const std::vector<Rectangle*> members = Members();
    std::vector<Need> needs;
    Need total;
    float totalGrow = 0.0f;
    for (const Rectangle* member : members) {
        Need need = Layout::Measure(*member, mainAxis);
        if (member->Grow() > 0.0f) {  // Equal shares should give equal lengths, whatever the labels say.
            const bool isFixed = Layout::HasOwnLength(*member, mainAxis);
            // Two such children with labels of 40 and 100 both start from 0, and with equal grow
            // in a room of 300 each gets 150. One with its own length keeps that as its base.
            need.min = need.preferred = isFixed ? need.min : member->MinSize()[mainAxis];
        }
        needs.push_back(need);
        total = {total.min + need.min, total.preferred + need.preferred};
        totalGrow += member->Grow();
    }

    const float room = Room(mainAxis) - GapsBetween(members.size(), gap);
    // How far children get from their minimum towards their preferred length. With totals of 100
    // and 300 and a room of 200 this is 0.5, so a child needing 40 to 100 gets 70.
    const float granted = InverseLerp(total.min, total.preferred, room);
    const float spare = room - Lerp(total.min, total.preferred, granted);
    const float perGrow = totalGrow > 0.0f ? std::max(spare, 0.0f) / totalGrow : 0.0f;
    // Negative when the children do not fit, and then justify decides where they overflow: at
    // Center, -40 moves the first one to 20 before the start.
    const float unused = spare - perGrow * totalGrow;
    const bool spreads = justify == Align::Spread && members.size() > 1 && unused > 0.0f;
    const float step = gap + (spreads ? unused / static_cast<float>(members.size() - 1) : 0.0f);

    float offset = unused * LeadingShare(justify);
    for (size_t index = 0; index < members.size(); ++index) {
        const float length = Lerp(needs[index].min, needs[index].preferred, granted) + perGrow * members[index]->Grow();
        Put(*members[index], mainAxis, offset, length);
        offset += length + step;
    }
}

void LineGroup::ArrangeAcross() {
    const int axis = 1 - mainAxis;
    const float room = Room(axis);
    for (Rectangle* member : Members()) {
        const Need need = Layout::Measure(*member, axis);
        float length = Clamp(room, need.min, need.preferred);
        if (stretch && !Layout::HasOwnLength(*member, axis)) {
            // In a room of 300, a need of 40 to 120 gives 120 unstretched, 300 stretched, or 200
            // with a maximum size of 200.
            length = Clamp(room, need.min, member->MaxSize()[axis] > 0.0f ? member->MaxSize()[axis] : infinity);
        }
        Put(*member, axis, (room - length) * LeadingShare(align), length);
    }
}

void Grid::Describe(Type<Grid>& type) {
    type.Base<LayoutGroup>().Field("cell", &Grid::cell).Field("gap", &Grid::gap).Field("columns", &Grid::columns);
}

int Grid::ColumnCount() const {
    if (columns > 0 || cell.x <= 0.0f) {
        return std::max(columns, 1);
    }
    constexpr float rounding = 0.01f;
    // Solves n cells plus n - 1 gaps for n: with cells of 400, gaps of 24 and a room of 1248, 1272
    // / 424 is 3. The rounding keeps such an exact fit from being truncated to 2.
    return std::max(static_cast<int>((Room(horizontal) + gap.x + rounding) / (cell.x + gap.x)), 1);
}

Need Grid::Measure(int axis) const {
    // Rounds up, so 7 children in 3 columns make 3 rows. The column count may depend on the
    // current width, so the width has to be settled before the height is measured.
    const int rows = (static_cast<int>(Members().size()) + ColumnCount() - 1) / ColumnCount();
    const int count = axis == horizontal ? std::max(columns, 1) : rows;
    const float length = static_cast<float>(count) * cell[axis] + GapsBetween(count, gap[axis]) + padding.Total()[axis];
    return {length, length};
}

void Grid::Arrange(int axis) {
    const int across = ColumnCount();
    const float roomForCells = Room(horizontal) - GapsBetween(across, gap.x);
    const Vec2 size(cell.x > 0.0f ? cell.x : roomForCells / static_cast<float>(across), cell.y);
    const Vec2 start((roomForCells - size.x * static_cast<float>(across)) * LeadingShare(justify), 0.0f);
    int index = 0;
    for (Rectangle* member : Members()) {
        // Index 4 in a grid 3 across lands in column 1 of row 1, both counted from 0.
        const Vec2 offset = start + Vec2(index % across, index / across) * (size + gap);
        Put(*member, axis, offset[axis], size[axis]);
        ++index;
    }
}

}  // namespace Engine::Ui
