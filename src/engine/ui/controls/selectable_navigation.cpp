// Which control lies next to which.
#include "engine/ui/controls/selectable.h"
#include "engine/ui/layout/layout.h"

namespace Engine::Ui {
namespace {

/// How much worse it is to lie off to the side than further ahead.
constexpr float sidewaysCost = 3.0f;
/// Among controls that are level and equally far, the one with the nearest centre wins.
constexpr float offCenterCost = 0.02f;

/// What it costs to move from one box to another; nothing if the other does not lie that way.
std::optional<float> CostOfMove(const Rect& from, const Rect& to, Direction direction) {
    const int along = AxisOf(direction);
    const int across = 1 - along;
    const Vec2 offset = to.Center() - from.Center();
    const Vec2 gap = glm::abs(offset) - (from.size + to.size) * 0.5f;
    // Boxes that overlap by half on this axis stand beside each other, not one after the other.
    const bool isAhead =
        offset[along] * SignOf(direction) > 0.0f && gap[along] > -0.5f * std::min(from.size[along], to.size[along]);
    if (!isAhead) {
        return std::nullopt;
    }
    return std::max(gap[along], 0.0f) + sidewaysCost * std::max(gap[across], 0.0f) +
           offCenterCost * glm::length(offset);
}

/// An item that has scrolled out of its list can be reached only from inside that list.
bool IsHiddenFrom(const Object& viewer, const Selectable& control) {
    const Mask* mask = control.Owner().GetInParents<Mask>();
    return mask && mask->IsEnabled() && !viewer.IsWithin(mask->Owner()) &&
           !mask->GetRectangle().LocalRect().Overlaps(control.GetRectangle().BoundsIn(mask->Owner()));
}

}  // namespace

void Navigation::Describe(Type<Navigation>& type) {
    type.Field("mode", &Navigation::mode)
        .Field("up", &Navigation::up)
        .Field("down", &Navigation::down)
        .Field("left", &Navigation::left)
        .Field("right", &Navigation::right);
}

Selectable* Selectable::Neighbour(Direction direction) const {
    using Mode = Navigation::Mode;
    if (navigation.mode == Mode::Explicit) {
        const std::array neighbours{navigation.left, navigation.up, navigation.right, navigation.down};
        return neighbours[static_cast<size_t>(direction)].Get();
    }
    const Mode alongMove = AxisOf(direction) == horizontal ? Mode::Horizontal : Mode::Vertical;
    return navigation.mode == Mode::Automatic || navigation.mode == alongMove ? NearestTowards(direction) : nullptr;
}

Selectable* Selectable::NearestTowards(Direction direction) const {
    Layout::RebuildChanged();
    const Rect own = GetRectangle().LocalRect();
    Selectable* nearest = nullptr;
    float lowestCost = infinity;
    for (Selectable* other : All()) {
        if (&other->Owner() == &Owner() || !other->IsNavigable() || IsHiddenFrom(Owner(), *other)) {
            continue;
        }
        const std::optional<float> cost = CostOfMove(own, other->GetRectangle().BoundsIn(Owner()), direction);
        if (cost && *cost < lowestCost) {
            lowestCost = *cost;
            nearest = other;
        }
    }
    return nearest;
}

}  // namespace Engine::Ui
