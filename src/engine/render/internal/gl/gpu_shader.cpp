/*
 * Finds the program for a material's pass and the renderer's features, compiling it on first use.
 * The programs hang on the shader, so materials that share it share them too. Variants differ only
 * by the defines put before the same source.
 */
#include "engine/render/internal/gl/gpu_shader.h"

#include <charconv>
#include <sstream>

#include "engine/core/log.h"
#include "engine/render/internal/device.h"

namespace Engine {
namespace {

std::string Defines(const Material& material, int passIndex, const ShaderFeatures& features) {
    std::string text;
    // Zero means no line at all: with shadows at 2 and lamps at 0 there is "#define SHADOWS 2" and
    // no LAMPS.
    const auto define = [&](std::string_view name, int value) {
        if (value != 0) {
            text += fmt::format("#define {} {}\n", name, value);
        }
    };
    define("PASS_" + material.PassName(passIndex), 1);
    for (const std::string& keyword : material.Keywords()) {
        // A keyword that the shader does not mention gives zero and is left out.
        define(keyword, material.GetShader().Mentions(keyword));
    }
    define("SHADOWS", features.shadows);
    define("LAMPS", features.lamps);
    define("PIXEL_LIGHTING", features.pixelLighting);
    define("REFLECTION_MAP", features.reflectionMap);
    define("SKINNED", features.skinned);
    return text;
}

/// Compilers begin a message with the number of its file.
std::string WithFileNames(const std::string& log, std::span<const std::string> files) {
    std::istringstream lines(log);
    std::string named;
    for (std::string line; std::getline(lines, line);) {
        // Starts out of range, and from_chars leaves it so when a line has no leading number; such
        // a line is kept whole. "0:12: error" becomes the first file's name and ":12: error".
        size_t file = files.size();
        const char* rest = std::from_chars(line.data(), line.data() + line.size(), file).ptr;
        named += "\n  " + (file < files.size() ? files[file] + rest : line);
    }
    return named;
}

}  // namespace

Program* GpuShader::Find(const Material& material, int passIndex, ShaderFeatures features) {
    const Shader& shader = material.GetShader();
    // Programs die with their context, so a new device starts with an empty map.
    if (!shader.gpu || shader.gpu->device.expired()) {
        shader.gpu = std::make_shared<GpuShader>();
        shader.gpu->device = Device::Get().Life();
        shader.gpu->isLit = shader.Mentions("LAMPS");
    }
    GpuShader& gpu = *shader.gpu;
    if (!gpu.isLit) {
        // An unlit shader ignores shadows, lamps and reflections. Clearing them keeps equal
        // programs from being compiled several times.
        features = {.pixelLighting = features.pixelLighting, .skinned = features.skinned};
    }
    const Variant variant{material.KeywordHash(), passIndex, features};
    // A failed compilation leaves null in the map, so it is not tried again in each frame.
    const auto [entry, isNew] = gpu.programs.try_emplace(variant);
    if (isNew) {
        entry->second = gpu.Compile(material, variant);
    }
    return entry->second.get();
}

std::unique_ptr<Program> GpuShader::Compile(const Material& material, const Variant& variant) {
    const Shader& shader = material.GetShader();
    try {
        return std::make_unique<Program>(Defines(material, variant.passIndex, variant.features), shader.source);
    } catch (const Error& error) {
        // One report for the shader, however many of its variants fail.
        if (!std::exchange(hasReported, true)) {
            Log::Error("the pass {} of {} does not compile:{}", material.PassName(variant.passIndex), shader.LogName(),
                       WithFileNames(error.what(), shader.files));
        }
        return nullptr;
    }
}

}  // namespace Engine
