/*
 * Turns a post-processing profile into material settings and draws the passes that they call for.
 * Prepare must run before Apply, because it creates the material and sets the keywords that Apply
 * reads. The colour tables are blended on the CPU into a volume that is kept between calls. Bloom
 * goes down through three shrinking targets and back up, and its result is ready before the last
 * pass composes the picture.
 */
#include "engine/render/internal/post_processor.h"

#include "engine/core/log.h"

namespace Engine {
namespace {

constexpr int blendSteps = 64;

// A table of side n is a row of n tiles, for instance 1024 x 32 for a side of 32. A side of at
// least 2 gives every look-up two neighbours to blend between.
bool IsLookupTable(const Texture& texture) {
    return texture.Height() >= 2 && texture.Width() == texture.Height() * texture.Height();
}

/// Samples a lookup table of any size, or none.
class TableReader {
public:
    explicit TableReader(const Texture* texture) {
        if (texture && IsLookupTable(*texture)) {
            image = texture->ToImage();
        } else if (texture) {
            Log::Error("{} is not a lookup table of n tiles of n x n texels", texture->LogName());
        }
    }

    int Side() const { return image.height; }

    Vec3 At(const Vec3& color) const {
        // Without a table colours pass unchanged, so blending with a missing table fades towards
        // the ungraded picture.
        if (Side() == 0) {
            return color;
        }
        const Vec3 place = color * static_cast<float>(Side() - 1);
        // The cell stops one short of the end so that its upper neighbour exists. With a side of
        // 32, red 0.5 lies at 15.5, giving cell 15 and t 0.5; red 1 lies at 31, giving cell 30 and
        // t 1. Colours must lie between 0 and 1.
        const Int3 cell = glm::min(Int3(place), Side() - 2);
        const Vec3 t = place - Vec3(cell);
        const auto alongRed = [&](int green, int blue) {
            // Blue chooses the tile, red the column within it and green the row. Since the red
            // cell is at most the side less 2, texel[1] stays within the tile instead of reaching
            // into the next shade of blue.
            const Color32* texel = &image.At((cell.b + blue) * Side() + cell.r, cell.g + green);
            return Lerp(ToColor(texel[0]).Rgb(), ToColor(texel[1]).Rgb(), t.r);
        };
        return Lerp(Lerp(alongRed(0, 0), alongRed(1, 0), t.g), Lerp(alongRed(0, 1), alongRed(1, 1), t.g), t.b);
    }

private:
    Image image;
};

std::shared_ptr<Texture> BlendTables(const TableReader& from, const TableReader& to, float blend) {
    // The larger table sets the detail and the smaller is resampled to it. The 2 covers the case
    // of two unusable tables, whose sides are 0, and keeps the divisor below above zero.
    const int side = std::max({from.Side(), to.Side(), 2});
    auto volume = std::make_shared<Texture>(Int2(side), TextureOptions{.shape = TextureShape::Volume, .layers = side});
    Image slice(side, side);
    for (int blue = 0; blue < side; ++blue) {
        for (int green = 0; green < side; ++green) {
            for (int red = 0; red < side; ++red) {
                const Vec3 color = Vec3(red, green, blue) / static_cast<float>(side - 1);
                const Vec3 graded = Lerp(from.At(color), to.At(color), blend);
                slice.At(red, green) = ToColor32({graded.r, graded.g, graded.b});
            }
        }
        volume->SetImage(slice, blue);
    }
    return volume;
}

/// Brightness and contrast as a scale and an offset.
Vec2 Levels(const ColorGrading& grading) {
    const float gain = std::max(1.0f + (grading.brightness - grading.neutralBrightness) / 100.0f, 0.0f);
    const float contrast = std::max(1.0f + (grading.contrast - grading.neutralContrast) / 100.0f, 0.0f);
    // Contrast turns about middle grey: 0.5 * contrast + 0.5 * (1 - contrast) is 0.5 again. With
    // brightness 20 and contrast 50 above neutral, the scale is 1.2 * 1.5 = 1.8 and the offset
    // -0.25. Neutral settings give exactly 1 and 0, which Prepare tests for.
    return {gain * contrast, 0.5f * (1.0f - contrast)};
}

}  // namespace

const std::shared_ptr<Texture>& GradingTable::Update(const ColorGrading& grading) {
    // Rounds the blend down to a step from 0 to 64, so a byte of 128 gives 128 * 64 / 255 = 32.
    // Two equal tables stay at step 0, as blending them changes nothing and would only cause
    // rebuilding.
    const int step = grading.lut == grading.nextLut ? 0 : ToByte(grading.lutBlend) * blendSteps / 255;
    if (from != grading.lut || to != grading.nextLut || blendStep != step) {
        from = grading.lut;
        to = grading.nextLut;
        blendStep = step;
        const float blend = static_cast<float>(step) / blendSteps;
        volume = from || to ? BlendTables(TableReader(from.get()), TableReader(to.get()), blend) : nullptr;
    }
    return volume;
}

bool PostProcessor::Prepare(const PostProcessProfile* profile) {
    if (!profile) {
        return false;
    }
    if (!material) {
        material = Material::Create("shaders/post_process.glsl");
    }
    const bool isRich = Graphics::Pipeline()->postEffects;
    const ColorGrading grading = profile->colorGrading.value_or(ColorGrading());
    const Vignette vignette = profile->vignette.value_or(Vignette());
    const Grain grain = profile->grain.value_or(Grain());
    const Bloom bloom = profile->bloom.value_or(Bloom{.active = false});
    const std::shared_ptr<Texture> volume = isRich ? table.Update(grading) : nullptr;
    const Vec2 levels = Levels(grading);

    // Each keyword is set either way on every call, so nothing stays on from an earlier profile.
    // Brightness and contrast need no keyword and apply even when the pipeline turns the richer
    // effects off.
    material->SetKeyword("LOOKUP", volume != nullptr);
    material->SetKeyword("FILM", isRich && (vignette.intensity > 0.0f || grain.intensity > 0.0f));
    material->SetKeyword("BLOOM", isRich && bloom.active && bloom.intensity > 0.0f);
    material->SetTexture("_Lookup", volume);
    material->SetFloat("_LookupSide", volume ? static_cast<float>(volume->Width()) : 1.0f);
    material->SetVector("_Levels", Vec4(levels, 0.0f, 0.0f));
    material->SetColor("_Vignette", vignette.color.WithAlpha(vignette.intensity));
    material->SetFloat("_Grain", grain.intensity);
    material->SetVector("_Bloom", {bloom.threshold, bloom.intensity, 0.0f, 0.0f});
    return !material->Keywords().empty() || levels != Vec2(1.0f, 0.0f);
}

void PostProcessor::Apply(const std::shared_ptr<RenderTexture>& scene, const Canvas& destination) {
    if (material->IsKeywordEnabled("BLOOM")) {
        DrawBloom(scene);
    }
    DrawPass("Compose", scene, destination);
}

void PostProcessor::DrawBloom(const std::shared_ptr<RenderTexture>& scene) {
    for (size_t level = 0; level < bloomLevels.size(); ++level) {
        // A scene of 1920 x 1080 gives 480 x 270, 240 x 135 and 120 x 67. The lower limit of 1
        // keeps tiny scenes from asking for an empty target.
        const Int2 size = glm::max(scene->Size() / (4 << level), 1);
        if (!bloomLevels[level] || bloomLevels[level]->Size() != size) {
            bloomLevels[level] = std::make_shared<RenderTexture>(size);
        }
        DrawPass(level == 0 ? "Bright" : "Shrink", level == 0 ? scene : bloomLevels[level - 1],
                 GpuTexture::CanvasOf(*bloomLevels[level]));
    }
    // Runs from the smallest level to the largest, each pass drawing into the next larger one. The
    // last writes level 0, which Compose then reads.
    for (size_t level = bloomLevels.size() - 1; level > 0; --level) {
        DrawPass("Spread", bloomLevels[level], GpuTexture::CanvasOf(*bloomLevels[level - 1]));
    }
    material->SetTexture("_BloomMap", bloomLevels.front());
}

void PostProcessor::DrawPass(std::string_view pass, const std::shared_ptr<RenderTexture>& source,
                             const Canvas& destination) {
    // One triangle covers the whole screen: its long edge runs from (-1, 3) to (3, -1) and just
    // touches the corner (1, 1).
    const Immediate::Vertex cover[] = {{{-1.0f, -1.0f, 0.0f}}, {{-1.0f, 3.0f, 0.0f}}, {{3.0f, -1.0f, 0.0f}}};
    const int passIndex = material->PassIndex(pass);
    // The source is set before device.Use, which is handed the material. It must not be the target
    // that is being drawn to.
    material->SetTexture("_Source", source);
    material->SetVector("_SourceTexel", Vec4(1.0f / Vec2(source->Size()), 0.0f, 0.0f));
    Device& device = Device::Get();
    device.Select(destination);
    if (device.Use({*material, passIndex, material->State(passIndex)})) {
        device.Draw(cover);
    }
}

}  // namespace Engine
