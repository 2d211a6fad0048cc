// Boxes, rectangles, rays and planes.
#pragma once

#include <optional>

#include "engine/math/math.h"

namespace Engine {

/// An axis-aligned box.
struct Bounds {
    Vec3 center;
    Vec3 extents;  ///< Half the size.

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }

    bool Contains(const Vec3& point) const { return glm::all(glm::lessThanEqual(glm::abs(point - center), extents)); }
    bool Intersects(const Bounds& other) const {
        return Bounds{center, extents + other.extents}.Contains(other.center);
    }
    Vec3 ClosestPoint(const Vec3& point) const { return glm::clamp(point, Min(), Max()); }

    void Encapsulate(const Vec3& point) { Encapsulate(Bounds{point, Vec3()}); }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }

    /// The axis-aligned box around this one after `matrix` has moved it.
    Bounds Transformed(const Mat4& matrix) const {
        const Mat3 reach(glm::abs(Vec3(matrix[0])), glm::abs(Vec3(matrix[1])), glm::abs(Vec3(matrix[2])));
        return {TransformPoint(matrix, center), reach * extents};
    }

    bool operator==(const Bounds&) const = default;
};

/// An axis-aligned rectangle, y up.
struct Rect {
    Vec2 min;
    Vec2 size;

    static Rect FromMinMax(const Vec2& min, const Vec2& max) { return {min, max - min}; }

    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    /// The lower edges are inside, the upper ones are not.
    bool Contains(const Vec2& point) const {
        return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThan(point, Max()));
    }
    bool Overlaps(const Rect& other) const {
        return glm::all(glm::lessThan(min, other.Max())) && glm::all(glm::lessThan(other.min, Max()));
    }

    bool operator==(const Rect&) const = default;
};

struct Ray {
    Vec3 origin;
    Vec3 direction;  ///< Of unit length.

    Vec3 At(float distance) const { return origin + direction * distance; }
};

struct Plane {
    Vec3 normal;
    float offset = 0.0f;  ///< The signed distance of the origin from the plane.

    static Plane Through(const Vec3& point, const Vec3& normal) {
        const Vec3 unit = Normalized(normal);
        return {unit, -glm::dot(unit, point)};
    }

    float SignedDistance(const Vec3& point) const { return glm::dot(normal, point) + offset; }

    /// How far along `ray` the plane lies; nothing when it is parallel or behind.
    std::optional<float> Raycast(const Ray& ray) const {
        const float approach = -glm::dot(normal, ray.direction);
        const float distance = SignedDistance(ray.origin) / approach;
        return std::abs(approach) > 1e-8f && distance >= 0.0f ? std::optional(distance) : std::nullopt;
    }
};

}  // namespace Engine
