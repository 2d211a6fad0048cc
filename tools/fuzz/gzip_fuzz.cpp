// GZip data, with a small limit on what it may unpack to.
#include "engine/serial/compression.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    Fuzz::PlantSeed(*count, *arguments, Engine::GZip(Engine::AsBytes("a truck in the mud, a truck in the mud")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    return Fuzz::Expect([&] {
        const Engine::Bytes plain = Engine::GUnzip({data, size}, size_t{1} << 20);
        if (Engine::GUnzip(Engine::GZip(plain)) != plain) {
            __builtin_trap();
        }
    });
}
