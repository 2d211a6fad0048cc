// One compiled variant of a shader's pass.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/render/assets/property_block.h"
#include "engine/render/internal/gl/gl_object.h"

namespace Engine {

class Program {
public:
    /// Throws an `Error` with the compiler's messages.
    Program(const std::string& defines, const std::string& source);

    /// Makes it current. Each uniform takes its value from the first of `blocks` that has one; some may be null.
    void Use(std::span<const PropertyBlock* const> blocks);

private:
    struct Uniform {
        PropertyId id;
        GLint location;
        GLenum type;
        int count;
        std::vector<Vec4> sent;  ///< Sending a value again would make the driver start a new batch.
    };

    struct Sampler {
        PropertyId id;
        TextureShape shape;
    };

    void ListUniforms();
    static void Send(Uniform& uniform, std::span<const Vec4> values);

    GlObject object{GlObject::Kind::Program};
    std::vector<Uniform> uniforms;
    std::vector<Sampler> samplers;  ///< By texture unit.
};

}  // namespace Engine
