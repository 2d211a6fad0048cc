/*
 * Answers from the device's window if there is one, and otherwise from the offscreen size kept in
 * the run's `GraphicsState`, so these calls also work before a device exists.
 */
#include "engine/render/screen.h"

#include "engine/core/per_run.h"
#include "engine/render/internal/device.h"

namespace Engine::Screen {
namespace {

WindowSurface* Window() {
    const std::unique_ptr<Device>& device = PerRun<GraphicsState>().device;
    return device ? device->Window() : nullptr;
}

}  // namespace

Int2 Size() {
    // At least 1 each way, which keeps `Aspect` and `Resolution` from dividing by 0.
    return glm::max(Window() ? Window()->PixelSize() : PerRun<GraphicsState>().offscreenSize, 1);
}

float Aspect() {
    const Vec2 size = Size();
    return size.x / size.y;
}

void SetOffscreenSize(Int2 size) {
    PerRun<GraphicsState>().offscreenSize = size;
}

Int2 Resolution() {
    const Int2 size = Size();
    const int height = PerRun<GraphicsState>().resolutionHeight;
    // A window of 1920 x 1080 with a height of 720 gives 1920 * 720 / 1080 = 1280 wide. A very
    // narrow window still gets a width of 1.
    return height > 0 && height < size.y ? Int2(std::max(size.x * height / size.y, 1), height) : size;
}

void SetResolution(Int2 resolution) {
    PerRun<GraphicsState>().resolutionHeight = resolution.y;
}

Int2 DisplaySize() {
    return Window() ? Window()->DisplaySize() : Size();
}

std::vector<Int2> Resolutions() {
    return Window() ? Window()->DisplayModes() : std::vector{Size()};
}

float Dpi() {
    return Window() ? Window()->Dpi() : WindowSurface::usualDpi;
}

}  // namespace Engine::Screen
