/*
 * Copies a list of equally large textures into the layers of one new array texture and hands it to
 * the ground's material under a chosen property name. This happens on the first frame. Later
 * changes to the fields show only after another call of `UpdateTerrainMaterial`.
 */
#include "terrain/blocks/terrain_texture_2d_array.h"

#include "terrain/world/terrain_world.h"

namespace Korvane::GameTerrain {

void TerrainTexture2DArray::Describe(Engine::Type<TerrainTexture2DArray>& type) {
    type.Field("propertyName", &TerrainTexture2DArray::propertyName)
        .Field("textures", &TerrainTexture2DArray::textures)
        .Field("textureFormat", &TerrainTexture2DArray::textureFormat);
}

bool TerrainTexture2DArray::CheckTextures(const Textures& textures) {
    // An empty list passes. The search stops at the first null, so `front()` is dereferenced only
    // after it was found to be present.
    return std::ranges::all_of(
        textures, [&](const auto& texture) { return texture && texture->Size() == textures.front()->Size(); });
}

bool TerrainTexture2DArray::SetTextures(Textures newTextures) {
    const bool areFit = CheckTextures(newTextures);
    if (areFit) {
        textures = std::move(newTextures);
    }
    return areFit;
}

void TerrainTexture2DArray::UpdateTerrainMaterial() {
    // The fields are also exposed through `Describe`, so the list is checked here again and not
    // only in `SetTextures`.
    if (textures.empty() || !CheckTextures(textures) || propertyName.empty()) {
        return;
    }
    const Engine::TextureOptions options{.format = textureFormat,
                                         .wrap = Engine::TextureWrap::Repeat,
                                         .mipmaps = true,
                                         .shape = Engine::TextureShape::Array,
                                         .layers = static_cast<int>(textures.size())};
    const auto array = std::make_shared<Engine::Texture>(textures.front()->Size(), options);
    for (int layer = 0; layer < options.layers; ++layer) {
        // A texture's place in the list becomes its layer number.
        array->SetImage(textures[layer]->ToImage(), layer);
    }
    if (const auto& material = TerrainWorld::Instance()->GroundMaterial()) {
        material->SetTexture(propertyName, array);
    }
}

}  // namespace Korvane::GameTerrain
