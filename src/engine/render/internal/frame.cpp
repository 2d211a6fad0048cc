/*
 * Draws the pictures of a frame, hooked into the loop's draw phase. DrawFrame hands a camera with
 * a target to DrawIntoTarget and gathers the others for one picture on the screen. Both ways end
 * in PictureMaker::Draw, which goes straight to the canvas or by way of a multisample buffer and a
 * scene texture. The overlay comes last, on top of the finished screen.
 */
#include "engine/render/internal/frame.h"

#include "engine/core/per_run.h"
#include "engine/render/internal/camera_pass.h"
#include "engine/render/internal/post_processor.h"
#include "engine/render/internal/stage.h"
#include "engine/render/screen.h"
#include "engine/scene/loop.h"

namespace Engine {
namespace {

/// Four samples a pixel, of colour and depth.
class MultisampleBuffer {
public:
    // Both attachments go to the bound framebuffer, so the new one is bound first. What it
    // replaces is freed by the move assignments.
    Canvas Get(Int2 wanted) {
        if (!framebuffer || size != wanted) {
            size = wanted;
            framebuffer = GlObject(GlObject::Kind::Framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Id());
            color = AttachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, size, 4);
            depth = AttachRenderbuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size, 4);
            CheckFramebuffer(size);
        }
        return {framebuffer.Id(), size};
    }

private:
    Int2 size;
    GlObject framebuffer;
    GlObject color;
    GlObject depth;
};

/// Takes cameras to a canvas by the fewest full-screen passes that the settings allow.
class PictureMaker {
public:
    void Draw(std::span<const Ref<Camera>> cameras, const Canvas& destination, Int2 resolution) {
        Device& device = Device::Get();
        const bool isMultisampled = Graphics::Pipeline()->antialiasing;
        const bool hasEffects = postProcessor.Prepare(ProfileOf(cameras).get());
        // With 1280 x 720 wanted on a 1280 x 720 canvas and no antialiasing or effects, nothing
        // lies in between. At 640 x 360 the scene texture is needed for the scaling alone.
        if (!isMultisampled && !hasEffects && resolution == destination.size) {
            DrawCameras(cameras, destination);
            return;
        }
        // A look-up that need not blend texels costs half as much without a GPU.
        const TextureFilter filter = resolution == destination.size ? TextureFilter::Nearest : TextureFilter::Bilinear;
        if (!scene || scene->Size() != resolution || scene->Options().filter != filter) {
            scene = std::make_shared<RenderTexture>(resolution, TextureOptions{.filter = filter});
        }
        if (isMultisampled) {
            // OpenGL ES resolves samples only between areas of equal size, so they go to the scene
            // first and are scaled or given effects afterwards. Depth stays with the samples, so
            // the scene needs none here.
            const Canvas samples = multisampleBuffer.Get(resolution);
            DrawCameras(cameras, samples);
            device.Blit(samples, GpuTexture::CanvasOf(*scene));
        } else {
            DrawCameras(cameras, GpuTexture::CanvasOf(*scene, GpuTexture::Depth::Needed));
        }
        if (hasEffects) {
            postProcessor.Apply(scene, destination);
        } else {
            device.Blit(GpuTexture::CanvasOf(*scene), destination);
        }
    }

private:
    // The first camera with a profile decides for the whole picture.
    static std::shared_ptr<PostProcessProfile> ProfileOf(std::span<const Ref<Camera>> cameras) {
        for (const Ref<Camera>& camera : cameras) {
            if (camera && camera->postProcessProfile) {
                return camera->postProcessProfile;
            }
        }
        return nullptr;
    }

    void DrawCameras(std::span<const Ref<Camera>> cameras, const Canvas& canvas) {
        // A first camera that clears only depth, or is missing, would leave the colours of an
        // earlier picture in place.
        if (cameras.empty() || !cameras.front() || cameras.front()->clear == CameraClear::DepthOnly) {
            Device::Get().Select(canvas);
            Device::Get().ClearColor(Color::Clear());
        }
        for (const Ref<Camera>& camera : cameras) {
            if (camera) {
                Guarded(camera.Get(), [&] { cameraPass.Draw(*camera, canvas); });
            }
        }
    }

    CameraPass cameraPass;
    PostProcessor postProcessor;
    MultisampleBuffer multisampleBuffer;
    std::shared_ptr<RenderTexture> scene;
};

// Screen and textures have a maker each, so that a 256 x 256 target does not make the screen's
// buffers be built anew in each frame.
struct FrameState {
    bool isHooked = false;
    PictureMaker forScreen;
    PictureMaker forTextures;
};

void OnDrawPhase() {
    // Visibility is brought up to date even when nothing is drawn.
    PerRun<Stage>().UpdateVisibility();
    if (Graphics::IsDrawing()) {
        DrawFrame();
        if (WindowSurface* window = Device::Get().Window()) {
            window->Present();
        }
    }
}

}  // namespace

void HookDrawingIntoLoop() {
    if (!std::exchange(PerRun<FrameState>().isHooked, true)) {
        Loop::At(Phase::Draw).Add(&OnDrawPhase);
    }
}

// The camera must have a target. Resolution and canvas size are equal here, so nothing is scaled.
void DrawIntoTarget(Camera& camera) {
    const std::shared_ptr<RenderTexture> target = camera.target;
    const Ref<Camera> alone[] = {camera};
    PerRun<FrameState>().forTextures.Draw(alone, GpuTexture::CanvasOf(*target, GpuTexture::Depth::Needed),
                                          target->Size());
}

void DrawFrame() {
    Graphics::OnBeforeDraw().Raise();
    Device& device = Device::Get();
    // Reset after the callbacks, so what they cost is not counted, while the overlay is.
    device.statistics = {};
    std::vector<Ref<Camera>> onScreen;
    for (Camera* camera : Camera::All()) {
        if (camera->target) {
            DrawIntoTarget(*camera);
        } else {
            // Screen cameras wait until the loop is over, so they can show what any target
            // received in this frame.
            onScreen.emplace_back(camera);
        }
    }
    const Canvas screen = device.ScreenCanvas();
    PerRun<FrameState>().forScreen.Draw(onScreen, screen, onScreen.empty() ? screen.size : Screen::Resolution());

    const Immediate::Scope overlay(nullptr);
    // The overlay is laid out in the screen's own size, and not in the resolution of the cameras.
    Immediate::SetProjection(Immediate::Ortho(screen.size));
    Graphics::OnOverlay().Raise();
    PerRun<GraphicsState>().lastFrame = device.statistics;
}

}  // namespace Engine
