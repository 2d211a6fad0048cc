// The open OpenGL context, and the few operations that all drawing is made of.
#pragma once

#include <optional>

#include "engine/render/assets/pipeline_asset.h"
#include "engine/render/graphics.h"
#include "engine/render/immediate.h"
#include "engine/render/internal/gl/gpu_mesh.h"
#include "engine/render/internal/gl/gpu_shader.h"
#include "engine/render/internal/gl/gpu_texture.h"
#include "engine/render/internal/gl/offscreen_context.h"

namespace Engine {

/// How the following draws look.
struct PassSetup {
    const Material& material;
    int passIndex = 0;
    RenderState state;
    ShaderFeatures features;
    const PropertyBlock* properties = nullptr;
};

class Device {
public:
    /// Opens one off screen if none is open.
    static Device& Get();

    /// Without a window it makes a context of its own.
    explicit Device(std::shared_ptr<WindowSurface> window);
    ~Device();

    WindowSurface* Window() const { return window.get(); }
    /// Expires with the context.
    std::weak_ptr<void> Life() const { return life; }
    /// It has a depth buffer.
    Canvas ScreenCanvas();
    const Texture& White(TextureShape shape);

    /// Directs drawing into all of `canvas`, or into `viewport`.
    void Select(const Canvas& canvas, const std::optional<PixelRect>& viewport = {},
                const std::optional<PixelRect>& scissor = {});
    /// Only the scissor limits these.
    void ClearColor(const Color& color);
    void ClearDepth();
    /// These leave no canvas selected.
    void Blit(const Canvas& from, const Canvas& to);
    Image Read(const Canvas& canvas);

    /// False if nothing can be drawn with it.
    bool Use(const PassSetup& setup);
    /// Hands over the instances that the following draws choose from.
    void SetInstances(std::span<const Instance> instances);
    void Draw(const Mesh& mesh, int subMesh, size_t firstInstance, size_t instanceCount);
    void Draw(std::span<const Immediate::Vertex> vertices);

    /// The renderer's own uniforms: camera, light and fog.
    PropertyBlock builtIns;
    Graphics::Statistics statistics;

private:
    void Apply(const RenderState& state);
    void PrepareTriangleList();

    std::shared_ptr<WindowSurface> window;
    std::optional<OffscreenContext> offscreenContext;
    std::shared_ptr<void> life = std::make_shared<char>();

    std::optional<RenderState> appliedState;
    std::unique_ptr<RenderTexture> offscreenScreen;
    std::array<std::unique_ptr<Texture>, 4> whites;
    GlObject instanceBuffer;
    GlObject triangleBuffer;
    GlObject triangleArray;
};

/// The settings behind `Graphics` and `Screen`, which need no device.
struct GraphicsState {
    std::unique_ptr<Device> device;
    bool isDrawing = false;
    bool wasOpenedOffscreen = false;
    Int2 offscreenSize{1280, 720};
    int resolutionHeight = 0;
    float lodBias = 1.0f;
    std::shared_ptr<PipelineAsset> pipeline = std::make_shared<PipelineAsset>();
    PropertyBlock globals;
    Graphics::Statistics lastFrame;
    Event<> onBeforeDraw;
    Event<Camera&> onFaceCamera;
    Event<Camera&> onPreCull;
    Event<> onOverlay;
};

}  // namespace Engine
