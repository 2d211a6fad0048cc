// DDS images of the desktop terrain file.
#include "fuzz_target.h"
#include "terrain/desktop_reader/stg_writer.h"
#include "terrain/desktop_reader/texture_utils.h"

using namespace Korvane::Lib;

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    Fuzz::PlantSeed(*count, *arguments, Testing::Stg::Dds(4, 4, 0x4, "DXT5", 0, Engine::Bytes(16, 7)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    return Fuzz::Expect([&] {
        const Texture2D texture = TextureUtils::loadDDSTexture({data, size});
        // A texture that loads has the pixel bytes that its size needs, taken from the image.
        if (texture.width < 0 || texture.height < 0 || texture.pixels.size() > size ||
            texture.pixels.size() != Texture2D::ByteSize(texture.format, texture.width, texture.height)) {
            __builtin_trap();
        }
    });
}
