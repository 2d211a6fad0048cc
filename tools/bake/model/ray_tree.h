// Triangles in a tree of boxes, for casting many rays at them.
#pragma once

#include <array>
#include <vector>

#include "engine/math/shapes.h"

namespace Bake {

using namespace Engine;

class RayTree {
public:
    using Triangle = std::array<Vec3, 3>;

    struct Hit {
        float distance = 0.0f;
        bool isFromBehind = false;
    };

    explicit RayTree(std::vector<Triangle> triangles);

    /// A miss is a hit at `reach`.
    Hit Cast(const Ray& ray, float reach) const;

private:
    /// Its descendants follow it, up to the node `next`. A leaf has none.
    struct Node {
        Vec3 min;
        Vec3 max;
        size_t first = 0;
        size_t end = 0;
        size_t next = 0;
    };

    void Split(size_t first, size_t end);

    std::vector<Triangle> triangles;
    std::vector<Node> nodes;
};

}  // namespace Bake
