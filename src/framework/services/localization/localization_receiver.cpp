/*
 * Waits for the table's asset, parses it once and builds a map of texts for whichever language is
 * asked for. The singleton's receiver delivers the asset at once or when the singleton appears,
 * and `OnAsset` stores the result and tells the listeners.
 */
#include "framework/services/localization/localization_receiver.h"

namespace Vek::Services {

using namespace Engine;
using Tools::TextAsset;

DefaultLocalizationReceiver::DefaultLocalizationReceiver(std::unique_ptr<Tools::IAssetReceiver<TextAsset>> receiver)
    : assetReceiver(std::move(receiver)) {
    // The answer may come within this call, before anybody can subscribe to `onReceived`, so users
    // must ask `IsReceived` first.
    assetReceiver->Request({this, &DefaultLocalizationReceiver::OnAsset});
}

void DefaultLocalizationReceiver::OnAsset(const std::shared_ptr<TextAsset>& asset) {
    try {
        if (asset) {
            ReadSaved(asset->Text(), localizationData);
        }
    } catch (const DataError& error) {
        Log::Error("The localisation table \"{}\" is damaged: {}", asset->Path(), error.what());
        // Drops whatever was read before the error.
        localizationData = {};
    }
    assetReceiver->Dispose();
    // Set before the event, so that a listener that asks finds the table received.
    isReceived = true;
    onReceived.Raise();
}

TextsById DefaultLocalizationReceiver::Get(std::optional<std::string_view> localeName) const {
    TextsById texts;
    for (const LocalizationData::Entry& entry : localizationData.localization) {
        // No name equals no id, so a language without a code gets the empty default text for every
        // entry.
        const auto found =
            std::ranges::find_if(entry.locales, [&](const auto& locale) { return localeName == locale.id; });
        texts.emplace(entry.id, (found == entry.locales.end() ? defaultLocale : *found).value);
    }
    return texts;
}

void LocalizationAssetSingleton::InstantiateWithShippedTable() {
    if (!Instance()) {
        Object::Create("Localization").Add<LocalizationAssetSingleton>([](LocalizationAssetSingleton& holder) {
            holder.asset = Tools::LoadIfPresent<TextAsset>(std::string(LocalizationData::resourcePath));
        });
    }
}

void LocalizationAssetSingletonReceiver::Request(const Callback& callback) {
    // Holds a copy of the callback, since it may run long after `Request` has returned.
    const auto deliver = [callback] { callback(LocalizationAssetSingleton::Instance()->Asset()); };
    if (LocalizationAssetSingleton::Instance()) {
        deliver();
    } else {
        LocalizationAssetSingleton::OnInitialized().Add(deliver);
    }
}

}  // namespace Vek::Services
