// The assets that are loaded in this run.
#pragma once

#include <map>
#include <typeindex>

#include "engine/scene/assets.h"

namespace Engine {

class AssetCache {
public:
    std::shared_ptr<Asset> Load(std::string_view path, const AssetType& type);
    void UnloadUnused();
    void Clear();
    std::vector<std::shared_ptr<Asset>> All() const;

private:
    std::shared_ptr<Asset> LoadResource(const std::string& path, const AssetType& type);
    std::shared_ptr<Asset> LoadData(const std::string& path, const AssetType& type);
    static void SetPath(Asset& asset, const std::string& path);

    struct DataAsset {
        std::shared_ptr<Asset> asset;
        const AssetType* type;
    };

    std::map<std::string, DataAsset> dataAssets;
    /// One file can be read as several kinds of resource.
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> resources;
};

}  // namespace Engine
