// Texels for shaders to sample. Row 0 is the bottom one, at v = 0. No gamma is applied and alpha is not premultiplied.
//
// Content names a PNG file, which repeats and has mipmaps unless options follow: "textures/grade.png?clamp&nomips".
// The options are clamp, nomips, nearest, and array or cube for square layers stacked from the top down (a cube's are
// +x, -x, +y, -y, +z, -z, each as it is seen from inside). "builtin:white", black, grey and clear are single texels.
#pragma once

#include <optional>

#include "engine/scene/assets.h"
#include "engine/serial/image.h"

namespace Engine {

/// The order of the raw bytes. Shaders always see r, g, b, a; `Alpha8` samples as (1, 1, 1, a).
enum class TextureFormat { RGBA32, ARGB32, Alpha8 };
enum class TextureShape { Flat, Array, Cube, Volume };
enum class TextureWrap { Clamp, Repeat };
enum class TextureFilter { Nearest, Bilinear };

struct TextureOptions {
    TextureFormat format = TextureFormat::RGBA32;
    TextureWrap wrap = TextureWrap::Clamp;
    TextureFilter filter = TextureFilter::Bilinear;
    bool mipmaps = false;
    TextureShape shape = TextureShape::Flat;
    int layers = 1;  ///< Of an array or a volume. A cube always has six.
};

class Texture : public Asset {
public:
    /// All bytes start as 0.
    explicit Texture(Int2 size, const TextureOptions& options = {});
    explicit Texture(const Image& image, const TextureOptions& options = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Load(const std::string& path);

    bool IsFlatColor() const { return options.shape == TextureShape::Flat && options.format != TextureFormat::Alpha8; }
    Int2 Size() const { return size; }
    int Width() const { return size.x; }
    int Height() const { return size.y; }
    const TextureOptions& Options() const { return options; }

    // Writing reaches the device when the texture is next drawn. Data of the wrong size throws.

    /// All texels of all layers, in its format.
    void SetRaw(ByteView bytes);
    /// A rectangle of the first layer, in its format.
    void SetRaw(Int2 origin, Int2 extent, ByteView bytes);
    void SetImage(const Image& image, int layer = 0);
    void Fill(Color32 color);

    /// Frees the texels in memory once the device has them; after that it cannot be written.
    void MakeUnreadable() { keepsTexels = false; }

    /// What has no texels in memory is read back from the device, which first finishes all drawing into it.
    Image ToImage(int layer = 0) const;
    /// What `SetRaw` takes.
    Bytes ToRaw() const;

protected:
    struct WithoutTexels {};
    Texture(Int2 size, const TextureOptions& options, WithoutTexels);

private:
    friend class GpuTexture;

    /// Rows, counted through all layers.
    struct RowRange {
        int begin = 0;
        int end = 0;
    };

    size_t TexelBytes() const { return options.format == TextureFormat::Alpha8 ? 1 : 4; }
    void MarkRows(int begin, int count);

    Int2 size;
    TextureOptions options;
    bool keepsTexels = true;
    mutable Bytes texels;  ///< As the device takes them: R, G, B, A, or one byte.
    mutable std::optional<RowRange> changedRows;
    mutable std::shared_ptr<class GpuTexture> gpu;
};

/// A flat texture of four bytes a texel that lives on the device and is drawn into: by `Immediate`, or by a camera.
/// It starts as all zeros.
class RenderTexture : public Texture {
public:
    explicit RenderTexture(Int2 size, const TextureOptions& options = {});
};

}  // namespace Engine
