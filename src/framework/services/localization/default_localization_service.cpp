/*
 * Keeps the texts of one language and replaces them as a whole. `Initialize` asks for the device's
 * language through `SetLanguage`, which queues wishes until the table is there; `OnTableReceived`
 * then replays them through `SwitchTo`, which raises `onChanged` after each switch.
 */
#include "framework/services/localization/default_localization_service.h"

#include "framework/services/localization/iso.h"
#include "framework/services/services_manager.h"

namespace Vek::Services {
namespace {

// One text that is not empty is enough. The size says nothing, since the receiver lists every id
// even for a language it lacks.
bool IsLocalizationCorrect(const TextsById& texts) {
    return std::ranges::any_of(texts, [](const auto& entry) { return !entry.second.empty(); });
}

}  // namespace

void DefaultLocalizationService::Initialize() {
    language = DeviceLanguage::Unknown;
    SetLanguage(ServicesManager::Instance()->Language().Language());
    ReportStatus(ServiceStatus::Initialized);
}

void DefaultLocalizationService::SetLanguage(DeviceLanguage value) {
    // While the language is Unknown even a wish for Unknown passes, as it leads to English.
    if (language != DeviceLanguage::Unknown && (value == language || value == DeviceLanguage::Unknown)) {
        return;
    }
    if (localizationReceiver->IsReceived()) {
        SwitchTo(value);
        return;
    }
    // An empty queue means not yet subscribed, so only the first wish subscribes.
    if (wishesBeforeTable.empty()) {
        localizationReceiver->OnReceived().Add(this, &DefaultLocalizationService::OnTableReceived);
    }
    wishesBeforeTable.push_back(value);
}

void DefaultLocalizationService::OnTableReceived() {
    localizationReceiver->OnReceived().Remove(this, &DefaultLocalizationService::OnTableReceived);
    // All wishes count, not just the last: if the table lacks the last one, an earlier one stands.
    for (const DeviceLanguage wish : std::exchange(wishesBeforeTable, {})) {
        SwitchTo(wish);
    }
}

void DefaultLocalizationService::SwitchTo(DeviceLanguage value) {
    if (TextsById table = localizationReceiver->Get(Tools::Iso::GetIso(value)); IsLocalizationCorrect(table)) {
        language = value;
        localization = std::move(table);
    } else if (language == DeviceLanguage::Unknown) {
        // Taken unchecked, so even an empty table ends with a language set.
        language = DeviceLanguage::English;
        localization = localizationReceiver->Get(Tools::Iso::GetIso(language));
    } else {
        return;
    }
    onChanged.Raise();
}

std::string DefaultLocalizationService::Get(std::string_view id) const {
    if (const auto found = localization.find(id); found != localization.end()) {
        return found->second;
    }
    Engine::Log::Warning("Localization not found for text id: {}", id);
    return std::string(id);
}

}  // namespace Vek::Services
