/*
 * Makes plain terrain, water and layers for tests and turns them into a level that the content
 * system can load. The helpers fill whole maps with one value, and WriteTestLevel encodes the
 * blocks and the flora, then adds a scene that points at them by the level's name. The encoded
 * blocks and the scene take their layers from one array of paths, so the layer order agrees
 * between the two.
 */
#include "terrain_support/test_level.h"

#include "engine/scene/content.h"
#include "support/engine_test.h"
#include "terrain/files/serialization.h"

namespace Korvane::GameTerrain {
namespace {

constexpr std::array layerPaths{"textures/ground/grass.png", "textures/ground/dirt.png", "textures/ground/asphalt.png"};

}  // namespace

TerrainBlock PlainBlock(BaseMapTexel texel) {
    TerrainBlock block;
    block.SetBaseMap(Engine::Image(32, 32, Color32(texel)));
    return block;
}

TerrainBlocks PlainBlocks(Int2 count, BaseMapTexel texel) {
    TerrainBlocks blocks(count);
    // The generator runs once for every block, so none starts as a copy of another.
    std::ranges::generate(blocks, [&] { return PlainBlock(texel); });
    return blocks;
}

std::shared_ptr<WaterBlock> PlainWater(float height) {
    auto water = std::make_shared<WaterBlock>();
    water->SetMap(Engine::Image(32, 32, Color32(WaterTexel(128, 128, 0, 255))));
    water->cleanMaterial = water->muddyMaterial = {.diffuse = {36, 66, 74, 255},
                                                   .foam = {233, 238, 234, 255},
                                                   .refraction = {80, 104, 88, 255},
                                                   .scatter = {70, 112, 108, 255},
                                                   .tintDepth = 1,
                                                   .opacityDepth = 1};
    std::ranges::fill(water->far.normalMudAlphaMap.Texels(), FarWaterTexel(128, 128, 0, 255));
    // The height goes into this map alone; the other values are the same for water of whatever
    // height.
    std::ranges::fill(water->far.heightMap.Texels(), height);
    std::ranges::fill(water->subBlock.Texels(), 1);
    return water;
}

std::vector<std::shared_ptr<Engine::Texture>> TestLayers() {
    // Comes before the loads below, and WriteTestLevel gets here before it adds its first file.
    Testing::UseBakedContent();
    std::vector<std::shared_ptr<Engine::Texture>> layers;
    for (const char* path : layerPaths) {
        layers.push_back(Engine::Assets::Load<Engine::Texture>(path));
    }
    return layers;
}

void WriteTestLevel(const TerrainBlocks& blocks, Vec2 origin, const std::vector<std::string>& templates,
                    const TestFlora& flora) {
    using namespace Serialization;
    // The bytes are copied into a string, so the encoders may hand over temporaries.
    const auto add = [](std::string path, const Engine::Bytes& bytes) {
        Engine::Content::AddFile(std::move(path), std::string(Engine::AsText(bytes)));
    };
    add(GetTerrainBlocksDataBinaryPath(testLevelName), EncodeTerrainBlocks(TestLayers(), blocks));
    Engine::EntityWorld world("");
    std::ranges::for_each(flora.plants, [&](const PlantComponent& plant) { world.Create(plant); });
    std::ranges::for_each(flora.grass, [&](const GrassComponent& grass) { world.Create(grass); });
    add(GetWorldBinaryPath(testLevelName), EncodeTerrainWorld(world));

    std::vector<std::string> prototypes;
    for (const auto& [plant, billboard] : flora.plantPrototypes) {
        prototypes.push_back(fmt::format(R"({{"plant": "@{}", "billboard": "@{}"}})", plant, billboard));
    }
    std::vector<std::string> grassPrototypes;
    for (const std::string& grass : flora.grassPrototypes) {
        grassPrototypes.push_back(fmt::format(R"("@{}")", grass));
    }

    // The last two bounds are the extent, not the far corner, so moving the origin leaves them as
    // they are.
    const Int2 size = blocks.Size() * TerrainTools::blockSize;
    std::string children =
        fmt::format(R"({{"extends": "terrain/terrain_world", "TerrainWorld": {{
        "levelName": "{}", "worldBounds": [{}, {}, {}, {}], "layersTextures": ["{}"],
        "plantPrototypes": [{}], "grassPrototypes": [{}]}}}})",
                    testLevelName, origin.x, origin.y, size.x, size.y, fmt::join(layerPaths, R"(", ")"),
                    fmt::join(prototypes, ", "), fmt::join(grassPrototypes, ", "));
    for (const std::string& path : templates) {
        // The leading comma is right even for the first template, because the terrain is already
        // in the list. Its place ahead of them is what the wake order rests on.
        children += fmt::format(R"(, {{"extends": "{}"}})", path);
    }
    Engine::Content::AddFile(fmt::format("scenes/{}.json", testLevelName),
                             fmt::format(R"({{"children": [{}]}})", children));
}

}  // namespace Korvane::GameTerrain
