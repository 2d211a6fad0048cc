/*
 * Gives the rest of the engine access to one graphics state per run, which holds the device,
 * events, pipeline and settings. Opening a device also switches drawing on, and SetDrawing is what
 * ties drawing to the loop.
 */
#include "engine/render/graphics.h"

#include "engine/core/per_run.h"
#include "engine/render/internal/device.h"
#include "engine/render/internal/frame.h"
#include "engine/render/screen.h"

namespace Engine::Graphics {

void OpenWindow(std::shared_ptr<WindowSurface> window) {
    if (IsOpen()) {
        throw Error("the graphics device is already open");
    }
    PerRun<GraphicsState>().device = std::make_unique<Device>(std::move(window));
    SetDrawing(true);
}

void OpenOffscreen(Int2 size) {
    Screen::SetOffscreenSize(size);
    // The flag lets later calls change the size without switching drawing back on after someone
    // has turned it off.
    if (!PerRun<GraphicsState>().wasOpenedOffscreen) {
        Device::Get();
        PerRun<GraphicsState>().wasOpenedOffscreen = true;
        SetDrawing(true);
    }
}

bool IsOpen() {
    return PerRun<GraphicsState>().device != nullptr;
}

void SetDrawing(bool drawing) {
    HookDrawingIntoLoop();
    PerRun<GraphicsState>().isDrawing = drawing;
}

bool IsDrawing() {
    return PerRun<GraphicsState>().isDrawing;
}

Image Screenshot() {
    DrawFrame();
    Image image = Device::Get().Read(Device::Get().ScreenCanvas());
    for (Color32& pixel : image.pixels) {
        // Makes the picture opaque, whatever alpha the drawing left in the canvas.
        pixel.a = 255;
    }
    return image;
}

Event<>& OnBeforeDraw() {
    return PerRun<GraphicsState>().onBeforeDraw;
}

Event<Camera&>& OnFaceCamera() {
    return PerRun<GraphicsState>().onFaceCamera;
}

Event<Camera&>& OnPreCull() {
    return PerRun<GraphicsState>().onPreCull;
}

Event<>& OnOverlay() {
    return PerRun<GraphicsState>().onOverlay;
}

PropertyBlock& Globals() {
    return PerRun<GraphicsState>().globals;
}

const std::shared_ptr<PipelineAsset>& Pipeline() {
    return PerRun<GraphicsState>().pipeline;
}

void SetPipeline(std::shared_ptr<PipelineAsset> pipeline) {
    PerRun<GraphicsState>().pipeline = pipeline ? std::move(pipeline) : std::make_shared<PipelineAsset>();
}

float LodBias() {
    return PerRun<GraphicsState>().lodBias;
}

void SetLodBias(float bias) {
    PerRun<GraphicsState>().lodBias = bias;
}

float LodMetric(float fieldOfView) {
    // At 90 degrees and a bias of 1 this is 2 squared, 4; a bias of 2 brings it down to 1.
    return Square(2.0f * std::tan(fieldOfView * 0.5f * degToRad) / LodBias());
}

std::string GpuName() {
    // Comes first because glGetString needs a current context.
    Device::Get();
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

void Finish() {
    // With no device open there is nothing to wait for, and glFinish would have no context.
    if (IsOpen()) {
        glFinish();
    }
}

Statistics LastFrame() {
    return PerRun<GraphicsState>().lastFrame;
}

}  // namespace Engine::Graphics
