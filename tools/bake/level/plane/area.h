// A part of the ground plane, as a recipe names it:
//
//     "at": [x, z], "radius": 20 or [20, 8]     a disc or an ellipse
//     "at": [x, z], "size": [30, 12]            a rectangle; this and the ellipse can "turn" by degrees to the right
//     "outline": [[x, z], ...]                  inside a smooth closed line
//     "path": [[x, z], ...], "width": 10        a strip
#pragma once

#include "bake/level/plane/path.h"
#include "engine/serial/codecs.h"

namespace Bake::Levels {

class Area {
public:
    static void Describe(Type<Area>& type);

    /// Metres to the edge, negative inside. Beyond `reach` it may be any number that is too.
    float DistanceTo(Vec2 place, float reach) const;
    Vec2 Center() const { return (low + high) * 0.5f; }

private:
    void Prepare();
    float DistanceToShape(Vec2 place) const;

    Vec2 at;
    std::optional<Vec2> radius;
    std::optional<Vec2> size;
    float turn = 0.0f;
    std::optional<std::vector<Vec2>> outline;
    std::optional<std::vector<Vec2>> path;
    float width = 0.0f;
    float ragged = 2.5f;  ///< Metres by which the edge wanders.

    Path line;
    Vec2 ownX;  ///< The shape's own x axis.
    Vec2 low;   ///< The corners of a box around it.
    Vec2 high;
};

}  // namespace Bake::Levels
