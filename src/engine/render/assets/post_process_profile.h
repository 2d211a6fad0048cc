// What is done to a camera's picture before the overlay. It is a shared asset: a change holds for the whole run.
#pragma once

#include <optional>

#include "engine/render/assets/texture.h"

namespace Engine {

/// A lookup table is n tiles of n x n texels side by side: red grows to the right inside a tile, green upwards, and
/// blue from tile to tile. A missing table changes nothing.
struct ColorGrading {
    static void Describe(Type<ColorGrading>& type);

    void BlendLuts(std::shared_ptr<Texture> from, std::shared_ptr<Texture> to, float blend);

    std::shared_ptr<Texture> lut;
    std::shared_ptr<Texture> nextLut;
    float lutBlend = 0.0f;  ///< 0 is `lut` and 1 is `nextLut`.

    // Each unit away from its neutral value is one per cent more or less.
    float brightness = 0.0f;
    float contrast = 0.0f;
    float neutralBrightness = 0.0f;
    float neutralContrast = 0.0f;
};

struct Vignette {
    static void Describe(Type<Vignette>& type);

    float intensity = 0.0f;
    Color color = Color::Black();  ///< What the corners are multiplied by at an intensity of 0.5.
};

struct Grain {
    static void Describe(Type<Grain>& type);

    float intensity = 0.0f;
};

struct Bloom {
    static void Describe(Type<Bloom>& type);

    bool active = true;
    float threshold = 0.8f;
    float intensity = 0.6f;
};

/// A profile holds only the effects that its file names.
class PostProcessProfile : public Asset {
public:
    static void Describe(Type<PostProcessProfile>& type);

    std::optional<ColorGrading> colorGrading;
    std::optional<Vignette> vignette;
    std::optional<Grain> grain;
    std::optional<Bloom> bloom;
};

}  // namespace Engine
