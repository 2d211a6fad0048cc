/*
 * Keeps one editable graphics preset per run and moves values between it and the quality service.
 * The panel copies the active preset into it, changes single numbers through the setters, and
 * Apply hands the result to the service. Without a services manager both the copying and the
 * applying do nothing.
 */
#include "debug/cheats_quality_level.h"

#include "framework/services/services_manager.h"
#include "framework/shell/quality/quality_service.h"

namespace Korvane::Cheats {

using Vek::Services::ServicesManager;

namespace {

Services::QualityService* Quality() {
    const auto& services = ServicesManager::Instance();
    return services ? &services->Quality() : nullptr;
}

}  // namespace

const std::shared_ptr<CheatsQualityLevel>& CheatsQualityLevel::Instance() {
    struct Holder {
        std::shared_ptr<CheatsQualityLevel> preset = std::make_shared<CheatsQualityLevel>();
    };
    return Engine::PerRun<Holder>().preset;
}

void CheatsQualityLevel::ResetToActiveQualityLevel() {
    Services::QualityService* quality = Quality();
    const Services::QualityService::Preset active = quality ? quality->ActiveQualityLevel() : nullptr;
    // With no active preset the present values stay; when this object is the active one there is
    // nothing to copy.
    if (!active || active.get() == this) {
        return;
    }
    textId = active->TextId();
    lodDistances = active->LodDistances();
    groundLodSteps = active->GroundLodSteps();
    mudLodSteps = active->MudLodSteps();
    waterLodSteps = active->WaterLodSteps();
    resolutionHeight = active->ResolutionHeight();
    renderPipelineAsset = active->RenderPipelineAsset();
}

void CheatsQualityLevel::Apply() {
    Services::QualityService* quality = Quality();
    if (!quality) {
        return;
    }
    // Repeated calls alternate: Cheats, then a copy named Cheats2, then Cheats again, because by
    // then the copy is active and not this object.
    if (quality->ActiveQualityLevel().get() == this) {
        auto copy = std::make_shared<CheatsQualityLevel>(*this);
        copy->SetName(std::string(otherName));
        quality->ApplyQualityLevel(std::move(copy));
    } else {
        quality->ApplyQualityLevel(Instance());
    }
}

}  // namespace Korvane::Cheats
