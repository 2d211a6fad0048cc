// A level's two files: its blocks, and the world of its plants and grass. The input's first byte picks the file.
// A world that refuses its file stays empty.
#include "engine/core/log.h"
#include "engine/scene/content.h"
#include "fuzz_target.h"
#include "terrain/blocks/terrain_tools.h"
#include "terrain/files/serialization.h"
#include "terrain/plants/plant_components.h"

using namespace Korvane::GameTerrain;

namespace {

// Feeds arbitrary bytes to the two decoders of a level's files. The first byte selects the
// decoder, and the rest is added as content under the path for "level" before that decoder runs.
// For blocks a DataError is simply an accepted outcome; for the world it leads to a check that no
// entity was left behind. The set-up encodes one valid file of each kind, tagged in the same way,
// as seeds.
enum File : std::uint8_t { blocksFile, worldFile };

// Built on first use and kept, so the seed's dirt texture, the encoder's list and the decoder's
// list share the same pointers.
const std::vector<std::shared_ptr<Engine::Texture>>& LayerTextures() {
    static const std::vector<std::shared_ptr<Engine::Texture>> layers{TerrainTools::CreateMapTexture(1, 1),
                                                                      TerrainTools::CreateMapTexture(1, 1)};
    return layers;
}

Engine::Bytes Tagged(File file, const Engine::Bytes& bytes) {
    Engine::Bytes tagged{file};
    tagged.insert(tagged.end(), bytes.begin(), bytes.end());
    return tagged;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    Engine::Log::SetSink([](Engine::Log::Level, std::string_view) {});
    TerrainBlock block;
    block.SetBaseMap(Engine::Image(32, 32, {10, 20, 0, 255}));
    block.dirt = LayerTextures()[1];
    block.extrudeMap = TexelMap<std::uint8_t>(Int2(25));
    Engine::EntityWorld world("Baked");
    world.Create(GrassComponent{{Vec3(1, 2, 3), Quat(), 1.0f, 4}});
    world.Create(PlantComponent{{Vec3(-30, 0, 5), Quat(0, 0, 1, 0), 1.5f, 7}});
    const Engine::Bytes blocks =
        Tagged(blocksFile, Serialization::EncodeTerrainBlocks(LayerTextures(), TerrainBlocks({2, 1}, block)));
    Fuzz::PlantSeeds(*count, *arguments, {blocks, Tagged(worldFile, Serialization::EncodeTerrainWorld(world))});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string bytes(Fuzz::AsText(data + 1, size - 1));
    // The remainder gives every byte value a file: 0 and 6 pick the blocks, 1 and 7 the world.
    if (data[0] % 2 == blocksFile) {
        Engine::Content::AddFile(Serialization::GetTerrainBlocksDataBinaryPath("level"), bytes);
        return Fuzz::Expect([&] { Serialization::DeserializeTerrainBlocks("level", LayerTextures()); });
    }
    Engine::Content::AddFile(Serialization::GetWorldBinaryPath("level"), bytes);
    Engine::EntityWorld world("Loaded");
    // Caught here and not by Fuzz::Expect, because the world has to be inspected after the
    // failure. Other exceptions still escape.
    try {
        Serialization::DeserializeTerrainWorld("level", world);
    } catch (const Engine::DataError&) {
        if (world.EntityCount() != 0) {
            __builtin_trap();
        }
    }
    return 0;
}
