// One graphics preset.
#pragma once

#include "engine/render/assets/pipeline_asset.h"
#include "engine/render/assets/post_process_profile.h"
#include "framework/services/localization/text_id.h"

namespace Korvane::Services {

class QualityLevel {
public:
    static void Describe(Engine::Type<QualityLevel>& type);

    /// Its identity: presets of one name count as the same.
    const std::string& Name() const { return name; }
    const std::string& TextId() const { return textId; }
    /// Metres, for the terrain's four levels of detail; the steps are those of each level's grid.
    Engine::Int4 LodDistances() const { return lodDistances; }
    Engine::Int4 GroundLodSteps() const { return groundLodSteps; }
    Engine::Int4 MudLodSteps() const { return mudLodSteps; }
    Engine::Int4 WaterLodSteps() const { return waterLodSteps; }
    int ResolutionHeight() const { return resolutionHeight; }
    float LodBias() const { return lodBias; }
    bool GrassRenderEnabled() const { return grassRenderEnabled; }
    bool VegetationWindEnabled() const { return vegetationWindEnabled; }
    const std::shared_ptr<Engine::PipelineAsset>& RenderPipelineAsset() const { return renderPipelineAsset; }
    /// The profile whose bloom it switches.
    const std::shared_ptr<Engine::PostProcessProfile>& PostProcessProfile() const { return postProcessProfile; }
    bool Bloom() const { return bloom; }

protected:
    std::string name;
    Vek::TextId textId;
    Engine::Int4 lodDistances{128};
    Engine::Int4 groundLodSteps{32};
    Engine::Int4 mudLodSteps{128};
    Engine::Int4 waterLodSteps{128};
    int resolutionHeight = 1080;
    float lodBias = 1.0f;
    bool grassRenderEnabled = true;
    bool vegetationWindEnabled = true;
    std::shared_ptr<Engine::PipelineAsset> renderPipelineAsset;
    std::shared_ptr<Engine::PostProcessProfile> postProcessProfile;
    bool bloom = false;
};

}  // namespace Korvane::Services
