// Simple shapes of size 1 around the origin, with normals and texture coordinates. Content names them "builtin:cube".
#pragma once

#include "engine/render/assets/mesh.h"

namespace Engine::Primitives {

/// In the xy plane, for a viewer who looks along +z.
MeshData Quad();
/// In the xz plane, facing up.
MeshData Plane(int cellsPerSide = 16);
MeshData Cube();
MeshData Sphere(int segments = 24);
/// Along y.
MeshData Cylinder(int segments = 24);

}  // namespace Engine::Primitives
