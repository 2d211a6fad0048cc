// Holds the texts of one language: the device's at first, or English if the table lacks that.
#pragma once

#include "framework/services/localization/localization_receiver.h"
#include "framework/services/localization/localization_service.h"

namespace Vek::Services {

class DefaultLanguageService final : public Service<ILanguageService> {
public:
    DeviceLanguage Language() const override { return Engine::SystemInfo::Current().language; }
};

/// A language is taken as a whole: a text that it lacks is empty, not English.
class DefaultLocalizationService final : public Service<ILocalizationService> {
public:
    explicit DefaultLocalizationService(std::shared_ptr<ILocalizationReceiver> localizationReceiver)
        : localizationReceiver(std::move(localizationReceiver)) {}

    /// It is `Initialized` at once, even while the table is still on its way.
    void Initialize() override;
    DeviceLanguage Language() const override { return language; }
    void SetLanguage(DeviceLanguage value) override;
    std::string Get(std::string_view id) const override;
    bool IsExist(std::string_view id) const override { return localization.contains(id); }
    Engine::Event<>& OnChanged() override { return onChanged; }

private:
    void OnTableReceived();
    void SwitchTo(DeviceLanguage value);

    DeviceLanguage language = DeviceLanguage::Unknown;
    std::shared_ptr<ILocalizationReceiver> localizationReceiver;
    TextsById localization;
    std::vector<DeviceLanguage> wishesBeforeTable;
    Engine::Event<> onChanged;
};

}  // namespace Vek::Services
