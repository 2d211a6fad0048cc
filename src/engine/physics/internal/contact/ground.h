// A height field's surface, in world space.
#pragma once

#include <algorithm>

#include "engine/physics/height_field_collider.h"
#include "engine/physics/internal/shape.h"

namespace Engine::Dynamics {

class Ground {
public:
    struct Surface {
        double height;
        btVector3 normal;
    };

    /// The cells from `first` up to but not including `end`.
    struct Cells {
        Int2 first;
        Int2 end;
    };

    Ground(const HeightFieldCollider& field, const btVector3& origin)
        : field(field), origin(origin), scale(ToBullet(field.Scale())), cellCount(field.Resolution() - 1) {}
    explicit Ground(const Shape& shape)
        : Ground(*shape.geometry.field, shape.pose.getOrigin() - shape.geometry.center) {}

    btVector3 Vertex(int x, int z) const { return origin + scale * btVector3(x, field.Height(x, z), z); }

    bool Covers(const btVector3& point) const {
        const glm::dvec2 place = InCells(point);
        return place.x >= 0.0 && place.y >= 0.0 && place.x <= cellCount.x && place.y <= cellCount.y;
    }

    bool Contains(const btVector3& point) const { return Covers(point) && point.y() < SurfaceAt(point).height; }

    /// Beyond the field, that of its edge.
    Surface SurfaceAt(const btVector3& point) const;
    Cells CellsUnder(const btDbvtVolume& box) const;
    double HighestIn(const Cells& cells) const;

private:
    glm::dvec2 InCells(const btVector3& point) const {
        return {(point.x() - origin.x()) / scale.x(), (point.z() - origin.z()) / scale.z()};
    }
    /// The same, moved onto the field. Not a number counts as 0.
    glm::dvec2 InCellsClamped(const btVector3& point) const;

    const HeightFieldCollider& field;
    btVector3 origin;
    btVector3 scale;
    Int2 cellCount;
};

}  // namespace Engine::Dynamics
