// Merges textures of one size into an array, and sets that on the ground's material.
#pragma once

#include "engine/render/assets/texture.h"
#include "engine/scene/prelude.h"

namespace Korvane::GameTerrain {

class TerrainTexture2DArray : public Engine::Component {
public:
    using Textures = std::vector<std::shared_ptr<Engine::Texture>>;

    static void Describe(Engine::Type<TerrainTexture2DArray>& type);

    const std::string& PropertyName() const { return propertyName; }
    void SetPropertyName(std::string name) { propertyName = std::move(name); }
    /// Every device that the engine runs on takes every format.
    Engine::TextureFormat TextureFormat() const { return textureFormat; }
    void SetTextureFormat(Engine::TextureFormat format) { textureFormat = format; }

    /// False if one is missing, or differs in size from the first.
    static bool CheckTextures(const Textures& textures);
    /// Keeps the old ones unless the new ones pass the check.
    bool SetTextures(Textures newTextures);
    /// Does nothing without a property name or without textures that pass the check.
    void UpdateTerrainMaterial();

    void OnFirstFrame() override { UpdateTerrainMaterial(); }

private:
    std::string propertyName;
    Textures textures;
    Engine::TextureFormat textureFormat = Engine::TextureFormat::RGBA32;
};

}  // namespace Korvane::GameTerrain
