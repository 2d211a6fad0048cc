/*
 * Gets assets by way of a bundle file that lists their paths. The receiver loads the bundle on the
 * first request, keeps it for later ones and unloads it in Dispose.
 */
#include "framework/tools/assets/asset_receivers.h"

#include "engine/core/log.h"

namespace Vek::Tools {

using namespace Engine;

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    try {
        auto bundle = std::make_shared<AssetBundle>();
        ReadContent(Json::ParseContent(Content::ReadText(path), path), bundle->paths);
        return bundle;
    } catch (const DataError& error) {
        Log::Error("Cannot load an asset bundle: {}", error.what());
        return nullptr;
    }
}

void AssetBundle::Unload() {
    // The bundle's own references must go first, or UnloadUnused would find the assets still in
    // use.
    loaded.clear();
    Assets::UnloadUnused();
}

AssetBundleReceiver::AssetBundleReceiver(std::string path) : assetBundlePath(std::move(path)) {
    for (char& letter : assetBundlePath) {
        // The cast to unsigned char keeps std::tolower defined for bytes above 127.
        letter = letter == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
}

void AssetBundleReceiver::Request(const Callback& callback) {
    if (!assetBundle) {
        // A failed load leaves this empty, so the next request tries the file again.
        assetBundle = Tools::AssetBundle::LoadFromFile(assetBundlePath);
    }
    callback(assetBundle);
}

void AssetBundleReceiver::Dispose() {
    if (const auto unloading = std::exchange(assetBundle, nullptr)) {
        unloading->Unload();
    }
}

}  // namespace Vek::Tools
