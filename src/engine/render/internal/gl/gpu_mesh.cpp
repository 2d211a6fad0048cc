/*
 * Copies a mesh to the device when it is new or changed, and binds it for drawing. Bind must bind
 * the vertex array before Upload, because the array records the attribute layout and the index
 * buffer that Upload sets.
 */
#include "engine/render/internal/gl/gpu_mesh.h"

namespace Engine {
namespace {

/// One list of vertex values; the lists lie one after another in the buffer.
struct Stream {
    // Views the values without copying them. A 12-byte value of floats has 12 / 4 = 3 components,
    // a 4-byte value of bytes has 4 / 1 = 4.
    template <class T>
    Stream(GLuint location, const std::vector<T>& values, GLenum type = GL_FLOAT)
        : location(location),
          bytes(std::as_bytes(std::span(values))),
          type(type),
          components(sizeof(T) / (type == GL_FLOAT ? sizeof(float) : 1)) {}

    GLuint location;
    std::span<const std::byte> bytes;
    GLenum type;
    GLint components;
};

}  // namespace

bool GpuMesh::Bind(const Mesh& mesh) {
    const bool isNew = !mesh.gpu || !mesh.gpu->vertexArray;
    if (isNew) {
        mesh.gpu = std::make_shared<GpuMesh>();
    }
    GpuMesh& gpu = *mesh.gpu;
    glBindVertexArray(gpu.vertexArray.Id());
    // The exchange stands first so that it also runs for a new copy; otherwise the flag would
    // survive and cause a second upload.
    if (std::exchange(mesh.isChanged, false) || isNew) {
        // Stays false if the data is faulty. As the change flag is already cleared, later calls
        // return false without validating again.
        gpu.isSound = false;
        Guarded(&mesh, [&] {
            mesh.data.Validate();
            gpu.Upload(mesh.data, isNew ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
            gpu.isSound = true;
        });
    }
    return gpu.isSound;
}

void GpuMesh::Upload(const MeshData& data, GLenum usage) const {
    const Stream streams[] = {
        {Attribute::position, data.positions},
        {Attribute::normal, data.normals},
        {Attribute::color, data.colors, GL_UNSIGNED_BYTE},
        {Attribute::uv0, data.uv0},
        {Attribute::uv1, data.uv1},
        {Attribute::uv2, data.uv2},
        {Attribute::extra0, data.extras[0]},
        {Attribute::extra0 + 1, data.extras[1]},
        {Attribute::extra0 + 2, data.extras[2]},
        {Attribute::joints, data.joints, GL_UNSIGNED_BYTE},
        {Attribute::weights, data.weights},
    };
    size_t total = 0;
    for (const Stream& stream : streams) {
        total += stream.bytes.size();
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertices.Id());
    glBufferData(GL_ARRAY_BUFFER, total, nullptr, usage);
    size_t offset = 0;
    for (const Stream& stream : streams) {
        // Disabling also undoes what an earlier upload of the same mesh enabled.
        if (stream.bytes.empty()) {
            glDisableVertexAttribArray(stream.location);
            continue;
        }
        glBufferSubData(GL_ARRAY_BUFFER, offset, stream.bytes.size(), stream.bytes.data());
        glEnableVertexAttribArray(stream.location);
        // Only colours are normalised: a colour byte of 255 reads as 1.0, but a joint byte of 7 as
        // 7.0.
        glVertexAttribPointer(stream.location, stream.components, stream.type, stream.location == Attribute::color, 0,
                              BufferOffset(offset));
        offset += stream.bytes.size();
    }
    // Three rows of the matrix and one colour, each advancing once per instance.
    for (GLuint location = Attribute::instance; location < Attribute::instance + 4; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(data.indices).size_bytes(), data.indices.data(), usage);
}

}  // namespace Engine
