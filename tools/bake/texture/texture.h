// A texture recipe: "<name>.texture.json" becomes "<name>.png".
#pragma once

#include "bake/core/job.h"
#include "bake/texture/field.h"
#include "engine/serial/image.h"

namespace Bake {

/// A field, painted over the layers before it.
struct TextureLayer : Field {
    enum class Blend {
        Over,
        Multiply,
        Add,
        Replace,  ///< Sets the channels, alpha too, as plain numbers: for masks and packed maps.
    };

    static void Describe(Type<TextureLayer>& type);

    std::optional<Gradient> ramp;  ///< The colour for each value of the field. Without it: from black to white.
    std::optional<Color> color;    ///< Or one colour, for which the field is the coverage.
    std::optional<Field> mask;     ///< Scales the coverage.
    float opacity = 1.0f;
    Blend blend = Blend::Over;
    std::string channels = "rgba";  ///< Those that it changes.
};

/// A colour lookup table of 16 squares side by side: red grows to the right in each, green upwards, and blue from
/// square to square.
struct Grade {
    static void Describe(Type<Grade>& type);

    float contrast = 1.0f;
    float saturation = 1.0f;
    Vec3 lift;         ///< Added to the shadows.
    Vec3 gamma{1.0f};  ///< Above 1 brightens the middle tones.
    Vec3 gain{1.0f};   ///< Scales the highlights.
};

/// A cube map of the sky for glossy surfaces: six square faces of the recipe's width, stacked from the top down
/// (+x, -x, +y, -y, +z, -z, each as seen from inside). Load it with the option "cube".
struct SkyBox {
    static void Describe(Type<SkyBox>& type);

    Color zenith;
    Color horizon;
    Color ground;
    Vec3 sunDirection{0.0f, -1.0f, 0.0f};  ///< The way that sunlight travels.
    Color sun;                             ///< The glow around the sun; black for none.
    float sunSharpness = 48.0f;            ///< Higher is a smaller glow.
};

struct TextureRecipe {
    static void Describe(Type<TextureRecipe>& type);
    void Check();

    Int2 size{256};
    Color background;  ///< A clear one still lends its colour to filtered edges.
    std::vector<TextureLayer> layers;
    /// Takes red as a height, of this share of the width at 1, and gives its normals: x right, y up, z out.
    std::optional<float> normalMap;
    std::optional<Grade> grade;  ///< In place of all the above.
    std::optional<SkyBox> sky;   ///< Or this.
};

Image Paint(const TextureRecipe& recipe);

void BakeTexture(Job& job);

}  // namespace Bake
