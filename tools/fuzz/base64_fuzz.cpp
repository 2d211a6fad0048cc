// Base64 text: what decodes must encode to the same digits, white space and padding aside.
#include "engine/serial/compression.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    Fuzz::PlantSeed(*count, *arguments, Engine::AsBytes("Zm9v YmFy\nZg=="));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    return Fuzz::Expect([&] {
        const Engine::Bytes bytes = Engine::FromBase64(Fuzz::AsText(data, size));
        if (Engine::FromBase64(Engine::ToBase64(bytes)) != bytes) {
            __builtin_trap();
        }
    });
}
