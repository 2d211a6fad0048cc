/*
 * Keeps a texture's device copy current, for sampling through Bind and for drawing or reading
 * through CanvasOf. Both go through BindCurrent, which creates the copy if needed and uploads the
 * changed rows. Mipmaps are only marked stale there and in CanvasOf; Bind makes them again, so
 * several changes before a look-up cost one generation.
 */
#include "engine/render/internal/gl/gpu_texture.h"

#include <bit>

namespace Engine {
namespace {

/// In the order of `TextureShape`.
constexpr GLenum targets[] = {GL_TEXTURE_2D, GL_TEXTURE_2D_ARRAY, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_3D};

bool IsLayered(GLenum target) {
    return target == GL_TEXTURE_2D_ARRAY || target == GL_TEXTURE_3D;
}

}  // namespace

GpuTexture::GpuTexture(const Texture& texture)
    : target(targets[static_cast<int>(texture.options.shape)]),
      isShadow(dynamic_cast<const ShadowTexture*>(&texture) != nullptr) {
    const TextureOptions& options = texture.options;
    const Int2 size = texture.size;
    // Halving the longer side down to 1: 256 gives 9 levels, and so does 300.
    const int levels = options.mipmaps ? std::bit_width(static_cast<unsigned>(std::max(size.x, size.y))) : 1;
    const GLenum colorFormat = options.format == TextureFormat::Alpha8 ? GL_R8 : GL_RGBA8;
    glBindTexture(target, object.Id());
    if (IsLayered(target)) {
        glTexStorage3D(target, levels, colorFormat, size.x, size.y, options.layers);
    } else {
        glTexStorage2D(target, levels, isShadow ? GL_DEPTH_COMPONENT16 : colorFormat, size.x, size.y);
    }
    SetSampling(options);
    if (!texture.texels.empty()) {
        // Nothing is uploaded here. Marking all rows, counted through all layers, makes
        // BindCurrent send them right after construction.
        texture.changedRows = {0, size.y * options.layers};
    } else if (!isShadow) {
        // Fresh storage has undefined contents, so a texture without texels is filled with zeros.
        const Image zeros(size.x, size.y);
        glTexSubImage2D(target, 0, 0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, zeros.pixels.data());
    }
}

void GpuTexture::SetSampling(const TextureOptions& options) const {
    const bool isSmooth = options.filter == TextureFilter::Bilinear;
    const GLint filter = isSmooth ? GL_LINEAR : GL_NEAREST;
    // Blending two mipmaps would double the cost of a look-up without a GPU.
    const GLint mipmapFilter = isSmooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, options.mipmaps ? mipmapFilter : filter);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) {
        glTexParameteri(target, axis, options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    // The single channel is stored as red but sampled as white with that value as alpha.
    if (options.format == TextureFormat::Alpha8) {
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B}) {
            glTexParameteri(target, channel, GL_ONE);
        }
        glTexParameteri(target, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    if (isShadow) {
        glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    }
}

void GpuTexture::Upload(const Texture& texture, Texture::RowRange rows) const {
    const Int2 size = texture.size;
    const GLenum format = texture.options.format == TextureFormat::Alpha8 ? GL_RED : GL_RGBA;
    const auto rowAt = [&](int row) { return texture.texels.data() + texture.TexelBytes() * size.x * row; };
    if (IsLayered(target)) {
        // Layered textures are sent whole, whatever the range says.
        glTexSubImage3D(target, 0, 0, 0, 0, size.x, size.y, texture.options.layers, format, GL_UNSIGNED_BYTE, rowAt(0));
    } else if (target == GL_TEXTURE_CUBE_MAP) {
        for (int row = rows.begin; row < rows.end; ++row) {  // A cube's faces begin with their top row.
            glTexSubImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + row / size.y, 0, 0, size.y - 1 - row % size.y, size.x, 1,
                            format, GL_UNSIGNED_BYTE, rowAt(row));
        }
    } else {
        glTexSubImage2D(target, 0, 0, rows.begin, size.x, rows.end - rows.begin, format, GL_UNSIGNED_BYTE,
                        rowAt(rows.begin));
    }
}

GpuTexture& GpuTexture::BindCurrent(const Texture& texture) {
    // Must come before the exchange below, since the constructor sets the changed rows. The object
    // also tests false once its device is gone.
    if (!texture.gpu || !texture.gpu->object) {
        texture.gpu = std::make_shared<GpuTexture>(texture);
    }
    GpuTexture& gpu = *texture.gpu;
    glBindTexture(gpu.target, gpu.object.Id());
    if (const auto rows = std::exchange(texture.changedRows, std::nullopt)) {
        gpu.Upload(texture, *rows);
        gpu.areMipmapsStale = true;
    }
    if (!texture.keepsTexels) {
        // Given up after the upload. If the device is replaced, such a texture begins again with
        // zeros.
        texture.texels = Bytes();
    }
    return gpu;
}

void GpuTexture::Bind(const Texture& texture) {
    GpuTexture& gpu = BindCurrent(texture);
    if (texture.options.mipmaps && std::exchange(gpu.areMipmapsStale, false)) {
        glGenerateMipmap(gpu.target);
    }
}

Canvas GpuTexture::CanvasOf(const Texture& texture, Depth depth) {
    GpuTexture& gpu = BindCurrent(texture);
    // The caller may draw into the first level, which would leave the smaller ones outdated.
    gpu.areMipmapsStale = true;
    if (!gpu.framebuffer) {
        gpu.framebuffer = GlObject(GlObject::Kind::Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer.Id());
        // Attaches the first level as a plain 2D texture, so other shapes cannot be drawn into
        // this way. A shadow texture is itself the depth attachment.
        glFramebufferTexture2D(GL_FRAMEBUFFER, gpu.isShadow ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               gpu.object.Id(), 0);
        CheckFramebuffer(texture.size);
    }
    // Depth is added when first asked for and then kept. The framebuffer is bound again because it
    // may have been made in an earlier call. Not for shadow textures, whose own depth attachment
    // this would replace.
    if (depth == Depth::Needed && !gpu.depthBuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer.Id());
        gpu.depthBuffer = AttachRenderbuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, texture.size);
        CheckFramebuffer(texture.size);
    }
    return {gpu.framebuffer.Id(), texture.size};
}

}  // namespace Engine
