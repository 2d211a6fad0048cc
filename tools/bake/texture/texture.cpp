/*
 * Makes one image from a recipe by one of three routes: a colour lookup table, a stack of sky
 * faces, or layers painted in turn on a canvas of floating-point colours. A grade wins over a sky,
 * and either leaves the layers unread. Each layer blends with what the ones before it left, so
 * their order matters. The canvas is turned to 8-bit pixels only at the end, after the optional
 * step that reads its red as heights, so that neither blending nor slopes suffer from rounding.
 */
#include "bake/texture/texture.h"

#include <array>

#include "bake/core/checks.h"

namespace Bake {
namespace {

Vec4 Blended(TextureLayer::Blend blend, const Vec4& below, const Vec4& paint, float coverage) {
    using enum TextureLayer::Blend;
    // Replace uses the bare coverage instead, because there the paint's alpha is a number to
    // store, not a strength.
    const float share = coverage * paint.a;
    switch (blend) {
        case Over: {
            // Dividing by the new alpha keeps a clear canvas from tinting the paint: at alpha 0
            // below and a share of 0.5, alpha becomes 0.5 and the colour is wholly the paint's. If
            // both are clear, the colour below stays.
            const float alpha = Lerp(below.a, 1.0f, share);
            return {Lerp(Vec3(below), Vec3(paint), alpha > 0.0f ? share / alpha : 0.0f), alpha};
        }
        case Multiply:
            // The paint fades towards white, which changes nothing: 0.2 at a share of 0.5
            // multiplies by 0.6. Alpha is kept.
            return below * Vec4(Lerp(Vec3(1.0f), Vec3(paint), share), 1.0f);
        case Add:
            return below + Vec4(Vec3(paint) * share, 0.0f);
        case Replace:
            return Lerp(below, paint, coverage);
    }
    return below;
}

void PaintLayer(const TextureLayer& layer, Int2 size, std::vector<Vec4>& canvas) {
    const std::vector<float> values = Evaluate(layer, size);
    // An empty field is 1 everywhere, so a layer without a mask is covered in full.
    const std::vector<float> mask = Evaluate(layer.mask.value_or(Field()), size);
    const auto changes = [&](char channel) { return layer.channels.find(channel) != std::string::npos; };
    const glm::bvec4 channels(changes('r'), changes('g'), changes('b'), changes('a'));
    // A grey layer that replaces only some channels carries its value in alpha too, so that
    // channels "a" stores the field there and not a constant 1.
    const bool isPlainNumber = layer.blend == TextureLayer::Blend::Replace && layer.channels != "rgba";
    for (size_t index = 0; index < canvas.size(); ++index) {
        const float value = values[index];
        const Vec4 grey(Vec3(value), isPlainNumber ? value : 1.0f);
        const Vec4 paint = layer.color ? layer.color->Rgba() : layer.ramp ? layer.ramp->Evaluate(value).Rgba() : grey;
        // With one colour the field is the coverage; otherwise it has already become the paint,
        // and only the mask and opacity count. A colour at value 0.5, mask 0.5 and opacity 0.8
        // covers 0.2.
        const float coverage = Clamp01(mask[index] * (layer.color ? value : 1.0f)) * layer.opacity;
        canvas[index] = glm::mix(canvas[index], Blended(layer.blend, canvas[index], paint, coverage), channels);
    }
}

std::vector<Vec4> NormalsOf(const std::vector<Vec4>& heights, Int2 size, float relief) {
    // Wraps at the edges, so that the normals of a tiling height map tile as well. Adding the size
    // first keeps % from going negative, but reaches only one size beyond the low edges.
    const auto height = [&](int x, int y) { return heights[(y + size.y) % size.y * size.x + (x + size.x) % size.x].r; };
    std::vector<Vec4> normals;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const Vec2 rise(height(x + 1, y) - height(x - 1, y), height(x, y + 1) - height(x, y - 1));
            // The rise spans two pixels, hence the half. Both axes use the width, since pixels are
            // square: at 256 wide and a relief of 0.01, a rise of 0.1 is a slope of 0.128.
            const Vec3 normal = glm::normalize(Vec3(-rise * relief * static_cast<float>(size.x) * 0.5f, 1.0f));
            // The count of normals so far is the index of this pixel, as the loops follow the
            // canvas's row order.
            normals.emplace_back(normal * 0.5f + 0.5f, heights[normals.size()].a);
        }
    }
    return normals;
}

Color32 ToPixel(const Vec4& color) {
    return ToColor32({color.r, color.g, color.b, color.a});
}

Image LookupTable(const Grade& grade) {
    constexpr int steps = 16;
    Image table(steps * steps, steps);
    for (int y = 0; y < table.height; ++y) {
        for (int x = 0; x < table.width; ++x) {
            // Dividing by 15 puts exact 0 and 1 at the ends. At x = 37, y = 15 red is 5/15, green
            // 1 and blue 2/15.
            Vec3 color = Vec3(x % steps, y, x / steps) / (steps - 1.0f);
            color = LerpUnclamped(Vec3(glm::dot(color, Vec3(0.2126f, 0.7152f, 0.0722f))), color, grade.saturation);
            // The clamp must come before the power below, as saturation or contrast above 1 can
            // push a channel under 0.
            color = glm::clamp(LerpUnclamped(Vec3(0.5f), color, grade.contrast), 0.0f, 1.0f);
            color = glm::mix(grade.lift, grade.gain, glm::pow(color, 1.0f / grade.gamma));
            table.At(x, y) = ToPixel({color, 1.0f});
        }
    }
    return table;
}

/// Where texel (u, v) of a face looks, with u and v in -1..1 from the left and from the bottom.
Vec3 CubeDirection(int face, float u, float v) {
    constexpr std::array<std::array<Vec3, 3>, 6> axes{{
        {{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},   // +x: right is -z
        {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}},   // -x
        {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},   // +y
        {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}},   // -y
        {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},    // +z
        {{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}},  // -z
    }};
    const auto& [right, up, out] = axes[static_cast<size_t>(face)];
    // The face stands at distance 1, so edges of neighbours meet: +z at u = 1 and +x at u = -1
    // both look along (1, 0, 1).
    return glm::normalize(right * u + up * v + out);
}

Vec4 SkyColor(const SkyBox& sky, const Vec3& direction) {
    const float height = direction.y;
    // The root makes most of the change near the horizon: a height of 0.25 is already half way to
    // the zenith.
    Vec3 color = height >= 0.0f ? glm::mix(sky.horizon.Rgb(), sky.zenith.Rgb(), std::sqrt(height))
                                : glm::mix(sky.horizon.Rgb(), sky.ground.Rgb(), std::pow(-height, 0.3f));
    const float towardsSun = std::max(glm::dot(direction, -glm::normalize(sky.sunDirection)), 0.0f);
    color += sky.sun.Rgb() * std::pow(towardsSun, sky.sunSharpness);
    return {glm::clamp(color, 0.0f, 1.0f), 1.0f};
}

Image SkyCube(const SkyBox& sky, int side) {
    Image stack(side, side * 6);
    for (int face = 0; face < 6; ++face) {
        // Rows count from the bottom, so face 0 gets the highest block.
        const int bottom = stack.height - (face + 1) * side;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // Samples the middles of texels: a side of 4 gives -0.75, -0.25, 0.25 and 0.75.
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(side) * 2.0f - 1.0f;
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(side) * 2.0f - 1.0f;
                stack.At(x, bottom + y) = ToPixel(SkyColor(sky, CubeDirection(face, u, v)));
            }
        }
    }
    return stack;
}

}  // namespace

void SkyBox::Describe(Type<SkyBox>& type) {
    type.Field("zenith", &SkyBox::zenith).Field("horizon", &SkyBox::horizon).Field("ground", &SkyBox::ground);
    type.Field("sunDirection", &SkyBox::sunDirection).Field("sun", &SkyBox::sun);
    type.Field("sunSharpness", &SkyBox::sunSharpness);
}

void TextureLayer::Describe(Type<TextureLayer>& type) {
    using T = TextureLayer;
    type.Base<Field>().Field("ramp", &T::ramp).Field("color", &T::color).Field("mask", &T::mask);
    type.Field("opacity", &T::opacity).Field("blend", &T::blend).Field("channels", &T::channels);
}

void Grade::Describe(Type<Grade>& type) {
    type.Field("contrast", &Grade::contrast).Field("saturation", &Grade::saturation);
    type.Field("lift", &Grade::lift).Field("gamma", &Grade::gamma).Field("gain", &Grade::gain);
}

void TextureRecipe::Describe(Type<TextureRecipe>& type) {
    using T = TextureRecipe;
    type.Field("size", &T::size).Field("background", &T::background).Field("layers", &T::layers);
    type.Field("normalMap", &T::normalMap).Field("grade", &T::grade).Field("sky", &T::sky).AfterRead(&T::Check);
}

void TextureRecipe::Check() {
    RequireRange("size", size.x, 1, 4096);
    RequireRange("size", size.y, 1, 4096);
}

Image Paint(const TextureRecipe& recipe) {
    if (recipe.grade) {
        return LookupTable(*recipe.grade);
    }
    if (recipe.sky) {
        return SkyCube(*recipe.sky, recipe.size.x);
    }
    Image image(recipe.size.x, recipe.size.y);
    std::vector<Vec4> canvas(image.pixels.size(), recipe.background.Rgba());
    for (const TextureLayer& layer : recipe.layers) {
        PaintLayer(layer, recipe.size, canvas);
    }
    if (recipe.normalMap) {
        canvas = NormalsOf(canvas, recipe.size, *recipe.normalMap);
    }
    std::ranges::transform(canvas, image.pixels.begin(), ToPixel);
    return image;
}

void BakeTexture(Job& job) {
    job.Write(job.Name() + ".png", EncodePng(Paint(job.RecipeAs<TextureRecipe>())));
}

}  // namespace Bake
