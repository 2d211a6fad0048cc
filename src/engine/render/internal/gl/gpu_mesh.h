// The device's copy of a mesh, and the layout of the vertex inputs.
#pragma once

#include "engine/render/assets/mesh.h"
#include "engine/render/internal/gl/gl_object.h"

namespace Engine {

/// As "shaders/include/common.glsl" numbers them.
namespace Attribute {
enum : GLuint { position, normal, color, uv0, uv1, uv2, extra0, joints = extra0 + 3, weights, instance };
}

/// What differs between the copies in one draw.
struct Instance {
    Instance(const Mat4& matrix, const Vec4& color) : rows(glm::transpose(matrix)), color(color) {}

    glm::mat3x4 rows;
    Vec4 color;
};

inline const void* BufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

class GpuMesh {
public:
    /// Brings it up to date and binds its vertex array. False, with one error in the log, if its data is faulty.
    static bool Bind(const Mesh& mesh);

private:
    void Upload(const MeshData& data, GLenum usage) const;

    GlObject vertexArray{GlObject::Kind::VertexArray};
    GlObject vertices{GlObject::Kind::Buffer};
    GlObject indices{GlObject::Kind::Buffer};
    bool isSound = false;
};

}  // namespace Engine
