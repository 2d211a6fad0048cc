// Gets the localisation table to the service, whenever it arrives.
#pragma once

#include "framework/services/localization/localization_data.h"
#include "framework/singletons/singletons.h"
#include "framework/tools/assets/asset_receivers.h"
#include "framework/tools/assets/text_asset.h"

namespace Vek::Services {

using TextsById = std::map<std::string, std::string, std::less<>>;

class ILocalizationReceiver : public Engine::Referent {
public:
    virtual bool IsReceived() const = 0;
    virtual Engine::Event<>& OnReceived() = 0;
    /// Every id with its text in that language, empty where it has none. No ids until the table is received.
    virtual TextsById Get(std::optional<std::string_view> localeName) const = 0;
};

/// A missing table is an empty one, and so is a damaged one, after an error. Of two entries of one id the first counts.
class DefaultLocalizationReceiver final : public ILocalizationReceiver {
public:
    explicit DefaultLocalizationReceiver(std::unique_ptr<Tools::IAssetReceiver<Tools::TextAsset>> assetReceiver);

    bool IsReceived() const override { return isReceived; }
    Engine::Event<>& OnReceived() override { return onReceived; }
    TextsById Get(std::optional<std::string_view> localeName) const override;

private:
    void OnAsset(const std::shared_ptr<Tools::TextAsset>& asset);

    std::unique_ptr<Tools::IAssetReceiver<Tools::TextAsset>> assetReceiver;
    LocalizationData localizationData;
    LocalizationData::Locale defaultLocale;
    bool isReceived = false;
    Engine::Event<> onReceived;
};

/// Brings the table with the first scene: `"LocalizationAssetSingleton": {"asset": "Localization/Localization"}`.
class LocalizationAssetSingleton final
    : public Singletons::AssetSingletonBehaviour<LocalizationAssetSingleton, Tools::TextAsset> {
public:
    /// For a run that skips the first scene. Does nothing when there is an instance.
    static void InstantiateWithShippedTable();
};

class LocalizationAssetSingletonReceiver final : public Tools::IAssetReceiver<Tools::TextAsset> {
public:
    void Request(const Callback& callback) override;
    void Dispose() override {}
};

}  // namespace Vek::Services
