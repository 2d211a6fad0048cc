/*
 * Holds a texture's texels in one byte buffer, row after row and layer after layer, and notes
 * which rows have changed. Load picks the options from the path, decodes the picture and builds a
 * flat texture or a stack of layers. Each setter checks its input before it writes, then calls
 * MarkRows. Four-byte texels are kept as red, green, blue, alpha, so ARGB32 data is turned round
 * on its way in and out through the raw methods. A render texture has no buffer, and reading it
 * goes to the device.
 */
#include "engine/render/assets/texture.h"

#include <algorithm>
#include <cstring>

#include "engine/render/internal/device.h"

namespace Engine {
namespace {

constexpr int maxSide = 16384;

TextureOptions Checked(Int2 size, TextureOptions options) {
    if (options.shape == TextureShape::Flat || options.shape == TextureShape::Cube) {
        // The shape decides here, whatever number of layers the caller gave.
        options.layers = options.shape == TextureShape::Cube ? 6 : 1;
    }
    if (std::min({size.x, size.y, options.layers}) < 1 || std::max({size.x, size.y, options.layers}) > maxSide ||
        (options.shape == TextureShape::Cube && size.x != size.y)) {
        throw Error("a texture cannot be {} x {} x {}", size.x, size.y, options.layers);
    }
    return options;
}

/// Turns each four bytes round so that the one at `first` leads.
void RotateTexels(std::span<std::uint8_t> bytes, int first) {
    for (auto texel = bytes.begin(); texel != bytes.end(); texel += 4) {
        std::rotate(texel, texel + first, texel + 4);
    }
}

Color32 BuiltInColor(std::string_view name) {
    constexpr std::pair<std::string_view, Color32> colors[] = {
        {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}}, {"grey", {128, 128, 128, 255}}, {"clear", {}}};
    for (const auto& [known, color] : colors) {
        if (known == name) {
            return color;
        }
    }
    throw DataError("there is no such built-in texture");
}

TextureOptions ParseOptions(std::string_view text) {
    TextureOptions options{.wrap = TextureWrap::Repeat, .mipmaps = true};
    while (!text.empty()) {
        const std::string_view word = text.substr(0, text.find('&'));
        // The last word has no & after it, hence the min: "clamp&nomips" loses 6 characters, and
        // then the remaining 6 rather than 7.
        text.remove_prefix(std::min(word.size() + 1, text.size()));
        if (word == "clamp") {
            options.wrap = TextureWrap::Clamp;
        } else if (word == "nomips") {
            options.mipmaps = false;
        } else if (word == "nearest") {
            options.filter = TextureFilter::Nearest;
        } else if (word == "array" || word == "cube") {
            options.shape = word == "cube" ? TextureShape::Cube : TextureShape::Array;
        } else {
            throw DataError("unknown option \"{}\"", word);
        }
    }
    return options;
}

// Cuts a picture of squares on top of one another into layers. The number of layers follows from
// the height, and a cube needs exactly six.
std::shared_ptr<Texture> FromStack(const Image& stack, TextureOptions options) {
    const int side = stack.width;
    options.layers = stack.height / side;
    if (stack.height % side != 0 || (options.shape == TextureShape::Cube && options.layers != 6)) {
        throw DataError("{} x {} is not the right stack of squares", stack.width, stack.height);
    }
    auto texture = std::make_shared<Texture>(Int2(side), options);
    Image square(side, side);
    for (int layer = 0; layer < options.layers; ++layer) {
        // Layer 0 comes from the last rows: in a stack of 64 x 384 it starts at row 320, and layer
        // 5 at row 0. One copy is enough because a square is as wide as the stack, so its rows lie
        // together.
        std::copy_n(&stack.At(0, stack.height - (layer + 1) * side), square.pixels.size(), square.pixels.begin());
        texture->SetImage(square, layer);
    }
    return texture;
}

}  // namespace

// Checks the size but leaves the buffer empty, which is what makes SetImage and the partial SetRaw
// refuse a render texture.
Texture::Texture(Int2 size, const TextureOptions& options, WithoutTexels)
    : size(size), options(Checked(size, options)) {}

Texture::Texture(Int2 size, const TextureOptions& options) : Texture(size, options, WithoutTexels()) {
    // The member is meant, not the parameter of the same name: only the member has the layers that
    // Checked settled, such as six for a cube.
    texels.resize(TexelBytes() * size.x * size.y * this->options.layers);
}

Texture::Texture(const Image& image, const TextureOptions& options)
    : Texture(Int2(image.width, image.height), options) {
    SetImage(image);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    // Tested before the options are split off, so a built-in name takes none:
    // "builtin:white?clamp" is an unknown name.
    if (constexpr std::string_view prefix = "builtin:"; path.starts_with(prefix)) {
        return std::make_shared<Texture>(Image(1, 1, BuiltInColor(path.substr(prefix.size()))));
    }
    const size_t mark = path.find('?');
    const TextureOptions options = ParseOptions(mark == std::string::npos ? "" : path.substr(mark + 1));
    const Image image = DecodePng(Content::Read(path.substr(0, mark)));
    return options.shape == TextureShape::Flat ? std::make_shared<Texture>(image, options) : FromStack(image, options);
}

// Replaces all layers at once, so the bytes must match the whole buffer.
void Texture::SetRaw(ByteView bytes) {
    if (bytes.size() != texels.size()) {
        throw Error("{} takes {} bytes, not {}", LogName(), texels.size(), bytes.size());
    }
    std::ranges::copy(bytes, texels.begin());
    if (options.format == TextureFormat::ARGB32) {
        RotateTexels(texels, 1);
    }
    MarkRows(0, size.y * options.layers);
}

// Writes a rectangle, given as tightly packed rows. It must lie within size, so it reaches only
// the first layer.
void Texture::SetRaw(Int2 origin, Int2 extent, ByteView bytes) {
    const size_t rowBytes = TexelBytes() * extent.x;
    const bool isInside =
        std::min({origin.x, origin.y, extent.x, extent.y}) >= 0 && glm::all(glm::lessThanEqual(extent, size - origin));
    if (!isInside || bytes.size() != rowBytes * extent.y || texels.empty()) {
        throw Error("{} cannot take {} bytes as {} x {} texels at {}, {}", LogName(), bytes.size(), extent.x, extent.y,
                    origin.x, origin.y);
    }
    for (int row = 0; row < extent.y; ++row) {
        // With four bytes a texel, a width of 8 and an origin of 2, 3, the first row starts at
        // byte 4 x (3 x 8 + 2) = 104.
        const auto target = std::span(texels).subspan(TexelBytes() * ((origin.y + row) * size.x + origin.x), rowBytes);
        std::ranges::copy(bytes.subspan(rowBytes * row, rowBytes), target.begin());
        if (options.format == TextureFormat::ARGB32) {
            RotateTexels(target, 1);
        }
    }
    MarkRows(origin.y, extent.y);
}

void Texture::SetImage(const Image& image, int layer) {
    if (Int2(image.width, image.height) != size || layer < 0 || layer >= options.layers || texels.empty()) {
        throw Error("{} cannot take {} x {} texels as layer {}", LogName(), image.width, image.height, layer);
    }
    std::uint8_t* target = &texels[TexelBytes() * image.pixels.size() * layer];
    if (options.format == TextureFormat::Alpha8) {
        // A one-channel texture keeps the alpha and drops the colour.
        std::ranges::transform(image.pixels, target, &Color32::a);
    } else {
        // No rotation for ARGB32 here, since an image already has the order of the buffer.
        std::memcpy(target, image.pixels.data(), sizeof(Color32) * image.pixels.size());
    }
    MarkRows(size.y * layer, size.y);
}

void Texture::Fill(Color32 color) {
    const Image image(size.x, size.y, color);
    for (int layer = 0; layer < options.layers; ++layer) {
        SetImage(image, layer);
    }
}

Image Texture::ToImage(int layer) const {
    // Without texels of its own, the picture is read back from the GPU, which works for layer 0 of
    // a flat colour texture.
    if (texels.empty() && layer == 0 && IsFlatColor()) {
        return Device::Get().Read(GpuTexture::CanvasOf(*this));
    }
    if (layer < 0 || layer >= options.layers || texels.empty()) {
        throw Error("{} has no layer {} to read", LogName(), layer);
    }
    Image image(size.x, size.y);
    const std::uint8_t* source = &texels[TexelBytes() * image.pixels.size() * layer];
    for (Color32& pixel : image.pixels) {
        // One-channel texels come back as white with that alpha, so a colour given to SetImage is
        // not recovered.
        pixel =
            TexelBytes() == 1 ? Color32{255, 255, 255, *source} : Color32{source[0], source[1], source[2], source[3]};
        source += TexelBytes();
    }
    return image;
}

Bytes Texture::ToRaw() const {
    // A copy, so that the rotation below leaves the texture's own bytes alone.
    Bytes raw = texels;
    if (raw.empty()) {
        const Image image = ToImage();
        raw.resize(sizeof(Color32) * image.pixels.size());
        std::memcpy(raw.data(), image.pixels.data(), raw.size());
    }
    // Both sources are in red, green, blue, alpha order at this point, so one step gives back the
    // layout that SetRaw takes.
    if (options.format == TextureFormat::ARGB32) {
        RotateTexels(raw, 3);
    }
    return raw;
}

// Rows are counted through all layers: row 0 of layer 2 is 2 x size.y. A single range is kept, so
// marking rows 2 to 4 and then 10 to 12 also covers those between. The end is exclusive.
void Texture::MarkRows(int begin, int count) {
    // With nothing marked yet, an empty range at begin makes the result exactly the new rows.
    const RowRange before = changedRows.value_or(RowRange{begin, begin});
    changedRows = {std::min(before.begin, begin), std::max(before.end, begin + count)};
}

RenderTexture::RenderTexture(Int2 size, const TextureOptions& options) : Texture(size, options, WithoutTexels()) {
    // ToImage can read a texture without texels only if it is of this kind.
    if (!IsFlatColor()) {
        throw Error("a render texture is flat and has four channels");
    }
}

}  // namespace Engine
