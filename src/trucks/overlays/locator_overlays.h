// Flat bands drawn on the ground around a locator's area or along a route: a ring, a rectangular frame, a ribbon.
// They live here, below the levels, because the trucks' attach circles are rings too.
#pragma once

#include "engine/render/assets/mesh.h"
#include "engine/render/scene/mesh_renderer.h"

namespace Korvane::Level::Locator {

using Engine::Vec2;
using Engine::Vec3;

/// Builds a mesh in its object's local space at the first frame, and shows it through the object's `MeshRenderer`,
/// whose material comes with the template. Every vertex takes its height from the terrain at its world position.
class BaseLocatorOverlay : public Engine::Component {
public:
    static void Describe(Engine::Type<BaseLocatorOverlay>& type);

    const std::shared_ptr<Engine::Mesh>& Mesh() const { return mesh; }
    virtual void UpdateMesh() = 0;

protected:
    void OnFirstFrame() override;

    /// Of the water where there is some, otherwise of the ground; without a terrain, 0.
    static float SurfaceHeight(Vec2 worldXZ);
    static float GroundHeight(Vec2 worldXZ);
    /// The world XZ of a point of the object's local plane.
    Vec2 WorldXZ(const Vec3& local) const;
    /// Hands a new build to the mesh. Our meshes keep their copy whether or not `markNoLongerReadable` asks to drop
    /// it, so the flag is only kept, for the overlays that say they will change.
    void Upload(Engine::MeshData data);

    float border = 0.5f;        ///< Metres: the width of a ring or frame, and of a ribbon to each side.
    float heightOffset = 0.2f;  ///< Metres above the ground or the water.
    std::shared_ptr<Engine::Mesh> mesh;
    bool markNoLongerReadable = true;
};

class CircleLocatorOverlay : public BaseLocatorOverlay {
public:
    static constexpr int numRadiusSlices = 48;

    static void Describe(Engine::Type<CircleLocatorOverlay>& type);

    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    void UpdateMesh() override;

protected:
    /// How far above the object the ring lies in that direction. Both edges take it, so that the band lies flat
    /// across its width.
    virtual float RingLift(const Vec3& direction) const;

    float radius = 10.0f;  ///< Metres, to the outer edge.
};

class RectangleLocatorOverlay final : public BaseLocatorOverlay {
public:
    static void Describe(Engine::Type<RectangleLocatorOverlay>& type);

    void UpdateMesh() override;

private:
    float width = 10.0f;   ///< Metres along local x.
    float height = 10.0f;  ///< Metres along local z.
};

/// A ribbon along a polyline of the object's local XZ plane, cut into pieces of `segmentSize`. The part that has been
/// passed can be hidden by turning its vertex colours clear.
class LinesLocatorOverlay final : public BaseLocatorOverlay {
public:
    static constexpr float distanceToHideVertex = 2.0f;
    static constexpr float distanceToHideVertexSqr = distanceToHideVertex * distanceToHideVertex;

    static void Describe(Engine::Type<LinesLocatorOverlay>& type);

    LinesLocatorOverlay() { markNoLongerReadable = false; }

    int PointsCount() const { return static_cast<int>(points.size()); }
    Vec2 GetLocalPoint(int index) const { return points.at(index); }
    Vec2 GetWorldPoint(int index) const;
    /// On the ground under it.
    Vec3 GetWorldPoint3(int index) const;
    void AddLocalPoint(Vec2 point, bool updateMesh);
    void AddWorldPoint(Vec2 point, bool updateMesh);
    void HideLocalPoint(Vec2 point);
    void HideWorldPoint(Vec2 point) { HideLocalPoint(ToLocal(point)); }
    float SegmentSize() const { return segmentSize; }
    float Length() const;
    /// Keeps the mesh as it was unless `updateMesh`.
    void ClearPoints(bool updateMesh);
    void UpdateMesh() override;

    const std::vector<Vec3>& CachedVertices() const { return cachedVertices; }
    const std::vector<Engine::Color32>& CachedColors() const { return cachedColors; }

private:
    Vec2 ToLocal(Vec2 worldXZ) const;

    std::vector<Vec2> points;  ///< x is local x, y local z.
    float segmentSize = 0.1f;  ///< Metres.
    std::vector<Vec2> cachedUVs;
    std::vector<Vec3> cachedVertices;
    std::vector<Engine::Color32> cachedColors;
};

}  // namespace Korvane::Level::Locator
