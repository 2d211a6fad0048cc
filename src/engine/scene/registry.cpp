/*
 * Keeps two maps from name to type, one for components and one for assets, both held by PerRun.
 * Looking up an unknown name gives null.
 */
#include "engine/scene/registry.h"

#include <map>

#include "engine/core/per_run.h"

namespace Engine {
namespace {

template <class Kind>
struct Registry {
    void Add(std::string name, const Kind& type) {
        // emplace leaves an existing entry alone, so the same type may come again, while another
        // address under that name throws.
        if (const auto [entry, isNew] = types.emplace(std::move(name), &type); !isNew && entry->second != &type) {
            throw Error("two types are registered as \"{}\"", entry->first);
        }
    }

    const Kind* Find(std::string_view name) const {
        const auto found = types.find(name);
        return found == types.end() ? nullptr : found->second;
    }

    // The types are not owned and must outlive the registry. std::less<> lets Find take a
    // string_view without making a string.
    std::map<std::string, const Kind*, std::less<>> types;
};

}  // namespace

void Detail::Register(std::string name, const ComponentType& type) {
    PerRun<Registry<ComponentType>>().Add(std::move(name), type);
}

void Detail::Register(std::string name, const AssetType& type) {
    PerRun<Registry<AssetType>>().Add(std::move(name), type);
}

const ComponentType* FindComponentType(std::string_view name) {
    return PerRun<Registry<ComponentType>>().Find(name);
}

const AssetType* FindAssetType(std::string_view name) {
    return PerRun<Registry<AssetType>>().Find(name);
}

}  // namespace Engine
