// Offers the graphics presets that this device may use, applies one, and remembers the player's choice.
#pragma once

#include <span>

#include "framework/services/save/save_service.h"
#include "framework/shell/quality/quality_level.h"

namespace Korvane::Services {

/// It has an active preset from its construction on, which needs the registry's device store.
class QualityService final : public Vek::Services::Service<> {
public:
    using Preset = std::shared_ptr<const QualityLevel>;

    static constexpr std::string_view assetPath = "QualityLevels";
    static constexpr std::string_view saveKey = "QualityLevel";

    QualityService();

    /// From the lowest; never empty.
    std::span<const Preset> SupportedQualityLevels() const { return supportedQualityLevels; }
    const Preset& ActiveQualityLevel() const { return activeQualityLevel; }
    const Preset& DefaultQualityLevel() const { return defaultQualityLevel; }

    /// Does nothing for none or for one with the active one's name. The device store's next save keeps the choice,
    /// if it is one of the supported presets.
    void ApplyQualityLevel(Preset qualityLevel);
    /// Raised once another preset is active and applied, for those who read its numbers.
    Engine::Event<>& OnQualityLevelChanged() { return onQualityLevelChanged; }

    /// It is initialised at the next load of the device store.
    void Initialize() override { ReportStatus(Vek::Services::ServiceStatus::Initialization); }

private:
    void ReadTable();
    Preset FindSupported(std::string_view name) const;
    void ApplyResolution(int height);
    void OnAfterLoad(Vek::Services::ISaveKeys& keys);
    void OnBeforeSave(Vek::Services::ISaveKeys& keys);

    std::vector<Preset> supportedQualityLevels;
    Preset activeQualityLevel;
    Preset defaultQualityLevel;
    int maxHeight = 0;
    Engine::Event<> onQualityLevelChanged;
};

}  // namespace Korvane::Services
