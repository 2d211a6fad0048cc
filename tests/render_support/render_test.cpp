/*
 * Sets up off-screen rendering for pixel tests, writes screenshots as PNG files and finds the
 * pixel that shows a point of the world.
 */
#include "render_support/render_test.h"

#include "engine/render/register.h"

namespace Testing {

using namespace Engine;

void SaveShot(const Image& image, std::string_view name) {
    const std::filesystem::path folder = BuildFolder() / "shots";
    std::filesystem::create_directories(folder);
    Files::WriteSafely(folder / fmt::format("{}.png", name), EncodePng(image));
}

RenderTest::RenderTest(Int2 screenSize) {
    UseBakedContent();
    RegisterRenderTypes();
    Graphics::OpenOffscreen(screenSize);
    Graphics::SetDrawing(false);
}

Image RenderTest::Shot(std::string_view name) {
    Image image = Graphics::Screenshot();
    SaveShot(image, name);
    return image;
}

Camera& RenderTest::AddCamera(const Vec3& position, const Vec3& lookAt) {
    Object& object = Object::Create("Camera");
    object.SetPosition(position);
    object.LookAt(lookAt);
    return object.Add<Camera>();
}

Color32 PixelAt(const Image& image, const Camera& camera, const Vec3& point) {
    const Vec3 place = camera.WorldToViewportPoint(point);
    // A point behind the camera can still project into the unit square, so the depth is tested as
    // well.
    if (place.z <= 0.0f || !Rect{Vec2(), Vec2(1.0f)}.Contains(place)) {
        throw Error("the camera does not see ({}, {}, {})", point.x, point.y, point.z);
    }
    // The viewport's 0 to 1 is scaled to the image: (0.5, 0.25) in 960 by 540 gives pixel (480,
    // 135).
    const Int2 pixel = Vec2(place) * Vec2(image.width, image.height);
    return image.At(pixel.x, pixel.y);
}

}  // namespace Testing

// GoogleTest finds this through the argument's namespace and prints the four channels when a
// comparison fails.
void Engine::PrintTo(const Color32& color, std::ostream* stream) {
    *stream << fmt::format("({}, {}, {}, {})", color.r, color.g, color.b, color.a);
}
