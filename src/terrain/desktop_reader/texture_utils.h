// The textures of the desktop terrain file, kept as their pixel bytes, and the reader of the DDS images that hold
// them. Nothing is uploaded: a caller that draws them makes its own textures from these.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/files.h"

namespace Korvane::Lib {

enum class TextureFormat : std::uint8_t { Alpha8, RGB24, BGRA32, ARGB32, DXT1, DXT5 };
enum class TextureWrap : std::uint8_t { Repeat, Clamp };
enum class TextureFilter : std::uint8_t { Point, Bilinear };

struct Texture2D {
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::ARGB32;
    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Bilinear;
    bool mipmaps = false;
    Engine::Bytes pixels;  ///< Rows from the first in the image, in the format's own byte order.

    /// The bytes that `width` x `height` pixels of `format` take.
    static size_t ByteSize(TextureFormat format, int width, int height);
};

namespace TextureUtils {

/// The pixels of a DDS image, which keep the image's byte and row order. Throws `DataError` with "Invalid DDS DXTn
/// texture. Unable to read" for a wrong header, "Unsupported format" for a compression other than DXT1 and DXT5, and
/// a third message when the image has fewer pixel bytes than its size needs.
Texture2D loadDDSTexture(Engine::ByteView bytes);

/// Whether the four bytes at `offset` spell `text`; false where the data is too short.
bool FourCCEquals(Engine::ByteView bytes, size_t offset, std::string_view text);

}  // namespace TextureUtils

}  // namespace Korvane::Lib
