// Ways of getting an asset that may not be there yet.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/assets.h"

namespace Vek::Tools {

/// None when there is no such file; a damaged one still throws.
template <class T>
std::shared_ptr<T> LoadIfPresent(const std::string& path) {
    return Engine::Content::Exists(path) || Engine::Content::Exists(path + ".json") ? Engine::Assets::Load<T>(path)
                                                                                    : nullptr;
}

template <class T>
class IAssetReceiver {
public:
    using Callback = Engine::Handler<const std::shared_ptr<T>&>;

    virtual ~IAssetReceiver() = default;
    /// Calls back inside this call or later.
    virtual void Request(const Callback& callback) = 0;
    virtual void Dispose() = 0;
};

template <class T>
class ResourceAssetReceiver final : public IAssetReceiver<T> {
public:
    explicit ResourceAssetReceiver(std::string assetPath) : assetPath(std::move(assetPath)) {}

    const std::string& AssetPath() const { return assetPath; }
    void Request(const typename IAssetReceiver<T>::Callback& callback) override {
        callback(LoadIfPresent<T>(assetPath));
    }
    void Dispose() override {}

private:
    std::string assetPath;
};

/// Assets that are loaded by name and unloaded together. Its file is a JSON object of their paths by name.
class AssetBundle {
public:
    /// None, after an error in the log, for a file that is missing or damaged.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);

    /// None for a name that it does not list.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        const auto found = paths.find(name);
        if (found == paths.end()) {
            return nullptr;
        }
        const std::shared_ptr<T> asset = Engine::Assets::Load<T>(found->second);
        loaded.push_back(asset);
        return asset;
    }

    /// Frees its assets, but for those that something else still holds.
    void Unload();

private:
    std::map<std::string, std::string, std::less<>> paths;
    std::vector<std::shared_ptr<Engine::Asset>> loaded;
};

class AssetBundleReceiver final : public IAssetReceiver<AssetBundle> {
public:
    /// The path counts from the game's data, in lower case and with either kind of slash.
    explicit AssetBundleReceiver(std::string assetBundlePath);

    const std::string& AssetBundlePath() const { return assetBundlePath; }
    const std::shared_ptr<Tools::AssetBundle>& AssetBundle() const { return assetBundle; }
    void Request(const Callback& callback) override;
    void Dispose() override;

private:
    std::string assetBundlePath;
    std::shared_ptr<Tools::AssetBundle> assetBundle;
};

/// Does not call back if the bundle cannot be loaded.
template <class T>
class AssetBundleAssetReceiver final : public IAssetReceiver<T> {
public:
    AssetBundleAssetReceiver(std::string assetBundlePath, std::string assetName)
        : bundle(std::move(assetBundlePath)), assetName(std::move(assetName)) {}

    const std::string& AssetBundlePath() const { return bundle.AssetBundlePath(); }
    const std::shared_ptr<Tools::AssetBundle>& AssetBundle() const { return bundle.AssetBundle(); }
    const std::string& AssetName() const { return assetName; }

    void Request(const typename IAssetReceiver<T>::Callback& callback) override {
        bundle.Request({});
        if (callback && AssetBundle()) {
            callback(AssetBundle()->template LoadAsset<T>(assetName));
        }
    }
    void Dispose() override { bundle.Dispose(); }

private:
    AssetBundleReceiver bundle;
    std::string assetName;
};

}  // namespace Vek::Tools
