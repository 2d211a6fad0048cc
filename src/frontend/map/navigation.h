// Routes that the player plans on the map: a chain of ground points joined by ribbons, drawn on the relief while the
// map is open and over the ground while driving, where it shrinks as the truck reaches its points. Each point after
// the start has a marker on the map that can be dragged, or removed with a double tap; a label at the last one shows
// the route's length.
#pragma once

#include "engine/ui/events/events.h"
#include "engine/ui/text/text.h"
#include "trucks/overlays/navigation_lines.h"

namespace Korvane::Gui {

using Level::Locator::NavigationLine;

/// One route. Its object stands at the world's origin, unturned and unscaled, so its frame is the world's; points
/// given in the world are taken into that frame all the same. After every redraw line i joins point i and point i + 1.
class WorldNavigation final : public Engine::Component {
public:
    static void Describe(Engine::Type<WorldNavigation>& type);

    /// Empties the points and destroys every line.
    void ClearNavigationPoints();
    void SetupNavigationPoints(Engine::Vec2 worldStart, Engine::Vec2 worldEnd);
    void AddNavigationPoint(Engine::Vec2 world);
    void RemoveNavigationPoint(int index);
    /// Replaces a point with one already in the route's frame.
    void UpdateNavigationPoint(int index, Engine::Vec2 point);
    /// Moves the start to the active truck, without redrawing.
    void UpdateNavigationPoint();
    /// Takes another route's points as they are, without redrawing.
    void SetNavigationPoints(std::vector<Engine::Vec2> value);
    /// Drops the points before the furthest one that the active truck has reached, and draws the first leg from the
    /// truck. A route whose last point is reached is emptied.
    void UpdateNavigation();
    /// Makes the missing lines and gives every line its two points.
    void UpdateLines();

    float Length() const;
    const std::vector<Engine::Vec2>& NavigationPoints() const { return points; }
    const std::vector<Engine::Ref<NavigationLine>>& NavigationLines() const { return lines; }
    float DistanceToRemovePointSqr() const { return distanceToRemovePoint * distanceToRemovePoint; }

    /// Where new lines stand below the route and how they are scaled: the map's route draws its world points onto
    /// the relief this way.
    void SetLinesFrame(const Engine::Vec3& localPosition, const Engine::Vec3& localScale);

private:
    Engine::Vec2 ToLocal(Engine::Vec2 world) const;
    /// The active truck's ground position in the route's frame, if there is an active truck.
    std::optional<Engine::Vec2> TruckPoint() const;
    void DestroyLine(size_t index);

    Engine::Ref<NavigationLine> lineTemplate;
    float distanceToRemovePoint = 2.0f;  ///< Metres: a point this near the truck is reached.
    std::vector<Engine::Vec2> points;    ///< Ground points (x, z); the first is the start.
    std::vector<Engine::Ref<NavigationLine>> lines;
    std::optional<std::pair<Engine::Vec3, Engine::Vec3>> linesFrame;
};

/// The marker of a route point on the map. A second click within `doubleTapTime` removes it; a drag moves it. Both
/// are reported in the late frame.
class MapNavigationMarker final : public Engine::Component, public Engine::Ui::IPointerClick, public Engine::Ui::IDrag {
public:
    static void Describe(Engine::Type<MapNavigationMarker>& type);

    bool IsOnClosedEventExist() const { return isOnClosedEventExist; }
    bool IsOnDraggedEventExist() const { return draggedEventDelta != Engine::Vec2(0.0f); }
    /// Only false may be given: it forgets a pending drag.
    void SetIsOnDraggedEventExist(bool value);

    void OnPointerClick(Engine::Ui::PointerEvent& event) override;
    void OnDrag(Engine::Ui::PointerEvent& event) override;
    void OnLateFrame() override;
    void OnScaleChangedHandler(float zoom);

    Engine::Event<MapNavigationMarker&> OnClosed;
    Engine::Event<MapNavigationMarker&, Engine::Vec2, Engine::Vec2> OnDragged;  ///< Delta and screen position.

private:
    float scaleMin = 1.0f;
    float scaleMax = 2.5f;
    float scaleMultipler = 0.01f;
    float doubleTapTime = 0.6f;  ///< Seconds of game time.
    bool isOnClosedEventExist = false;
    Engine::Vec2 draggedEventDelta{0.0f};
    Engine::Vec2 draggedEventPosition{0.0f};
    float tapTime = 0.0f;  ///< Of the first click of a possible double click; 0 for none.
};

/// The route's length, at its last marker. It rides up and towards the camera as the zoom grows past the middle of
/// its range, so that the marker stays visible under it.
class MapDistanceMenu final : public Engine::Component {
public:
    static constexpr float offsetK = 140.0f;

    static void Describe(Engine::Type<MapDistanceMenu>& type);

    /// In whole metres.
    void SetDistanceValue(int metres);
    void UpdatePosition(const Engine::Vec3& position, const Engine::Vec3& cameraDirection);
    void OnScaleChangedHandler(float zoom);

private:
    Engine::Ref<Engine::Ui::Text> text;
    float scaleMin = 1.8f;
    float scaleMax = 3.7f;
    float scaleMultipler = 0.00035f;
    Engine::Vec3 localPositionWithoutOffset{0.0f};
    Engine::Vec3 cameraNormalizedXAZ{0.0f};
    float scale = 0.0f;
};

}  // namespace Korvane::Gui
