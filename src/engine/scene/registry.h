// Makes component and asset types known to content by name. Each folder does this in one function.
#pragma once

#include "engine/scene/assets.h"
#include "engine/scene/component.h"

namespace Engine {

namespace Detail {

void Register(std::string name, const ComponentType& type);
void Register(std::string name, const AssetType& type);

}  // namespace Detail

/// Registering a type again is harmless; giving one name to two types throws.
template <class T>
void RegisterType(std::string name = ShortTypeName(typeid(T))) {
    if constexpr (std::is_base_of_v<Component, T>) {
        Detail::Register(std::move(name), ComponentTypeOf<T>());
    } else {
        Detail::Register(std::move(name), AssetTypeOf<T>());
    }
}

/// Registers each under the name of its class.
template <class... Types>
void RegisterTypes() {
    (RegisterType<Types>(), ...);
}

const ComponentType* FindComponentType(std::string_view name);
const AssetType* FindAssetType(std::string_view name);

}  // namespace Engine
