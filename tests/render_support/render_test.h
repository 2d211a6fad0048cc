// A fixture for tests that look at pixels: the game's content, an off-screen device, and screenshots.
#pragma once

#include "engine/render/graphics.h"
#include "engine/render/scene/camera.h"
#include "render_support/clearing.h"
#include "support/engine_test.h"

namespace Testing {

/// Writes build/shots/<name>.png.
void SaveShot(const Engine::Image& image, std::string_view name);

/// Cameras draw only for screenshots, so frames are cheap.
class RenderTest : public EngineTest {
protected:
    explicit RenderTest(Engine::Int2 screenSize = {960, 540});

    /// Draws the screen and saves it under `name`.
    Engine::Image Shot(std::string_view name);

    Engine::Camera& AddCamera(const Engine::Vec3& position, const Engine::Vec3& lookAt);
};

/// The pixel of `image` in which `camera` shows `point`.
Engine::Color32 PixelAt(const Engine::Image& image, const Engine::Camera& camera, const Engine::Vec3& point);

}  // namespace Testing

namespace Engine {

void PrintTo(const Color32& color, std::ostream* stream);

}  // namespace Engine

/// `EXPECT_THAT(image.At(3, 4), IsColor(255, 128, 0))`: each of the three within 2.
MATCHER_P3(IsColor, red, green, blue, "") {
    return std::max({std::abs(arg.r - red), std::abs(arg.g - green), std::abs(arg.b - blue)}) <= 2;
}
