/*
 * Binds the keys of a preset's data to the protected fields of `QualityLevel`, which outside code
 * reads through const getters. A new setting needs its entry here as well as its field and getter,
 * or it keeps the default from the class whatever the data holds.
 */
#include "framework/shell/quality/quality_level.h"

namespace Korvane::Services {

void QualityLevel::Describe(Engine::Type<QualityLevel>& type) {
    type.Field("name", &QualityLevel::name)
        .Field("textId", &QualityLevel::textId)
        .Field("lodDistances", &QualityLevel::lodDistances)
        .Field("groundLodSteps", &QualityLevel::groundLodSteps)
        .Field("mudLodSteps", &QualityLevel::mudLodSteps)
        .Field("waterLodSteps", &QualityLevel::waterLodSteps)
        .Field("resolutionHeight", &QualityLevel::resolutionHeight)
        .Field("lodBias", &QualityLevel::lodBias)
        .Field("grassRenderEnabled", &QualityLevel::grassRenderEnabled)
        .Field("vegetationWindEnabled", &QualityLevel::vegetationWindEnabled)
        .Field("renderPipelineAsset", &QualityLevel::renderPipelineAsset)
        .Field("postProcessProfile", &QualityLevel::postProcessProfile)
        .Field("bloom", &QualityLevel::bloom);
}

}  // namespace Korvane::Services
