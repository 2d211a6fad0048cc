/*
 * Turns each shape of a recipe into polygons. Boxes, extrusions, lathes and tubes are stacks of
 * equally long rings of points, which Skin joins with faces and CapEnds can close; extrusions and
 * lathes then go through Laid, which turns them from z onto their own axis. Spheres, grids and
 * panels make their faces directly. Every face passes through AddFace, which merges repeated
 * corners and drops what has no area, so the builders let points coincide instead of treating a
 * zero bevel or radius as a special case.
 */
#include "bake/model/shapes.h"

namespace Bake {
namespace {

/// Seen from its first end, each ring runs anticlockwise in (x, y) when the rings follow each other along z.
using Ring = std::vector<Vec3>;

/// Faces between neighbouring rings of equal size. `heights` gives each ring's v, if the faces are to be mapped.
void Skin(std::vector<Face>& faces, const std::vector<Ring>& rings, bool isClosed,
          std::span<const float> heights = {}) {
    // The first ring sets the count for all, so there must be at least one ring and none may be
    // shorter than it.
    const size_t count = rings.front().size();
    const size_t sides = isClosed ? count : count - 1;
    const auto corner = [&](size_t ring, size_t side) {
        // On a closed ring `side` can equal `count`: the position then wraps to point 0 while u
        // goes on to 1. In a ring of 6 the last face spans 5/6 to 1 instead of running back to 0.
        const Vec2 uv(static_cast<float>(side) / static_cast<float>(sides), heights.empty() ? 0.0f : heights[ring]);
        return Corner{rings[ring][side % count], uv};
    };
    for (size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        for (size_t side = 0; side < sides; ++side) {
            AddFace(faces,
                    {{corner(ring, side), corner(ring, side + 1), corner(ring + 1, side + 1), corner(ring + 1, side)},
                     !heights.empty()});
        }
    }
}

// The first ring is reversed so that its cap faces away from the last ring.
void CapEnds(std::vector<Face>& faces, const std::vector<Ring>& rings) {
    AddFace(faces, FaceThrough(Ring(rings.front().rbegin(), rings.front().rend())));
    AddFace(faces, FaceThrough(rings.back()));
}

Ring RingAt(const std::vector<Vec2>& outline, float z) {
    Ring ring;
    for (const Vec2& point : outline) {
        ring.emplace_back(point, z);
    }
    return ring;
}

/// Shapes are built along z; this lays them along their own axis.
std::vector<Face> Laid(std::vector<Face> faces, Along axis) {
    // Both matrices swap two axes and so mirror the shape; Transform reverses the corners to make
    // up for it.
    if (axis != Along::Z) {
        Transform(faces, Mat4(axis == Along::X ? Mat3(Axis::forward, Axis::up, Axis::right)
                                               : Mat3(Axis::right, Axis::forward, Axis::up)));
    }
    return faces;
}

/// The distance of each point from the first, along the line.
template <class Point>
std::vector<float> Distances(const std::vector<Point>& line) {
    std::vector<float> distances{0.0f};
    for (size_t index = 1; index < line.size(); ++index) {
        distances.push_back(distances.back() + glm::distance(line[index - 1], line[index]));
    }
    return distances;
}

// Side 0 lies at `arc.x` and side `sides` at `arc.y`: over 0..360, side 3 of 12 is at 90 degrees,
// which is (0, 1).
Vec2 OnCircle(const Vec2& arc, int side, int sides) {
    const float radians = Lerp(arc.x, arc.y, static_cast<float>(side) / static_cast<float>(sides)) * degToRad;
    return {std::cos(radians), std::sin(radians)};
}

/// The twenty faces of an icosahedron are the triples of its corners that are all neighbours.
std::vector<Mat3> Icosahedron() {
    constexpr float golden = 1.618034f;
    std::vector<Vec3> corners;
    for (const Vec2& signs : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, 1), Vec2(-1, -1)}) {
        const Vec2 pair = signs * Vec2(1.0f, golden);
        corners.insert(corners.end(), {{0.0f, pair.x, pair.y}, {pair.x, pair.y, 0.0f}, {pair.y, 0.0f, pair.x}});
    }
    // Neighbouring corners are 2 apart and the next nearest about 3.24, so 2.1 separates them.
    const auto touch = [&](size_t a, size_t b) { return glm::distance(corners[a], corners[b]) < 2.1f; };
    std::vector<Mat3> triangles;
    for (size_t a = 0; a < corners.size(); ++a) {
        for (size_t b = a + 1; b < corners.size(); ++b) {
            // `c` starts after `a`, not after `b`, so each three corners come up in both orders.
            // The determinant is positive only for the order that faces outwards, and it is zero
            // where `b` equals `c`.
            for (size_t c = a + 1; c < corners.size(); ++c) {
                const Mat3 triangle(corners[a], corners[b], corners[c]);
                if (touch(a, b) && touch(b, c) && touch(a, c) && glm::determinant(triangle) > 1.0f) {
                    triangles.push_back(triangle);
                }
            }
        }
    }
    return triangles;
}

}  // namespace

std::vector<Face> Build(const Box& box, float bevel) {
    const Vec3 half = box.bounds.extents;
    bevel = Clamp(bevel, 0.0f, std::min({half.x, half.y, half.z}));
    const Vec3 inner = half - bevel;
    // The middle rings are rectangles with cut corners. At the ends `x` and `y` equal the inner
    // size, so the points fall together in pairs and each cut corner tapers to a triangle. With a
    // bevel the box has 26 faces; without one the rings coincide in pairs and 6 remain.
    const auto octagon = [&](float x, float y, float z) {
        return RingAt({{x, -inner.y},
                       {x, inner.y},
                       {inner.x, y},
                       {-inner.x, y},
                       {-x, inner.y},
                       {-x, -inner.y},
                       {-inner.x, -y},
                       {inner.x, -y}},
                      z);
    };
    const std::vector<Ring> rings{octagon(inner.x, inner.y, -half.z), octagon(half.x, half.y, -inner.z),
                                  octagon(half.x, half.y, inner.z), octagon(inner.x, inner.y, half.z)};
    std::vector<Face> faces;
    Skin(faces, rings, true);
    CapEnds(faces, rings);
    Transform(faces, Compose(box.bounds.center, Quat()));
    return faces;
}

std::vector<Face> Build(const Extrusion& extrusion, float bevel) {
    const bool isSheet = extrusion.thickness > 0.0f;
    const std::vector<Vec2> line = Trace(extrusion.outline, !isSheet);
    const std::vector<Vec2> outline =
        Offset(Anticlockwise(isSheet ? Thicken(line, extrusion.thickness) : line), extrusion.outset, true);
    // The ends are sorted because the rings must follow each other up z for the faces to point
    // outwards. Half the length is the most a bevel can take, as the two would otherwise cross.
    const auto [from, to] = std::minmax(extrusion.span.x, extrusion.span.y);
    bevel = Clamp(bevel, 0.0f, (to - from) * 0.5f);
    const std::vector<Vec2> end = Offset(outline, -bevel, true);
    std::vector<Ring> rings{RingAt(end, from), RingAt(outline, from + bevel), RingAt(outline, to - bevel),
                            RingAt(end, to)};
    std::vector<Face> faces;
    if (extrusion.wall > 0.0f) {
        // The rings now run up the outside, across the far end, down the hole and back across the
        // near end to the first ring. That closes the frame, so it takes no caps. Skin needs
        // `hole` and `end` to have as many points as `outline`.
        const std::vector<Vec2> hole = Offset(outline, -extrusion.wall, true);
        rings.insert(rings.end(), {RingAt(hole, to), RingAt(hole, from), RingAt(end, from)});
    } else {
        CapEnds(faces, rings);
    }
    Skin(faces, rings, true);
    return Laid(std::move(faces), extrusion.axis);
}

std::vector<Face> Build(const Lathe& lathe) {
    const std::vector<Vec2> profile = Trace(lathe.profile, false);
    std::vector<Ring> rings;
    for (const Vec2& point : profile) {
        Ring& ring = rings.emplace_back();
        // There is one more point than sides, since the arc may be open. On a full circle the last
        // point lies on the first but has u = 1.
        for (int side = 0; side <= lathe.sides; ++side) {
            // The shift is a share of the radius: a star of (0.5, 0) moves an odd point from 0.2
            // to 0.3, and a point on the axis stays there.
            const Vec2 moved = side % 2 == 1 ? point + lathe.star * point.x : point;
            ring.emplace_back(OnCircle(lathe.arc, side, lathe.sides) * moved.x, moved.y);
        }
    }
    std::vector<Face> faces;
    // Nothing caps a lathe. It closes only where its profile reaches the axis, and there the faces
    // shrink to triangles.
    Skin(faces, rings, false, Distances(profile));
    return Laid(std::move(faces), lathe.axis);
}

std::vector<Face> Build(const Tube& tube) {
    const std::vector<Vec3> path = RoundCorners(tube.path, tube.rounding);
    const std::vector<float> distances = Distances(path);
    // The path needs two points at least, and some length, because distances are divided by the
    // whole below.
    Quat frame = LookRotation(path[1] - path[0]);
    const Vec2 arc = Vec2(0.0f, 360.0f) + 180.0f / static_cast<float>(tube.sides);  // A square bar lies flat.
    std::vector<Ring> rings;
    for (size_t index = 0; index < path.size(); ++index) {
        // At the first point `in` has no length, and at the last `out` has none, so the other
        // alone gives the direction there.
        const Vec3 in = Normalized(path[index] - path[std::max<size_t>(index, 1) - 1]);
        const Vec3 out = Normalized(path[std::min(index + 1, path.size() - 1)] - path[index]);
        // The sum halves the bend, so both stretches share one slanting ring. Turning the previous
        // frame by the least that is needed, rather than looking along the path afresh, keeps the
        // bar from twisting.
        frame = FromToRotation(frame * Axis::forward, in + out) * frame;
        const float radius = tube.radius.Evaluate(distances[index] / distances.back());
        Ring& ring = rings.emplace_back();
        for (int side = 0; side < tube.sides; ++side) {
            ring.push_back(path[index] + frame * Vec3(OnCircle(arc, side, tube.sides) * radius, 0.0f));
        }
    }
    std::vector<Face> faces;
    Skin(faces, rings, true, distances);
    if (tube.caps) {
        CapEnds(faces, rings);
    }
    return faces;
}

std::vector<Face> Build(const Sphere& sphere) {
    std::vector<Face> faces;
    for (const Mat3& triangle : Icosahedron()) {
        const auto at = [&](int b, int c) {
            // The three weights add up to `detail`; normalizing makes dividing by it needless and
            // pushes the point out to the sphere. The radius comes afterwards, one value per axis,
            // which allows an ellipsoid.
            return glm::normalize(triangle * Vec3(sphere.detail - b - c, b, c)) * sphere.radius;
        };
        for (int b = 0; b < sphere.detail; ++b) {
            for (int c = 0; b + c < sphere.detail; ++c) {
                AddFace(faces, FaceThrough(Ring{at(b, c), at(b + 1, c), at(b, c + 1)}));
                // Between the upright triangles lie inverted ones, except along the last edge. A
                // detail of 2 gives 3 upright and 1 inverted for each of the 20 faces, 80 in all.
                if (b + c + 1 < sphere.detail) {
                    AddFace(faces, FaceThrough(Ring{at(b + 1, c), at(b + 1, c + 1), at(b, c + 1)}));
                }
            }
        }
    }
    return faces;
}

std::vector<Face> Build(const Grid& grid) {
    const auto at = [&](int x, int z) {
        const Vec2 place = (Vec2(x, z) / Vec2(grid.cells) - 0.5f) * grid.size;
        return Vec3(place.x, 0.0f, place.y);
    };
    std::vector<Face> faces;
    for (int z = 0; z < grid.cells.y; ++z) {
        for (int x = 0; x < grid.cells.x; ++x) {
            // Going along z before x is what makes the cell face up.
            AddFace(faces, FaceThrough(Ring{at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x + 1, z)}));
        }
    }
    return faces;
}

std::vector<Face> BuildPanel(std::span<const Vec3> corners) {
    Face face = FaceThrough(corners);
    face.isMapped = corners.size() == 4;
    for (size_t index = 0; face.isMapped && index < corners.size(); ++index) {
        // Corners 0 to 3 get (0, 0), (0, 1), (1, 1) and (1, 0). This comes before AddFace, so that
        // a corner dropped there does not shift the texture on the others.
        face.corners[index].uv = Vec2(index >= 2, index == 1 || index == 2);
    }
    std::vector<Face> faces;
    AddFace(faces, std::move(face));
    return faces;
}

}  // namespace Bake
