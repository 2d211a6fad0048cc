/*
 * Binds the fields of a profile and of its four effects to the names they have in content, so a
 * new field needs a line here before a file can set it. The profile nests the effects, and each
 * effect describes its own fields. BlendLuts is the one function here that changes values.
 */
#include "engine/render/assets/post_process_profile.h"

namespace Engine {

void ColorGrading::Describe(Type<ColorGrading>& type) {
    type.Field("lut", &ColorGrading::lut)
        .Field("nextLut", &ColorGrading::nextLut)
        .Field("lutBlend", &ColorGrading::lutBlend)
        .Field("brightness", &ColorGrading::brightness)
        .Field("contrast", &ColorGrading::contrast)
        .Field("neutralBrightness", &ColorGrading::neutralBrightness)
        .Field("neutralContrast", &ColorGrading::neutralContrast);
}

// Replaces both tables and the weight together, so that an old weight does not mix a new pair. The
// weight is stored as given, without a clamp.
void ColorGrading::BlendLuts(std::shared_ptr<Texture> from, std::shared_ptr<Texture> to, float blend) {
    lut = std::move(from);
    nextLut = std::move(to);
    lutBlend = blend;
}

void Vignette::Describe(Type<Vignette>& type) {
    type.Field("intensity", &Vignette::intensity).Field("color", &Vignette::color);
}

void Grain::Describe(Type<Grain>& type) {
    type.Field("intensity", &Grain::intensity);
}

void Bloom::Describe(Type<Bloom>& type) {
    type.Field("active", &Bloom::active).Field("threshold", &Bloom::threshold).Field("intensity", &Bloom::intensity);
}

void PostProcessProfile::Describe(Type<PostProcessProfile>& type) {
    type.Field("colorGrading", &PostProcessProfile::colorGrading)
        .Field("vignette", &PostProcessProfile::vignette)
        .Field("grain", &PostProcessProfile::grain)
        .Field("bloom", &PostProcessProfile::bloom);
}

}  // namespace Engine
