// PNG files, no larger than 512 pixels a side.
#include "engine/serial/image.h"
#include "fuzz_target.h"

// Checks that an image decoded from arbitrary bytes is equal after being encoded and decoded
// again, and traps if it is not. Input that ends in a DataError is accepted.
extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    Engine::Image image(5, 3);
    for (size_t index = 0; index < image.pixels.size(); ++index) {
        // The 15 pixels take shades from 0 to 238 in steps of 17, so the cast loses nothing.
        const auto shade = static_cast<std::uint8_t>(index * 17);
        image.pixels[index] = {shade, static_cast<std::uint8_t>(255 - shade), 40, 200};
    }
    Fuzz::PlantSeed(*count, *arguments, Engine::EncodePng(image));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    return Fuzz::Expect([&] {
        const Engine::Image image = Engine::DecodePng({data, size}, 512);
        if (Engine::DecodePng(Engine::EncodePng(image)) != image) {
            __builtin_trap();
        }
    });
}
