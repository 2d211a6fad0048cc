/*
 * Turns the paths in content into shared assets, held by the one `AssetCache` of the run. `Load`
 * parts two kinds: a resource comes from its type's own loader, while a data asset is created
 * empty and then filled from its expanded JSON fields. Fields given in place take the same steps
 * through `ReadAsset`, but stay out of the cache.
 */
#include "engine/scene/assets.h"

#include "engine/core/per_run.h"
#include "engine/scene/internal/asset_cache.h"
#include "engine/scene/internal/expansion.h"
#include "engine/scene/registry.h"

namespace Engine {
namespace {

/// Takes the "type" out of a data asset's fields and returns the type to make.
const AssetType& TakeType(Json& fields, const AssetType& fallback) {
    const AssetType* type = &fallback;
    // If the expected type has a field called "type", the entry is plain data and cannot choose a
    // subclass.
    if (const Json* name = fields.Find("type"); name && !fallback.description->HasField("type")) {
        type = FindAssetType(name->AsString());
        if (!type) {
            throw DataError("unknown asset type \"{}\"", name->AsString());
        }
        // Only now, because `name` points into `fields`.
        fields.Erase("type");
    }
    // Null for a resource type too, since that is made only by its `load`.
    if (!type->create) {
        throw DataError("a {} cannot be made from fields alone", ShortTypeName(*type->id));
    }
    return *type;
}

}  // namespace

std::string Asset::LogName() const {
    return path.empty() ? Referent::LogName() : path;
}

std::shared_ptr<Asset> AssetCache::Load(std::string_view path, const AssetType& type) {
    return type.load ? LoadResource(std::string(path), type) : LoadData(std::string(path), type);
}

std::shared_ptr<Asset> AssetCache::LoadResource(const std::string& path, const AssetType& type) {
    // The type is part of the key, so one path loaded as two resource types gives two assets. Data
    // assets go by path alone: a request for another type gets the asset already there, and
    // `CastAsset` accepts or rejects it.
    const std::pair key(path, std::type_index(*type.id));
    if (const auto found = resources.find(key); found != resources.end()) {
        return found->second;
    }
    std::shared_ptr<Asset> asset;
    try {
        asset = type.load(path);
    } catch (const std::exception& error) {
        throw DataError("cannot load \"{}\": {}", path, error.what());
    }
    SetPath(*asset, path);
    // Reached only when loading worked, so a path that failed is tried afresh next time.
    return resources[key] = asset;
}

std::shared_ptr<Asset> AssetCache::LoadData(const std::string& path, const AssetType& type) {
    if (const auto found = dataAssets.find(path); found != dataAssets.end()) {
        return found->second.asset;
    }
    Json fields = ExpandDataAsset(Content::ReadJson(path));
    Reader reader(Reader::Mode::Content);
    std::shared_ptr<Asset> asset;
    try {
        reader.Within("", fields, [&] {
            const AssetType& made = TakeType(fields, type);
            asset = made.create();
            SetPath(*asset, path);
            // If a names b and b names a, the inner load of a finds this entry and gets the asset
            // with its fields not yet all read.
            dataAssets[path] = {asset, &made};  // Before its fields, which may lead back to it.
            // `dynamic_cast<void*>` gives the start of the whole object that was made, which need
            // not be where its `Asset` base lies.
            made.description->Read(fields, dynamic_cast<void*>(asset.get()), reader);
        });
    } catch (...) {
        // Without this, the next load would return the half-read asset instead of reporting the
        // error again.
        dataAssets.erase(path);
        throw;
    }
    return asset;
}

void AssetCache::SetPath(Asset& asset, const std::string& path) {
    asset.path = path;
    // Without a slash `rfind` gives `npos`, and adding 1 wraps to 0, which keeps the whole path.
    // "models/rock.glb" gives "rock.glb".
    asset.name = path.substr(path.rfind('/') + 1);
}

// A count of 1 means that only the cache holds it. Data assets are not touched, so the resources
// they refer to stay.
void AssetCache::UnloadUnused() {
    // Freeing one resource can leave another unused.
    while (std::erase_if(resources, [](const auto& entry) { return entry.second.use_count() == 1; }) > 0) {
    }
}

void AssetCache::Clear() {
    // Data assets can hold each other in a ring, which resetting their fields breaks.
    for (const auto& [path, entry] : dataAssets) {
        // `type` is the type that was really made, perhaps a subclass, and `TakeType` has checked
        // its `create`. Copying a blank one's fields over the asset lets go of what it referred
        // to.
        const std::shared_ptr<Asset> blank = entry.type->create();
        entry.type->description->CopyFields(dynamic_cast<void*>(blank.get()), dynamic_cast<void*>(entry.asset.get()),
                                            {});
    }
    dataAssets.clear();
    resources.clear();
}

std::vector<std::shared_ptr<Asset>> AssetCache::All() const {
    std::vector<std::shared_ptr<Asset>> all;
    all.reserve(dataAssets.size() + resources.size());
    for (const auto& [path, entry] : dataAssets) {
        all.push_back(entry.asset);
    }
    for (const auto& [key, resource] : resources) {
        all.push_back(resource);
    }
    return all;
}

std::vector<std::shared_ptr<Asset>> Detail::LoadedAssets() {
    return PerRun<AssetCache>().All();
}

std::shared_ptr<Asset> Detail::LoadAsset(std::string_view path, const AssetType& type) {
    return PerRun<AssetCache>().Load(path, type);
}

std::shared_ptr<Asset> Detail::ReadAsset(const Json& json, const AssetType& type, Reader& reader) {
    if (!reader.IsStrict()) {
        throw DataError("saved data cannot name an asset");
    }
    if (json.IsNull()) {
        return nullptr;
    }
    if (!json.IsObject()) {
        return LoadAsset(json.AsString(), type);
    }
    Json fields = ExpandDataAsset(json);
    const AssetType& made = TakeType(fields, type);
    // Each read makes a new asset without a path, so equal fields in two places give two separate
    // assets, and `Loaded` lists neither.
    std::shared_ptr<Asset> asset = made.create();
    made.description->Read(fields, dynamic_cast<void*>(asset.get()), reader);
    return asset;
}

void Detail::ThrowWrongAssetType(const Asset& asset, const std::type_info& wanted) {
    throw DataError("\"{}\" is a {}, not a {}", asset.Path(), ShortTypeName(typeid(asset)), ShortTypeName(wanted));
}

void Assets::UnloadUnused() {
    PerRun<AssetCache>().UnloadUnused();
}

}  // namespace Engine
