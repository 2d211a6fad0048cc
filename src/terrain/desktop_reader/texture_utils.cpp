/*
 * Turns the bytes of a DDS image into a Texture2D by reading header fields at fixed offsets,
 * choosing a format from the pixel flags and copying as many bytes as ByteSize asks for.
 * loadDDSTexture checks first that the whole 128-byte header is there, and the unchecked Field
 * reads depend on that.
 */
#include "terrain/desktop_reader/texture_utils.h"

#include <algorithm>
#include <cstring>

#include "engine/core/error.h"

namespace Korvane::Lib {

namespace {

// Where the fields of a DDS header lie, from the start of the file (its four-byte magic included).
constexpr size_t headerSizeAt = 4;
constexpr size_t heightAt = 12;
constexpr size_t widthAt = 16;
constexpr size_t pixelFlagsAt = 80;
constexpr size_t fourCCAt = 84;
constexpr size_t bitCountAt = 88;
constexpr size_t pixelsAt = 128;
constexpr std::uint32_t headerSize = 124;
constexpr std::uint32_t fourCCFlag = 0x4;
constexpr std::uint32_t rgbFlag = 0x40;

template <class T>
T Field(Engine::ByteView bytes, size_t offset) {
    // Copying avoids a misaligned read through a cast pointer. The caller must make sure that
    // offset plus the size of T lies within the bytes.
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

TextureFormat FormatOf(Engine::ByteView bytes) {
    const auto flags = Field<std::uint32_t>(bytes, pixelFlagsAt);
    // The FourCC flag is tested first, so the bit count is not looked at for compressed images.
    if (flags & fourCCFlag) {
        if (TextureUtils::FourCCEquals(bytes, fourCCAt, "DXT1")) {
            return TextureFormat::DXT1;
        }
        if (TextureUtils::FourCCEquals(bytes, fourCCAt, "DXT5")) {
            return TextureFormat::DXT5;
        }
        throw Engine::DataError("Unsupported format");
    }
    if (flags & rgbFlag) {
        return Field<std::uint32_t>(bytes, bitCountAt) == 32 ? TextureFormat::BGRA32 : TextureFormat::RGB24;
    }
    return TextureFormat::ARGB32;
}

}  // namespace

size_t Texture2D::ByteSize(TextureFormat format, int width, int height) {
    const size_t pixels = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    const auto blocks = [&](size_t blockBytes) {
        // DXT formats store 4 x 4 texel blocks, so sides round up: 5 x 5 texels need 2 x 2 blocks,
        // 32 bytes in DXT1 and 64 in DXT5.
        return size_t((std::max(width, 0) + 3) / 4) * size_t((std::max(height, 0) + 3) / 4) * blockBytes;
    };
    switch (format) {
        case TextureFormat::Alpha8:
            return pixels;
        case TextureFormat::RGB24:
            return pixels * 3;
        case TextureFormat::BGRA32:
        case TextureFormat::ARGB32:
            return pixels * 4;
        case TextureFormat::DXT1:
            return blocks(8);
        case TextureFormat::DXT5:
            return blocks(16);
    }
    return 0;
}

bool TextureUtils::FourCCEquals(Engine::ByteView bytes, size_t offset, std::string_view text) {
    // The offset is compared before the subtraction, which would otherwise wrap for an offset past
    // the end.
    return text.size() == 4 && offset <= bytes.size() && bytes.size() - offset >= 4 &&
           std::memcmp(bytes.data() + offset, text.data(), 4) == 0;
}

Texture2D TextureUtils::loadDDSTexture(Engine::ByteView bytes) {
    if (bytes.size() < pixelsAt || bytes[headerSizeAt] != headerSize) {
        throw Engine::DataError("Invalid DDS DXTn texture. Unable to read");
    }
    Texture2D texture;
    // Sixteen bits are read for each side, so a side lies between 0 and 65535 and cannot turn
    // negative as an int.
    texture.height = Field<std::uint16_t>(bytes, heightAt);
    texture.width = Field<std::uint16_t>(bytes, widthAt);
    texture.format = FormatOf(bytes);
    const size_t size = Texture2D::ByteSize(texture.format, texture.width, texture.height);
    // The subtraction cannot wrap, as at least 128 bytes were required above.
    if (bytes.size() - pixelsAt < size) {
        throw Engine::DataError("a DDS image of {} x {} has {} of its {} pixel bytes", texture.width, texture.height,
                                bytes.size() - pixelsAt, size);
    }
    // Bytes after the first image, such as smaller mip levels, are left out.
    texture.pixels.assign(bytes.begin() + pixelsAt, bytes.begin() + pixelsAt + size);
    return texture;
}

}  // namespace Korvane::Lib
