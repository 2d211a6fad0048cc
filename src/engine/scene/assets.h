// Shared things that content names by path: meshes, textures, sounds, tables.
//
// A resource has a `static std::shared_ptr<T> Load(const std::string& path)` and stays loaded while it is in use.
// Any other asset is a data asset: the described fields in "<path>.json", kept for the whole run. That file may name
// a registered subclass as its "type", and another file whose fields it starts from as "extends".
// A field that holds either kind is a `std::shared_ptr<T>`; content gives a path, or a data asset's fields in place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/content.h"
#include "engine/serial/codecs.h"

namespace Engine {

class Asset : public Referent {
public:
    /// Where it was loaded from; empty for one that code made.
    const std::string& Path() const { return path; }
    /// The last step of the path, unless it was set.
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    std::string LogName() const override;

private:
    friend class AssetCache;

    std::string path;
    std::string name;
};

/// How to make one kind of asset.
struct AssetType {
    const std::type_info* id = nullptr;
    const TypeInfo* description = nullptr;
    std::shared_ptr<Asset> (*create)() = nullptr;                  ///< Null for an abstract type.
    std::shared_ptr<Asset> (*load)(const std::string&) = nullptr;  ///< Set for a resource.
};

template <class T>
const AssetType& AssetTypeOf() {
    static const AssetType type = [] {
        AssetType made{&typeid(T), &TypeOf<T>()};
        if constexpr (requires(const std::string& path) { std::shared_ptr<Asset>(T::Load(path)); }) {
            made.load = [](const std::string& path) -> std::shared_ptr<Asset> { return T::Load(path); };
        } else if constexpr (std::is_default_constructible_v<T>) {
            made.create = []() -> std::shared_ptr<Asset> { return std::make_shared<T>(); };
        }
        return made;
    }();
    return type;
}

namespace Detail {

std::shared_ptr<Asset> LoadAsset(std::string_view path, const AssetType& type);
std::shared_ptr<Asset> ReadAsset(const Json& json, const AssetType& type, Reader& reader);
std::vector<std::shared_ptr<Asset>> LoadedAssets();
[[noreturn]] void ThrowWrongAssetType(const Asset& asset, const std::type_info& wanted);

template <class T>
std::shared_ptr<T> CastAsset(const std::shared_ptr<Asset>& asset) {
    std::shared_ptr<T> cast = std::dynamic_pointer_cast<T>(asset);
    if (asset && !cast) {
        ThrowWrongAssetType(*asset, typeid(T));
    }
    return cast;
}

}  // namespace Detail

namespace Assets {

/// The same path gives the same asset. Throws a `DataError` that names a missing or damaged file.
template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    return Detail::CastAsset<T>(Detail::LoadAsset(path, AssetTypeOf<T>()));
}

/// Frees the resources that nothing refers to.
void UnloadUnused();

/// Every asset of that type that has been loaded from a file in this run and is still held, in no fixed order.
template <class T>
std::vector<std::shared_ptr<T>> Loaded() {
    std::vector<std::shared_ptr<T>> found;
    for (const std::shared_ptr<Asset>& asset : Detail::LoadedAssets()) {
        if (auto cast = std::dynamic_pointer_cast<T>(asset)) {
            found.push_back(std::move(cast));
        }
    }
    return found;
}

}  // namespace Assets

template <class T>
struct Codec<std::shared_ptr<T>> {
    static void Read(const Json& json, std::shared_ptr<T>& asset, Reader& reader) {
        using Plain = std::remove_const_t<T>;
        asset = Detail::CastAsset<Plain>(Detail::ReadAsset(json, AssetTypeOf<Plain>(), reader));
    }
};

}  // namespace Engine
