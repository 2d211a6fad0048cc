// A GLSL ES 3.00 file with both stages of one or more passes. Content names it with its ending: "shaders/lit.glsl".
//
//     #pragma queue Transparent
//     #pragma pass Forward blend=Alpha cull=Off depthWrite=Off depthTest=Always depthOffset=On colorMask=RGB
//     #pragma pass Shadow
//     #pragma default _BaseColor 1 1 1 1
//     #pragma default _BaseMap builtin:black
//     #include "shaders/include/common.glsl"
//
//     VARYING vec2 vUv;
//     #ifdef VERTEX
//     void main() { vUv = aUv0; gl_Position = WorldToClip(ObjectToWorld(aPosition)); }
//     #else
//     void main() { fragColor = vec4(vUv, 0.0, 1.0); }
//     #endif
//
// The file is compiled with VERTEX or FRAGMENT, with PASS_<name>, and with the material's keywords defined. A file is
// included once at most. Cameras draw the first pass; the pass named "Shadow", if there is one, casts the shadows.
// "shaders/include/common.glsl" lists the vertex inputs, "shaders/include/lighting.glsl" how to light a surface.
#pragma once

#include <string>
#include <vector>

#include "engine/render/assets/property_block.h"
#include "engine/render/assets/render_state.h"

namespace Engine {

class Shader : public Asset {
public:
    struct Pass {
        std::string name;
        RenderState state;
    };

    /// Reads it and what it includes. It is compiled when it is first drawn; a failure is logged once, by name, and
    /// what uses it is left out.
    static std::shared_ptr<Shader> Load(const std::string& path);

    /// Never empty.
    const std::vector<Pass>& Passes() const { return passes; }
    std::optional<int> FindPass(std::string_view name) const;
    RenderQueue Queue() const { return queue; }
    const PropertyBlock& Defaults() const { return defaults; }
    /// Whether that word stands anywhere in its text.
    bool Mentions(PropertyId word) const;

private:
    friend class ShaderParser;
    friend class GpuShader;

    std::string source;
    std::vector<std::string> files;    ///< By the numbers that the compiler's messages give them.
    std::vector<std::uint64_t> words;  ///< Sorted hashes.
    std::vector<Pass> passes;
    RenderQueue queue = RenderQueue::Opaque;
    PropertyBlock defaults;
    mutable std::shared_ptr<class GpuShader> gpu;
};

}  // namespace Engine
