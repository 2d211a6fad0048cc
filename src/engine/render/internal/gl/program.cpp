/*
 * Compiles and links one shader source as a vertex and a fragment stage, then asks GL which
 * uniforms survived. Plain values and samplers go into separate lists, and each sampler is tied
 * for good to the texture unit that equals its place in its list. Use later walks both lists,
 * looks each name up in the property blocks, and sends only values that differ from those sent
 * last. That cache holds only as long as nothing else writes this program's uniforms.
 */
#include "engine/render/internal/gl/program.h"

#include <algorithm>

#include "engine/render/internal/device.h"

namespace Engine {
namespace {

// AttachStage passes this as the first string because #version has to precede everything else in a
// shader.
constexpr const char* preamble = R"(#version 300 es
precision highp float;
precision highp int;
precision highp sampler2D;
precision highp sampler2DArray;
precision highp sampler3D;
precision highp samplerCube;
)";

constexpr GLenum valueTypes[] = {GL_INT, GL_FLOAT, GL_FLOAT_VEC2, GL_FLOAT_VEC3, GL_FLOAT_VEC4, GL_FLOAT_MAT4};

// The shader and program queries have the same signatures, so this serves both compiling and
// linking. A log longer than the buffer is cut short by GL and still ends in a null.
void ThrowUnless(GLenum status, GLuint id, PFNGLGETSHADERIVPROC getNumber, PFNGLGETSHADERINFOLOGPROC getLog) {
    GLint isGood = GL_FALSE;
    getNumber(id, status, &isGood);
    if (!isGood) {
        char log[2048] = "";
        getLog(id, sizeof(log), nullptr, log);
        throw Error("{}", static_cast<const char*>(log));
    }
}

void AttachStage(GLuint program, GLenum stage, const std::string& defines, const std::string& source) {
    // GL joins the strings in order, so the stage macro and the defines are in force before the
    // source begins. One source can thus hold both stages behind #ifdef.
    const char* texts[] = {preamble, stage == GL_VERTEX_SHADER ? "#define VERTEX\n" : "#define FRAGMENT\n",
                           defines.c_str(), source.c_str()};
    const GLuint shader = glCreateShader(stage);
    glAttachShader(program, shader);
    glDeleteShader(shader);  // It lasts as long as the program.
    glShaderSource(shader, std::size(texts), texts, nullptr);
    glCompileShader(shader);
    ThrowUnless(GL_COMPILE_STATUS, shader, glGetShaderiv, glGetShaderInfoLog);
}

std::optional<TextureShape> SampledShape(GLenum type) {
    switch (type) {
        case GL_SAMPLER_2D:
        case GL_SAMPLER_2D_SHADOW:
            return TextureShape::Flat;
        case GL_SAMPLER_2D_ARRAY:
            return TextureShape::Array;
        case GL_SAMPLER_CUBE:
            return TextureShape::Cube;
        case GL_SAMPLER_3D:
            return TextureShape::Volume;
        default:
            return std::nullopt;
    }
}

// Drops the trailing numbers of each value. The glUniform calls for shorter types read tightly
// packed numbers, so an array of Vec4 cannot be handed to them directly.
template <class T>
std::vector<T> Narrowed(std::span<const Vec4> values) {
    std::vector<T> narrow;
    for (const Vec4& value : values) {
        narrow.emplace_back(value);
    }
    return narrow;
}

/// For the types that take fewer than four numbers of each value.
void SendNarrow(GLint location, GLenum type, std::span<const Vec4> values) {
    // The values must not be empty, since front() is taken. Each temporary vector lives until the
    // end of its statement, so the pointer stays valid during the GL call.
    if (type == GL_FLOAT_VEC3) {
        glUniform3fv(location, values.size(), &Narrowed<Vec3>(values).front().x);
    } else if (type == GL_FLOAT_VEC2) {
        glUniform2fv(location, values.size(), &Narrowed<Vec2>(values).front().x);
    } else if (type == GL_FLOAT) {
        glUniform1fv(location, values.size(), &Narrowed<glm::vec<1, float>>(values).front().x);
    } else {
        // Property values are floats, so an int uniform gets the whole part: 2.9 is sent as 2.
        glUniform1iv(location, values.size(), &Narrowed<glm::vec<1, int>>(values).front().x);
    }
}

// Earlier blocks win and null blocks are passed over. The result is null if no block has the
// property.
const PropertyBlock::Entry* FindIn(std::span<const PropertyBlock* const> blocks, PropertyId id) {
    for (const PropertyBlock* block : blocks) {
        if (const PropertyBlock::Entry* entry = block ? block->Find(id) : nullptr) {
            return entry;
        }
    }
    return nullptr;
}

}  // namespace

Program::Program(const std::string& defines, const std::string& source) {
    AttachStage(object.Id(), GL_VERTEX_SHADER, defines, source);
    AttachStage(object.Id(), GL_FRAGMENT_SHADER, defines, source);
    glLinkProgram(object.Id());
    ThrowUnless(GL_LINK_STATUS, object.Id(), glGetProgramiv, glGetProgramInfoLog);
    ListUniforms();
}

void Program::ListUniforms() {
    // glUniform1i below writes to the current program, so this one must be bound first.
    glUseProgram(object.Id());
    GLint total = 0;
    glGetProgramiv(object.Id(), GL_ACTIVE_UNIFORMS, &total);
    for (GLint index = 0; index < total; ++index) {
        char text[256] = "";
        GLint count = 0;
        GLenum type = 0;
        glGetActiveUniform(object.Id(), index, sizeof(text), nullptr, &count, &type, text);
        const GLint location = glGetUniformLocation(object.Id(), text);
        // GL reports an array with its first index, such as "_Items[0]" with a count of 8. The
        // bracket is cut off so that the property is found as "_Items".
        const std::string_view name = std::string_view(text).substr(0, std::string_view(text).find('['));
        if (const std::optional<TextureShape> shape = SampledShape(type)) {
            // The size before the push is the index that the sampler is about to get, which Use
            // takes as its unit.
            glUniform1i(location, static_cast<GLint>(samplers.size()));
            samplers.push_back({name, *shape});
        } else if (std::ranges::count(valueTypes, type) > 0) {
            uniforms.push_back({name, location, type, count});
        } else {
            throw Error("the uniform {} is not a float, an int, a vec, a mat4 or a sampler", name);
        }
    }
}

void Program::Use(std::span<const PropertyBlock* const> blocks) {
    glUseProgram(object.Id());
    for (Uniform& uniform : uniforms) {
        const PropertyBlock::Entry* entry = FindIn(blocks, uniform.id);
        // A uniform without a value gets an empty span. If it was never sent anything, that equals
        // the empty cache and GL's initial zero stays; otherwise Send resets it to zeros.
        Send(uniform, entry ? entry->Vectors() : std::span<const Vec4>());
    }
    for (size_t unit = 0; unit < samplers.size(); ++unit) {
        const Sampler& sampler = samplers[unit];
        const PropertyBlock::Entry* entry = FindIn(blocks, sampler.id);
        // The first block that has the entry decides: if its texture is missing or of another
        // shape, later blocks are not asked and a white texture of the right shape is bound. A
        // sampler cannot read a texture of another target.
        const bool fits = entry && entry->texture && entry->texture->Options().shape == sampler.shape;
        glActiveTexture(GL_TEXTURE0 + unit);
        GpuTexture::Bind(fits ? *entry->texture : Device::Get().White(sampler.shape));
    }
}

void Program::Send(Uniform& uniform, std::span<const Vec4> values) {
    if (std::ranges::equal(values, uniform.sent)) {
        return;
    }
    uniform.sent.assign(values.begin(), values.end());
    // Counted in Vec4, of which a matrix takes four, one for each column. An array of 8 matrices
    // needs 32.
    const size_t needed = uniform.count * (uniform.type == GL_FLOAT_MAT4 ? 4 : 1);
    std::vector<Vec4> padded;
    // GL reads as many numbers as the count demands, so a short list is filled up with zeros in a
    // copy. The cache keeps the unpadded list, since that is what the next call compares with.
    // Values beyond the needed number are ignored.
    if (values.size() < needed) {
        padded = uniform.sent;
        padded.resize(needed);
        values = padded;
    }
    if (uniform.type == GL_FLOAT_MAT4) {
        glUniformMatrix4fv(uniform.location, uniform.count, GL_FALSE, &values.front().x);
    } else if (uniform.type == GL_FLOAT_VEC4) {
        glUniform4fv(uniform.location, uniform.count, &values.front().x);
    } else {
        SendNarrow(uniform.location, uniform.type, values.first(needed));
    }
}

}  // namespace Engine
