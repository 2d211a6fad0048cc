// The device's copy of a texture.
#pragma once

#include "engine/render/assets/texture.h"
#include "engine/render/internal/gl/gl_object.h"

namespace Engine {

/// Depths that are drawn into and then sampled by comparison.
class ShadowTexture : public Texture {
public:
    explicit ShadowTexture(int side) : Texture(Int2(side), {}, WithoutTexels()) {}
};

class GpuTexture {
public:
    enum class Depth { None, Needed };

    /// Brings it up to date and binds it to the active unit.
    static void Bind(const Texture& texture);
    /// For drawing into it or reading it. It changes the bound framebuffer and texture.
    static Canvas CanvasOf(const Texture& texture, Depth depth = Depth::None);

    explicit GpuTexture(const Texture& texture);

private:
    static GpuTexture& BindCurrent(const Texture& texture);
    void SetSampling(const TextureOptions& options) const;
    void Upload(const Texture& texture, Texture::RowRange rows) const;

    GlObject object{GlObject::Kind::Texture};
    GlObject framebuffer;
    GlObject depthBuffer;
    GLenum target = GL_TEXTURE_2D;
    bool isShadow = false;
    bool areMipmapsStale = true;
};

}  // namespace Engine
