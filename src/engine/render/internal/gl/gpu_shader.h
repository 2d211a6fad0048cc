// The variants of a shader that have been compiled so far.
#pragma once

#include <map>

#include "engine/render/assets/material.h"
#include "engine/render/internal/gl/program.h"

namespace Engine {

/// What the renderer, and not the material, asks of a variant. "shaders/include/lighting.glsl" explains them.
struct ShaderFeatures {
    std::uint8_t shadows = 0;
    std::uint8_t lamps = 0;
    bool pixelLighting = false;
    bool reflectionMap = false;
    bool skinned = false;

    auto operator<=>(const ShaderFeatures&) const = default;
};

class GpuShader {
public:
    /// Null if it does not compile.
    static Program* Find(const Material& material, int passIndex, ShaderFeatures features);

private:
    struct Variant {
        std::uint64_t keywordHash;
        int passIndex;
        ShaderFeatures features;

        auto operator<=>(const Variant&) const = default;
    };

    std::unique_ptr<Program> Compile(const Material& material, const Variant& variant);

    std::weak_ptr<void> device;
    bool isLit = false;
    bool hasReported = false;
    std::map<Variant, std::unique_ptr<Program>> programs;
};

}  // namespace Engine
