// The plants in a level's saved file: the fallen trees' poses and the plants that broke apart.
#include "fuzz_target.h"
#include "terrain/plants/plant_save_system.h"

using Korvane::GameTerrain::PlantSaveSystem;
using Korvane::GameTerrain::TransformSave;

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    const TransformSave fallen{.Entity = {3, 1}};
    const Engine::Entity broken[] = {{5, 2}, {9, 1}};
    Fuzz::PlantSeed(*count, *arguments, PlantSaveSystem::Encode({&fallen, 1}, broken));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    return Fuzz::Expect([&] {
        std::vector<TransformSave> moved;
        std::vector<Engine::Entity> destroyed;
        const bool isWhole = PlantSaveSystem::Decode({data, size}, moved, destroyed);
        // What was read came from the record's bytes, and a whole record is written back as it was read.
        const Engine::Bytes written = PlantSaveSystem::Encode(moved, destroyed);
        if (written.size() > size + 8 || (isWhole && !std::equal(written.begin(), written.end(), data))) {
            __builtin_trap();
        }
    });
}
