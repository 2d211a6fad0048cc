/*
 * Makes the quality settings readable from content: each field is bound to its name, and once they
 * are read, a check refuses values out of range with a DataError.
 */
#include "engine/render/assets/pipeline_asset.h"

namespace Engine {

void PipelineAsset::Describe(Type<PipelineAsset>& type) {
    type.Field("shadows", &PipelineAsset::shadows)
        .Field("shadowMapSize", &PipelineAsset::shadowMapSize)
        .Field("shadowDistance", &PipelineAsset::shadowDistance)
        .Field("shadowCasters", &PipelineAsset::shadowCasters)
        .Field("roundShadowCasters", &PipelineAsset::roundShadowCasters)
        .Field("maxLamps", &PipelineAsset::maxLamps)
        .Field("pixelLighting", &PipelineAsset::pixelLighting)
        .Field("antialiasing", &PipelineAsset::antialiasing)
        .Field("postEffects", &PipelineAsset::postEffects)
        .AfterRead(&PipelineAsset::Validate);
}

void PipelineAsset::Validate() {
    // The distance test is a negated comparison so that NaN fails it too. These limits hold even
    // when shadows are Off.
    if (shadowMapSize < 16 || shadowMapSize > 4096 || !(shadowDistance > 0.0f)) {
        throw DataError("shadows need a map of 16 to 4096 texels and a distance above 0");
    }
    if (maxLamps < 0 || maxLamps > lampLimit) {
        throw DataError("maxLamps must be 0 to {}", lampLimit);
    }
}

}  // namespace Engine
