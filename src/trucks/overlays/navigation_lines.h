// One straight leg of a planned route, drawn as a ribbon that follows the surface under it: on the map's relief, or on
// the ground and the water of the level. The map's route planner keeps a chain of them.
#pragma once

#include "trucks/overlays/locator_overlays.h"

namespace Korvane::Level::Locator {

/// A ribbon from `start` to `end` in the object's local XZ plane, cut into pieces of `segmentSize` that each take the
/// height under their ends. Its mesh exists from the moment the object is made, so points can be given at once.
class NavigationLine : public BaseLocatorOverlay {
public:
    static void Describe(Engine::Type<NavigationLine>& type);

    NavigationLine() { markNoLongerReadable = false; }

    Vec2 StartPoint() const { return start; }
    Vec2 EndPoint() const { return end; }
    float Length() const { return glm::distance(start, end); }
    float SegmentSize() const { return segmentSize; }
    const std::vector<Vec3>& Vertices() const { return vertices; }

    /// Rebuilds only when either end differs from the stored one.
    void SetPoints(Vec2 localStart, Vec2 localEnd);
    /// Without `regenerateMesh` the pieces keep their count and stretch or shrink with the leg.
    void SetStartPoint(Vec2 localPoint, bool regenerateMesh);
    void SetEndPoint(Vec2 localPoint, bool regenerateMesh);
    virtual void RecalculateVertices() { UpdateMesh(); }
    /// Empties the mesh and forgets the vertices: the ribbon is no longer drawn.
    virtual void ClearVertices();
    /// A leg shorter than one piece is not drawn, and the mesh keeps what it had.
    void UpdateMesh() override;

    void OnWake() override;

protected:
    /// The height of the surface under a point of the local plane, in local units.
    virtual float GetHeight(Vec2 localPoint) const = 0;

private:
    /// Spreads the pieces that `vertices` holds over the leg as it stands now.
    void PlaceVertices();
    /// Takes the moved vertices into the mesh as they are.
    void MoveVertices();

    Vec2 start{0.0f};
    Vec2 end{0.0f};
    float segmentSize = 0.1f;    ///< Metres.
    std::vector<Vec3> vertices;  ///< Six a piece.
};

/// Lies on the map's relief: it looks down on its own object's layer, where the relief's collider is.
class NavigationMapLine final : public NavigationLine {
public:
    static void Describe(Engine::Type<NavigationMapLine>& type);

protected:
    float GetHeight(Vec2 localPoint) const override;

private:
    float rayStartY = 10.0f;  ///< World height that it looks down from.
    float rayLength = 20.0f;
};

/// Lies on the ground or on the water, and over bridges and whatever else of `layerMask` stands above them.
class NavigationTerrainLine final : public NavigationLine {
public:
    static void Describe(Engine::Type<NavigationTerrainLine>& type);

protected:
    float GetHeight(Vec2 localPoint) const override;

private:
    float rayLength = 10.0f;         ///< How far above the surface a collider may carry the ribbon; 0 for none.
    Engine::LayerMask layerMask{1};  ///< The default layer.
};

}  // namespace Korvane::Level::Locator
