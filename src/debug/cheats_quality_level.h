// The debug panel's own graphics preset: a copy of the active one whose numbers the panel may change and apply.
#pragma once

#include "framework/shell/quality/quality_level.h"

namespace Korvane::Cheats {

class CheatsQualityLevel final : public Services::QualityLevel {
public:
    static constexpr std::string_view name = "Cheats";
    /// The name of the copy that `Apply` uses while this preset is active: the service ignores a preset of the active
    /// one's name, so the two names take turns.
    static constexpr std::string_view otherName = "Cheats2";

    /// Made on first use, with a new preset's values, and kept for the run.
    static const std::shared_ptr<CheatsQualityLevel>& Instance();

    CheatsQualityLevel() { QualityLevel::name = name; }

    void SetName(std::string value) { QualityLevel::name = std::move(value); }
    void SetTextId(Vek::TextId value) { textId = std::move(value); }
    void SetLodDistances(Engine::Int4 value) { lodDistances = value; }
    void SetGroundLodSteps(Engine::Int4 value) { groundLodSteps = value; }
    void SetMudLodSteps(Engine::Int4 value) { mudLodSteps = value; }
    void SetWaterLodSteps(Engine::Int4 value) { waterLodSteps = value; }
    void SetResolutionHeight(int value) { resolutionHeight = value; }
    void SetRenderPipelineAsset(std::shared_ptr<Engine::PipelineAsset> value) {
        renderPipelineAsset = std::move(value);
    }

    /// Copies the active preset's detail, resolution and pipeline, unless this one is active. The LOD bias, grass,
    /// wind, post-processing and bloom keep a new preset's values.
    void ResetToActiveQualityLevel();
    /// Makes this preset, or while it is active a copy of it, the active one.
    void Apply();
};

}  // namespace Korvane::Cheats
