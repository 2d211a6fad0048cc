// Writes desktop terrain files for the tests and the fuzzer, field by field as the format describes them, so that
// they do not depend on the reader they check.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/files.h"

namespace Testing::Stg {

class Writer {
public:
    Writer& U8(std::uint8_t value) { return Plain(value); }
    Writer& U16(std::uint16_t value) { return Plain(value); }
    Writer& U32(std::uint32_t value) { return Plain(value); }
    Writer& I32(std::int32_t value) { return Plain(value); }
    Writer& F32(float value) { return Plain(value); }
    Writer& Floats(std::initializer_list<float> values) {
        for (const float value : values) {
            F32(value);
        }
        return *this;
    }
    /// Its length counts the terminating byte.
    Writer& Str(const std::string& text) {
        U16(static_cast<std::uint16_t>(text.size() + 1));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return U8(0);
    }
    /// 16 floats; `first` is the first, and each next one a step more.
    Writer& Matrix(float first) {
        for (int element = 0; element < 16; ++element) {
            F32(first + static_cast<float>(element));
        }
        return *this;
    }
    Writer& Raw(const Engine::Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    Writer& Filler(size_t count, std::uint8_t value = 0) {
        bytes.insert(bytes.end(), count, value);
        return *this;
    }
    /// A 32-bit size, then the bytes.
    Writer& Sized(const Engine::Bytes& more) { return U32(static_cast<std::uint32_t>(more.size())).Raw(more); }

    Engine::Bytes bytes;

private:
    template <class T>
    Writer& Plain(T value) {
        std::uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
        return *this;
    }
};

/// A DDS image: the magic, a header of 124 bytes with the fields that the reader looks at, then `pixels`.
inline Engine::Bytes Dds(int width, int height, std::uint32_t pixelFlags, const char* fourCC, std::uint32_t bitCount,
                         const Engine::Bytes& pixels, std::uint8_t headerSize = 124) {
    Engine::Bytes image(128, 0);
    std::memcpy(image.data(), "DDS ", 4);
    image[4] = headerSize;
    const auto put = [&](size_t offset, std::uint32_t value) { std::memcpy(image.data() + offset, &value, 4); };
    put(12, static_cast<std::uint32_t>(height));
    put(16, static_cast<std::uint32_t>(width));
    put(80, pixelFlags);
    std::memcpy(image.data() + 84, fourCC, 4);
    put(88, bitCount);
    image.insert(image.end(), pixels.begin(), pixels.end());
    return image;
}

/// A 2 x 2 image of 32-bit pixels, as a block's texture field: an int byte count and the image.
inline Writer& Texture(Writer& writer, std::uint8_t shade = 7) {
    const Engine::Bytes image = Dds(2, 2, 0x40, "\0\0\0\0", 32, Engine::Bytes(16, shade));
    return writer.I32(static_cast<std::int32_t>(image.size())).Raw(image);
}

/// What a block holds, with the choices that change its layout.
struct Block {
    std::uint8_t material = 1;
    std::uint8_t overlay = 0;  ///< 255 for none.
    bool mud = true;
    bool water = true;
    std::vector<std::uint32_t> plants{0, 4096};
    std::uint32_t grassChunks = 1;

    Engine::Bytes Write() const {
        Writer out;
        out.U8(material).Floats({100, 200, 16, 16}).Floats({1, 2, 3, 4}).Floats({-1, 5});
        for (int sub = 0; sub < 16; ++sub) {
            out.U8(static_cast<std::uint8_t>(sub)).U8(0x3A).U8(9);  // Combination 10, mud and water.
        }
        Texture(out, 1);
        out.U8(overlay);
        if (overlay != 255) {
            out.Floats({0.1f, 0.2f, 0.3f, 0.4f});
            Texture(out, 2);
        }
        out.U8(mud ? 1 : 0);
        if (mud) {
            out.Filler(625, 3);
            for (int texel = 0; texel < 128 * 128; ++texel) {
                out.U8(200).U8(static_cast<std::uint8_t>(texel));
            }
        }
        out.U8(water ? 1 : 0);
        if (water) {
            out.U8(4);
            Texture(out, 3);
            for (int vertex = 0; vertex < 25; ++vertex) {
                out.F32(static_cast<float>(vertex)).U8(1).U8(2).U8(3).U8(4);
            }
            for (int sub = 0; sub < 16 * 12; ++sub) {
                out.U8(static_cast<std::uint8_t>(sub));
            }
        }
        out.U32(static_cast<std::uint32_t>(plants.size()));
        for (const std::uint32_t plant : plants) {
            out.U32(plant);
        }
        out.U32(2).Filler(2 * 6, 5);
        out.U32(grassChunks);
        for (std::uint32_t chunk = 0; chunk < grassChunks; ++chunk) {
            out.U16(1).U32(10);
            for (std::uint32_t count = 0; count < 16; ++count) {
                out.U32(count);
            }
        }
        out.Floats({0.5f, 0.25f, 3, 4});
        return out.bytes;
    }
};

/// A whole file of 2 x 2 blocks over 32 m, with a little of everything. The fields change what a test breaks.
struct File {
    float extentX = 32;
    float extentZ = 32;
    std::uint32_t plantBrands = 2;
    std::vector<std::uint32_t> chunkSizes{4096, 1};
    std::uint16_t lastPlantType = 1;
    std::uint32_t blocksX = 2;
    std::uint32_t blocksZ = 2;
    Block block;

    Engine::Bytes Write() const {
        Writer out;
        WriteUntilGrid(out);
        WriteGrid(out);
        return out.bytes;
    }

    /// Everything before the block grid, its size included.
    void WriteUntilGrid(Writer& out) const {
        out.U32(3).U32(0xC0FFEE);
        WriteGameData(out);
        out.Str("winter").U32(2).Str("grass0").Str("dirt0").Str("grass1").Str("dirt1");
        out.U32(1).Str("road");
        // A size that is not a whole number of instances counts only the whole ones.
        out.U32(1).Str("meadow").U32(2 * 8 + 3);
        out.U8(255).U8(0).U8(1).U8(51).U8(0).U8(255).U8(128).U8(0);
        out.U8(0).U8(255).U8(2).U8(0).U8(128).U8(128).U8(128).U8(255);
        out.U32(plantBrands);
        for (std::uint32_t brand = 0; brand < plantBrands; ++brand) {
            out.Str("pine" + std::to_string(brand));
        }
        WriteShapes(out);
        out.U32(static_cast<std::uint32_t>(chunkSizes.size()));
        for (size_t chunk = 0; chunk < chunkSizes.size(); ++chunk) {
            out.U32(chunkSizes[chunk]);
            for (std::uint32_t plant = 0; plant < chunkSizes[chunk]; ++plant) {
                const bool last = chunk + 1 == chunkSizes.size() && plant + 1 == chunkSizes[chunk];
                out.U16(last ? lastPlantType : 0).Floats({float(plant), 1, 2}).U32(0xFF80FF80).U8(1).U8(2).U8(3);
                out.U8(255);
            }
        }
        out.U32(1).Str("river").Str("foam");
        out.U32(blocksX).U32(blocksZ);
    }

    /// The grid and everything after it.
    void WriteGrid(Writer& out) const {
        for (std::uint32_t super = 0; super < (blocksX / 2) * (blocksZ / 2); ++super) {
            out.Sized({9, 8, 7});
        }
        for (std::uint32_t index = 0; index < blocksX * blocksZ; ++index) {
            out.Sized(block.Write());
        }
        for (std::uint32_t sample = 0; sample < (blocksX * 7 + 1) * (blocksZ * 7 + 1); ++sample) {
            out.U32(sample);
        }
        out.U32(1).Str("hut").Floats({-1, -2, -3, 1, 2, 3}).Matrix(100);
        out.U32(2).U32(0).Matrix(200).U32(7).Matrix(300);
        out.U32(1).Filler(14 * 4, 1);
        out.U32(1).Str("light").U32(2).Filler(2 * 12, 2);
        out.U32(3).U32(2).Raw({10, 20, 30, 40, 50, 60});
    }

    /// Two entries, which the reader passes over, then the locators and the world's extent and corner.
    void WriteGameData(Writer& out) const {
        out.I32(2);
        for (int entry = 0; entry < 2; ++entry) {
            out.Str("entry").Matrix(0).U32(1).Str("a").Str("b").Floats({1, 2}).U8(1);
        }
        out.U32(5).U32(2);
        out.U32(7).Floats({10, 20, 0, 1, 3, 4}).Str("kiosk").Matrix(50);
        out.U32(1).Floats({30, 40, 1, 0, 5, 6}).Str("garage");
        out.Floats({extentX, extentZ, -16, -16});
    }

    /// One item of each kind in the section after the plant brands, which the reader passes over.
    static void WriteShapes(Writer& out) {
        out.U32(2);
        out.Str("boxes").U8(1).U32(2).U32(1).Matrix(0).U32(0);
        out.Str("curves").U8(0).U32(5);
        out.F32(1).I32(0);
        out.F32(1).I32(1).Floats({1, 2});
        out.F32(1).I32(2).Floats({1, 2, 3, 4, 5, 6});
        out.F32(1).I32(3).U32(2).Filler(12 + 12 + 8 + 8 + 8).U32(0);
        out.F32(1).I32(9);
    }
};

}  // namespace Testing::Stg
