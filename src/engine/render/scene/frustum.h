// The space that a camera sees.
#pragma once

#include <array>

#include "engine/math/shapes.h"

namespace Engine {

struct Frustum {
    static Frustum FromMatrix(const Mat4& worldToClip);

    /// False only for a box that lies wholly outside one of the planes.
    bool Intersects(const Bounds& box) const {
        for (const Plane& plane : planes) {
            if (plane.SignedDistance(box.center) < -glm::dot(glm::abs(plane.normal), box.extents)) {
                return false;
            }
        }
        return true;
    }

    std::array<Plane, 6> planes;  ///< Left, right, bottom, top, near, far; facing inwards.
};

}  // namespace Engine
