// Desktop terrain files, and the blocks inside a file that loads.
#include "engine/core/log.h"
#include "fuzz_target.h"
#include "terrain/desktop_reader/stg_writer.h"
#include "terrain/desktop_reader/terrain_stg_load.h"

using namespace Korvane::Lib;

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    // The sink drops every message, so repeated runs on bad input don't flood the output.
    Engine::Log::SetSink([](Engine::Log::Level, std::string_view) {});
    const Testing::Stg::File file{.chunkSizes = {3, 1}, .block = {.mud = false}};
    Fuzz::PlantSeed(*count, *arguments, file.Write());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    return Fuzz::Expect([&] {
        Engine::ByteReader reader({data, size});
        TerrainGeometry stg;
        TerrainGamedata gameData;
        // A file that is refused ends the run here; the blocks are read only from geometry that
        // loaded.
        if (!TerrainSTGLoad::loadSTG(stg, gameData, reader)) {
            return;
        }
        for (std::uint32_t z = 0; z < stg.blocks.getSizeZ(); ++z) {
            for (std::uint32_t x = 0; x < stg.blocks.getSizeX(); ++x) {
                // Each block gets its own Expect, so an error absorbed there costs only that block
                // and the loops go on to the next one.
                Fuzz::Expect([&] { TerrainSTGLoad::blockDeserialize(stg.blocks.get(x, z), stg, Engine::Int2(x, z)); });
            }
        }
    });
}
