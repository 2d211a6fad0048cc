/*
 * Keeps a planned route as ground points in the route object's own frame, with a parallel list of
 * ribbons drawn between them. Editing calls change the points and then go through `UpdateLines`,
 * which makes the ribbons match; `SetNavigationPoints` and the `UpdateNavigationPoint` without
 * arguments leave them stale until the caller redraws. While driving, `UpdateNavigation` trims
 * both lists from the front together. The marker notes clicks and drags as they come and raises
 * its events in the late frame, and the marker and the length label both size themselves from the
 * map's zoom through `MarkerScale`.
 */
#include "frontend/map/navigation.h"

#include "engine/core/time.h"
#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "frontend/map/map_markers.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {

using namespace Engine;

// The route

void WorldNavigation::Describe(Type<WorldNavigation>& type) {
    type.Field("lineTemplate", &WorldNavigation::lineTemplate)
        .Field("distanceToRemovePoint", &WorldNavigation::distanceToRemovePoint)
        .Field("points", &WorldNavigation::points);
}

// A ground point's y is the world's z. Height goes in as zero and the local height is dropped.
Vec2 WorldNavigation::ToLocal(Vec2 world) const {
    const Vec3 local = Owner().InverseTransformPoint({world.x, 0.0f, world.y});
    return {local.x, local.z};
}

std::optional<Vec2> WorldNavigation::TruckPoint() const {
    const auto* truck = Physics::Trucks::FindActiveTruck();
    if (!truck) {
        return std::nullopt;
    }
    const Vec3 at = truck->Owner().Position();
    return ToLocal({at.x, at.z});
}

// The frame is remembered as well as applied, because `UpdateLines` gives it to ribbons made
// later.
void WorldNavigation::SetLinesFrame(const Vec3& localPosition, const Vec3& localScale) {
    linesFrame.emplace(localPosition, localScale);
    for (const auto& line : lines) {
        if (line) {
            line->Owner().SetLocalPosition(localPosition);
            line->Owner().SetLocalScale(localScale);
        }
    }
}

// The slot is erased even when its ribbon is already gone, so the indexes after it always move
// down by one.
void WorldNavigation::DestroyLine(size_t index) {
    if (lines[index]) {
        lines[index]->Owner().Destroy();
    }
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
}

void WorldNavigation::ClearNavigationPoints() {
    points.clear();
    while (!lines.empty()) {
        DestroyLine(lines.size() - 1);
    }
}

// Both points are appended to what the route already holds, so a fresh route needs
// `ClearNavigationPoints` first.
void WorldNavigation::SetupNavigationPoints(Vec2 worldStart, Vec2 worldEnd) {
    points.push_back(ToLocal(worldStart));
    points.push_back(ToLocal(worldEnd));
    UpdateLines();
}

void WorldNavigation::AddNavigationPoint(Vec2 world) {
    points.push_back(ToLocal(world));
    UpdateLines();
}

void WorldNavigation::RemoveNavigationPoint(int index) {
    if (index < 0 || index >= static_cast<int>(points.size())) {
        return;
    }
    points.erase(points.begin() + index);
    // With four points and three ribbons, removing point 1 drops ribbon 1, and removing point 3 is
    // clamped to ribbon 2. `UpdateLines` then gives the remaining ribbons their new ends.
    if (!lines.empty()) {
        DestroyLine(static_cast<size_t>(std::clamp(index, 0, static_cast<int>(lines.size()) - 1)));
    }
    UpdateLines();
}

void WorldNavigation::UpdateNavigationPoint(int index, Vec2 point) {
    if (index < 0 || index >= static_cast<int>(points.size())) {
        return;
    }
    points[static_cast<size_t>(index)] = point;
    UpdateLines();
}

void WorldNavigation::UpdateNavigationPoint() {
    if (const auto truck = TruckPoint(); truck && !points.empty()) {
        points.front() = *truck;
    }
}

void WorldNavigation::SetNavigationPoints(std::vector<Vec2> value) {
    points = std::move(value);
}

void WorldNavigation::UpdateNavigation() {
    const auto truck = TruckPoint();
    if (points.empty() || !truck) {
        return;
    }
    const float reach = DistanceToRemovePointSqr();
    // The search runs from the last point back, so the first hit is the furthest one reached and
    // skipped points go with it. With points 0 to 4 and the truck 1.5 m from point 3, 2.25 is
    // below the default reach of 4: points 0 to 2 and three ribbons go, and point 3 becomes the
    // start. The start itself is not tested, and the empty check above keeps `size() - 1` from
    // wrapping.
    for (size_t k = points.size() - 1; k >= 1; --k) {
        const Vec2 step = points[k] - *truck;
        if (glm::dot(step, step) < reach) {
            points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(k));
            for (size_t i = 0; i < k && !lines.empty(); ++i) {
                DestroyLine(0);
            }
            break;
        }
    }
    if (points.size() == 1) {
        ClearNavigationPoints();
    } else if (!lines.empty() && lines.front()) {
        // Only the ribbon is moved to the truck; the stored start stays where it was.
        lines.front()->SetStartPoint(*truck, false);
    }
}

void WorldNavigation::UpdateLines() {
    // A chain of n points needs n - 1 ribbons; the empty case is taken apart because the unsigned
    // subtraction would wrap.
    const size_t needed = points.empty() ? 0 : points.size() - 1;
    while (lines.size() < needed && lineTemplate) {
        auto& line = Instantiate(*lineTemplate, {.parent = &Owner(), .active = true});
        if (linesFrame) {
            line.Owner().SetLocalPosition(linesFrame->first);
            line.Owner().SetLocalScale(linesFrame->second);
        }
        lines.emplace_back(&line);
    }
    // A line left over from another shape of route would go on drawing an old leg.
    while (lines.size() > needed) {
        DestroyLine(lines.size() - 1);
    }
    // There are at most `needed` ribbons by now, so `points[i + 1]` exists. Without a template
    // there may be fewer.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]) {
            lines[i]->SetPoints(points[i], points[i + 1]);
        }
    }
}

float WorldNavigation::Length() const {
    // The sum is taken over the ribbons, not the points, so it is zero while none are drawn.
    float length = 0.0f;
    for (const auto& line : lines) {
        if (line) {
            length += line->Length();
        }
    }
    return length;
}

// A route point's marker

void MapNavigationMarker::Describe(Type<MapNavigationMarker>& type) {
    type.Field("scaleMin", &MapNavigationMarker::scaleMin)
        .Field("scaleMax", &MapNavigationMarker::scaleMax)
        .Field("scaleMultipler", &MapNavigationMarker::scaleMultipler)
        .Field("doubleTapTime", &MapNavigationMarker::doubleTapTime);
}

void MapNavigationMarker::SetIsOnDraggedEventExist(bool value) {
    if (value) {
        throw Error("a drag of a route marker can only be forgotten, not made up");
    }
    // A zero delta is what marks "no drag", so clearing it is enough.
    draggedEventDelta = Vec2(0.0f);
}

void MapNavigationMarker::OnPointerClick(Ui::PointerEvent& /*event*/) {
    const float now = Time::Now();
    // The second click ends the pair whatever its timing. With 0.6 s, clicks at 1.0 and 1.4 ask
    // for removal; clicks at 1.0 and 2.0 do not, and the next click starts a new pair.
    if (tapTime != 0.0f) {
        if (now - tapTime < doubleTapTime) {
            isOnClosedEventExist = true;
        }
        tapTime = 0.0f;
    } else {
        tapTime = now;
    }
}

void MapNavigationMarker::OnDrag(Ui::PointerEvent& event) {
    draggedEventDelta = event.delta;
    draggedEventPosition = event.position;
}

void MapNavigationMarker::OnLateFrame() {
    if (isOnClosedEventExist) {
        // The flag is cleared before the event is raised, so a handler no longer finds it pending.
        // The drag below is copied and zeroed first for the same reason.
        isOnClosedEventExist = false;
        Owner().SetActive(false);
        OnClosed.Raise(*this);
    }
    if (IsOnDraggedEventExist()) {
        const Vec2 delta = draggedEventDelta;
        draggedEventDelta = Vec2(0.0f);
        OnDragged.Raise(*this, delta, draggedEventPosition);
    }
}

void MapNavigationMarker::OnScaleChangedHandler(float zoom) {
    Owner().SetLocalScale(Vec3(MarkerScale(zoom, scaleMin, scaleMax, scaleMultipler)));
}

// The route's length

void MapDistanceMenu::Describe(Type<MapDistanceMenu>& type) {
    type.Field("text", &MapDistanceMenu::text)
        .Field("scaleMin", &MapDistanceMenu::scaleMin)
        .Field("scaleMax", &MapDistanceMenu::scaleMax)
        .Field("scaleMultipler", &MapDistanceMenu::scaleMultipler);
}

void MapDistanceMenu::SetDistanceValue(int metres) {
    if (text) {
        text->SetText(Format(Vek::Services::Localize("game_distance_m"), metres));
    }
}

void MapDistanceMenu::UpdatePosition(const Vec3& position, const Vec3& cameraDirection) {
    Owner().SetLocalPosition(position);
    localPositionWithoutOffset = position;
    cameraNormalizedXAZ = cameraDirection;
    // The scale in the middle of the range, from which `OnScaleChangedHandler` measures the lift;
    // with the defaults 0.00035 * 5.5 / 2 = 0.0009625. The label stands without lift until that
    // handler runs again.
    scale = scaleMultipler * (scaleMin + scaleMax) / 2.0f;
}

void MapDistanceMenu::OnScaleChangedHandler(float zoom) {
    const float s = MarkerScale(zoom, scaleMin, scaleMax, scaleMultipler);
    Owner().SetLocalScale(Vec3(s));
    // There is no lift up to the middle scale. At a scale of 0.0012 the excess is 0.0002375, and
    // times 140 that lifts the label by 0.03325. The offset is added to the stored position, so
    // repeated zooming does not add up.
    const float lift = std::min(std::max(s - scale, 0.0f), scaleMultipler * scaleMax) * offsetK;
    Owner().SetLocalPosition(localPositionWithoutOffset + (Axis::up + cameraNormalizedXAZ) * lift);
}

}  // namespace Korvane::Gui
