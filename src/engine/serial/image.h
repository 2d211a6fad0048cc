// Pixels in memory, and their PNG form.
//
// Everywhere in the engine row 0 is the bottom row and lies at v = 0: here, in raw texels and in read-backs.
// A PNG file stores its top row first, as usual, so that it looks right in any viewer.
#pragma once

#include <vector>

#include "engine/core/files.h"
#include "engine/math/color.h"

namespace Engine {

struct Image {
    Image() = default;
    Image(int width, int height, Color32 fill = {})
        : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

    Color32& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Color32& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool operator==(const Image&) const = default;

    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

/// Lossless: no gamma and no premultiplying.
Bytes EncodePng(const Image& image);
/// Throws `DataError` for a damaged file, or one with a side longer than `maxSide`.
Image DecodePng(ByteView png, int maxSide = 4096);

}  // namespace Engine
