// The graphics device, and the drawing of a frame: the cameras in order, post-processing, then the overlay.
//
// Meshes, textures and shaders reach the device when they are first drawn, so content loads without one. If something
// must be drawn while none is open, one is opened off screen. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/serial/image.h"

namespace Engine {

class Camera;
class PipelineAsset;
class PropertyBlock;

/// A window whose OpenGL ES 3.0 context, with a depth buffer, is current on the main thread for as long as it lives.
class WindowSurface {
public:
    static constexpr float usualDpi = 96.0f;

    virtual ~WindowSurface() = default;

    /// Read anew whenever it is needed, so the window may be resized at any time.
    virtual Int2 PixelSize() const = 0;
    virtual void Present() = 0;

    /// Of the display that shows the window.
    virtual Int2 DisplaySize() const { return PixelSize(); }
    virtual std::vector<Int2> DisplayModes() const { return {DisplaySize()}; }
    virtual float Dpi() const { return usualDpi; }
};

namespace Graphics {

/// These open the device for the rest of the run and switch drawing on. They throw an `Error` that says why not.
void OpenWindow(std::shared_ptr<WindowSurface> window);
/// Calling it again only changes the size of the screen.
void OpenOffscreen(Int2 size);
bool IsOpen();

/// While this is off, frames draw nothing and raise none of `OnBeforeDraw`, `OnFaceCamera`, `OnPreCull` and
/// `OnOverlay`. Visibility callbacks, immediate drawing and screenshots still work.
void SetDrawing(bool drawing);
bool IsDrawing();

/// Draws the screen as it is now, overlay included, and returns it.
Image Screenshot();

/// Raised once before the screen is drawn, a screenshot included, ahead of every camera: the place to bring a render
/// texture up to date that only a drawn picture reads.
Event<>& OnBeforeDraw();
/// Raised for each camera ahead of `OnPreCull`: the place to turn what faces the camera that draws it, before anything
/// of the picture is submitted.
Event<Camera&>& OnFaceCamera();
/// Raised for each camera before it culls: the place to `Submit` what is not a `Renderer`.
Event<Camera&>& OnPreCull();
/// Raised after post-processing, for `Immediate` drawing onto the screen at the window's own resolution. The
/// projection is in pixels from the bottom left.
Event<>& OnOverlay();

/// Shader values for every material that does not set them itself.
PropertyBlock& Globals();

/// Never null: setting null brings back the default.
const std::shared_ptr<PipelineAsset>& Pipeline();
void SetPipeline(std::shared_ptr<PipelineAsset> pipeline);

/// A bias of 2 keeps each level of detail to twice the distance.
float LodBias();
void SetLodBias(float bias);
/// The square of the factor by which a distance is multiplied before it is held against level-of-detail distances:
/// (2 tan(fieldOfView / 2) / bias) squared.
float LodMetric(float fieldOfView);

/// What the driver calls the device.
std::string GpuName();
/// Waits until the device has done all that it was given; for timing.
void Finish();

struct Statistics {
    int drawCalls = 0;
    int triangles = 0;  ///< Those of the shadow map included.
};

/// Of the last frame or screenshot that was drawn.
Statistics LastFrame();

}  // namespace Graphics

}  // namespace Engine
