// The shapes that models are put together from.
#pragma once

#include "bake/model/outline.h"
#include "bake/model/surface.h"

namespace Bake {

/// Across x an outline's points are (z, y), a side view; across y they are (x, z), a plan; across z, (x, y).
enum class Along { X, Y, Z };

/// In a recipe its size about the origin, [width, height, length], or its ends, [[x0, x1], [y0, y1], [z0, z1]].
struct Box {
    Bounds bounds;
};

/// An outline, drawn out along an axis.
struct Extrusion {
    static void Describe(Type<Extrusion>& type);
    void Check();

    Along axis = Along::X;
    Outline outline;
    Vec2 span{-0.5f, 0.5f};  ///< Equal ends make a flat patch.
    float outset = 0.0f;     ///< Widens the outline all round.
    float thickness = 0.0f;  ///< Above 0 the outline is an open line, and this makes a bent sheet.
    float wall = 0.0f;       ///< Above 0 only a frame this wide is made, inside the outline.
};

/// A profile of (radius, place on the axis), turned about that axis. It faces outwards where it runs up the axis.
struct Lathe {
    static void Describe(Type<Lathe>& type);
    void Check();

    Along axis = Along::Y;
    Outline profile;
    int sides = 12;
    Vec2 arc{0.0f, 360.0f};  ///< Degrees, from the first coordinate of an outline towards the second.
    Vec2 star;               ///< Every other side's edge is moved by this share of its radius: outwards, and along.
};

/// A round bar along a path.
struct Tube {
    static void Describe(Type<Tube>& type);
    void Check();

    std::vector<Vec3> path;
    Curve radius{{{0.0f, 0.05f}}};  ///< Over 0..1 of its length.
    int sides = 6;
    float rounding = 0.0f;  ///< Of the path's corners.
    bool caps = true;
};

struct Sphere {
    static void Describe(Type<Sphere>& type);
    void Check();

    Vec3 radius{0.5f};
    int detail = 2;  ///< It has 20 triangles times the square of this.
};

/// A level sheet that faces up.
struct Grid {
    static void Describe(Type<Grid>& type);
    void Check();

    Vec2 size{1.0f};
    Int2 cells{1};
};

std::vector<Face> Build(const Box& box, float bevel);
/// The bevel is on the edges of the two ends.
std::vector<Face> Build(const Extrusion& extrusion, float bevel);
/// A texture goes once round a lathe or a tube, and once along it in a metre.
std::vector<Face> Build(const Lathe& lathe);
std::vector<Face> Build(const Tube& tube);
std::vector<Face> Build(const Sphere& sphere);
std::vector<Face> Build(const Grid& grid);
/// One polygon. With four corners it shows a whole texture, from the bottom left, clockwise.
std::vector<Face> BuildPanel(std::span<const Vec3> corners);

}  // namespace Bake

template <>
struct Engine::Codec<Bake::Box> {
    static void Read(const Json& json, Bake::Box& box, Reader& reader);
};
