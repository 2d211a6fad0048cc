// Polygons on their way from a recipe to a mesh. Space is the engine's: left-handed, and a face is seen from the side
// on which its corners run clockwise.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace Bake {

using namespace Engine;

struct Corner {
    Vec3 position;
    Vec2 uv;
    Vec4 color{1.0f};
    Vec3 normal;
    Int2 bones;
    float secondBoneWeight = 0.0f;

    bool operator==(const Corner&) const = default;
};

struct Face {
    /// Points out of the front, and is as long as the face is large.
    Vec3 AreaNormal() const;
    Vec3 Middle() const;
    /// Indices of corners. The face may be concave.
    std::vector<Int3> Triangles() const;

    std::vector<Corner> corners;
    bool isMapped = false;  ///< Its corners have texture coordinates.
};

/// What one shape of a recipe makes. Normals are smoothed within a piece, never between two.
struct Piece {
    std::vector<Face> faces;
    std::string material;
    float smoothAngle = 0.0f;
    bool isShaded = true;
    std::vector<int> bones;
};

/// Adds the face without any corner that repeats the one before, unless that leaves no area.
void AddFace(std::vector<Face>& faces, Face face);

/// A face without texture coordinates.
Face FaceThrough(std::span<const Vec3> points);

/// Faces stay right side out, also when the matrix mirrors.
void Transform(std::vector<Face>& faces, const Mat4& matrix);

/// Gives each corner the normal of the faces that meet there and bend by less than the piece's angle. Large faces
/// count for more, so that a bevel is soft and the sides beside it stay flat.
void SetNormals(Piece& piece);

/// Equal for points that differ only by rounding.
using PlaceKey = std::array<int, 3>;
PlaceKey KeyOf(const Vec3& point);

}  // namespace Bake
