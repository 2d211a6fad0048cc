/*
 * Builds the list of presets from the table, keeps one active and ties it to the device store. The
 * constructor reads the table, fills in fallbacks, subscribes to the store and applies the saved
 * preset; later loads apply again, and saves write the name back. The store holds only a name, so
 * one that is no longer offered resolves to null on loading.
 */
#include "framework/shell/quality/quality_service.h"

#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "framework/services/services_manager.h"
#include "framework/shell/quality/quality_levels_asset.h"
#include "framework/shell/quality/resolution.h"

namespace Korvane::Services {

using namespace Engine;
using namespace Vek::Services;

QualityService::QualityService() {
    Guarded(this, [this] { ReadTable(); });
    if (supportedQualityLevels.empty()) {
        supportedQualityLevels.push_back(std::make_shared<QualityLevel>());
    }
    // The default can be missing even with a table: on a slow device it may lie above the offered
    // limit. The lowest preset then takes its place.
    if (!defaultQualityLevel) {
        defaultQualityLevel = supportedQualityLevels.front();
    }

    ISaveService& store = ServicesManager::Instance()->Save();
    store.OnAfterLoad().Add(this, &QualityService::OnAfterLoad);
    store.OnBeforeSave().Add(this, &QualityService::OnBeforeSave);
    // A preset has to be active when construction ends, so the store is read now instead of at its
    // next load.
    if (!activeQualityLevel) {
        OnAfterLoad(store);
    }
}

void QualityService::ReadTable() {
    if (!Content::Exists(fmt::format("{}.json", assetPath))) {
        Log::Warning("Can not find QualityLevelsAsset at path {}", assetPath);
        return;
    }
    const auto table = Assets::Load<QualityLevelsAsset>(assetPath);
    for (const QualityLevel& level : table->QualityLevels()) {
        // Points at the level but shares ownership of the table, so the asset lives as long as one
        // of its presets is held.
        supportedQualityLevels.emplace_back(table, &level);
    }
    defaultQualityLevel = FindSupported(table->DefaultQualityLevelName());
}

QualityService::Preset QualityService::FindSupported(std::string_view name) const {
    const auto found = std::ranges::find(supportedQualityLevels, name, &QualityLevel::Name);
    return found == supportedQualityLevels.end() ? nullptr : *found;
}

void QualityService::ApplyQualityLevel(Preset qualityLevel) {
    // Null keeps the active preset, which the name test below then leaves untouched; with none
    // active yet it means the default.
    if (!qualityLevel) {
        qualityLevel = activeQualityLevel ? activeQualityLevel : defaultQualityLevel;
    }
    if (activeQualityLevel && activeQualityLevel->Name() == qualityLevel->Name()) {
        return;
    }
    activeQualityLevel = qualityLevel;

    ApplyResolution(qualityLevel->ResolutionHeight());
    if (Graphics::Pipeline() != qualityLevel->RenderPipelineAsset()) {
        Graphics::SetPipeline(qualityLevel->RenderPipelineAsset());
    }
    Graphics::SetLodBias(qualityLevel->LodBias());
    if (const auto& profile = qualityLevel->PostProcessProfile(); profile && profile->bloom) {
        profile->bloom->active = qualityLevel->Bloom();
    }
    onQualityLevelChanged.Raise();
}

void QualityService::ApplyResolution(int height) {
    if (maxHeight == 0) {
        // That of the display, since a window may yet grow to fill it.
        maxHeight = Screen::DisplaySize().y;
    }
    // A preset of 1440 on a display 1080 high is drawn at 1080.
    Display::ResolutionTools::Apply(Display::ResolutionTools::GetResolotionByHeight(std::min(height, maxHeight)));
}

void QualityService::OnAfterLoad(ISaveKeys& keys) {
    ApplyQualityLevel(FindSupported(keys.GetString(saveKey)));
    if (Status() == ServiceStatus::Initialization) {
        ReportStatus(ServiceStatus::Initialized);
    }
}

void QualityService::OnBeforeSave(ISaveKeys& keys) {
    // The test is by pointer, so a preset object from elsewhere is not saved even if its name
    // matches.
    if (std::ranges::find(supportedQualityLevels, activeQualityLevel) != supportedQualityLevels.end()) {
        keys.SetString(saveKey, activeQualityLevel->Name());
    }
}

}  // namespace Korvane::Services
