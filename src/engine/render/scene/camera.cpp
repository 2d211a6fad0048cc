/*
 * Supplies a camera's matrices, converts points between world, viewport and screen, and collects
 * and captures what it draws. Enabled cameras stand in a list for the run, in the order of
 * enabling, from which Main and All choose. Size and aspect come from the target if there is one,
 * so swapping the target, as Capture does, changes the projection too. Draws go to the picture in
 * progress, or else to a list that lasts for the frame.
 */
#include "engine/render/scene/camera.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/render/graphics.h"
#include "engine/render/internal/draw_list.h"
#include "engine/render/internal/frame.h"
#include "engine/render/internal/stage.h"
#include "engine/render/screen.h"

namespace Engine {
namespace {

/// Half the width and height of what `camera` sees at `depth`.
Vec2 HalfViewAt(const Camera& camera, float depth) {
    // At 60 degrees and a depth of 10, half the height is 10 * tan(30°), about 5.77. In
    // perspective a negative depth gives negative halves; an orthographic view ignores depth.
    const float height =
        camera.orthographic ? camera.orthographicSize : depth * std::tan(camera.fieldOfView * 0.5f * degToRad);
    return {height * camera.Aspect(), height};
}

void DivideByAlpha(Image& image) {
    for (Color32& pixel : image.pixels) {
        // Turns premultiplied color back into straight color: 0.25 at alpha 0.5 becomes 0.5. Alpha
        // 0 cannot be divided by, and full alpha would change nothing.
        if (pixel.a != 0 && pixel.a != 255) {
            const Color color = ToColor(pixel);
            pixel = ToColor32((color * (1.0f / color.a)).WithAlpha(color.a));
        }
    }
}

}  // namespace

void Camera::Describe(Type<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("clear", &Camera::clear)
        .Field("background", &Camera::background)
        .Field("order", &Camera::order)
        .Field("isMain", &Camera::isMain)
        .Field("fog", &Camera::fog)
        .Field("shadows", &Camera::shadows)
        .Field("postProcessProfile", &Camera::postProcessProfile);
}

Camera* Camera::Main() {
    const std::vector<Ref<Camera>>& cameras = PerRun<Stage>().cameras;
    // Searched from the back, because enabling appends to the list.
    const auto found =
        std::find_if(cameras.rbegin(), cameras.rend(), [](const auto& camera) { return camera->isMain; });
    return found == cameras.rend() ? nullptr : found->Get();
}

std::vector<Camera*> Camera::All() {
    std::vector<Camera*> all;
    for (const Ref<Camera>& camera : PerRun<Stage>().cameras) {
        all.push_back(camera.Get());
    }
    // Stable, so that cameras of equal order draw in the order in which they were enabled.
    std::ranges::stable_sort(all, {}, &Camera::order);
    return all;
}

void Camera::OnEnable() {
    PerRun<Stage>().cameras.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase(PerRun<Stage>().cameras, this);
}

Int2 Camera::PixelSize() const {
    return target ? target->Size() : Screen::Size();
}

float Camera::Aspect() const {
    // Turned into floats before dividing, since 1920 / 1080 in integers would be 1.
    const Vec2 size = PixelSize();
    return size.x / size.y;
}

Mat4 Camera::WorldToView() const {
    // Inverts the pose by hand: the conjugate undoes a unit rotation, and the position is negated
    // and turned by it. The object's scale takes no part.
    const Quat unturn = glm::conjugate(Owner().Rotation());
    return Compose(unturn * -Owner().Position(), unturn);
}

Mat4 Camera::Projection() const {
    const Vec2 half = HalfViewAt(*this, nearClip);
    // LH stands for z pointing forward and NO for a clip depth from -1 to 1; code that reads depth
    // relies on both.
    return orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip)
                        : glm::perspectiveLH_NO(fieldOfView * degToRad, Aspect(), nearClip, farClip);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& point) const {
    const Vec3 seen = Owner().InverseTransformDirection(point - Owner().Position());
    const Vec2 half = HalfViewAt(*this, seen.z);
    // In the plane of a perspective camera there is no extent to divide by, so x and y are 0.
    // Behind it the negative half mirrors them, so callers should look at the sign of z first.
    return {half.y == 0.0f ? Vec2() : Vec2(seen) / half * 0.5f + 0.5f, seen.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& point) const {
    return WorldToViewportPoint(point) * Vec3(PixelSize(), 1.0f);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& point) const {
    const Vec3 seen((Vec2(point) * 2.0f - 1.0f) * HalfViewAt(*this, point.z), point.z);
    return Owner().Position() + Owner().TransformDirection(seen);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& point) const {
    // The 1 leaves z in metres while x and y are divided by the pixel size.
    return ViewportToWorldPoint(point / Vec3(PixelSize(), 1.0f));
}

Ray Camera::ScreenPointToRay(const Vec2& point) const {
    // Joining two depths of one pixel works for both projections: the rays spread in perspective
    // and run parallel in an orthographic view.
    const Vec3 origin = ScreenToWorldPoint({point, nearClip});
    return {origin, Normalized(ScreenToWorldPoint({point, farClip}) - origin)};
}

float Camera::LodScale() const {
    return orthographic ? 1.0f / Graphics::LodBias() : std::sqrt(Graphics::LodMetric(fieldOfView));
}

DrawList& Camera::Submissions() {
    if (pictureDraws) {
        return *pictureDraws;
    }
    if (!frameDraws) {
        frameDraws = std::make_shared<DrawList>();
    }
    // The first use in a new frame empties the list. The exchange stores the new frame number and
    // compares the old one, so later calls in the frame add to what is there.
    if (std::exchange(frameOfDraws, Time::FrameCount()) != Time::FrameCount()) {
        frameDraws->Reset();
    }
    return *frameDraws;
}

void Camera::Submit(const RenderMesh& what, const Mat4& matrix, const DrawOptions& options) {
    Submit(what, std::span(&matrix, 1), options);
}

void Camera::Submit(const RenderMesh& what, std::span<const Mat4> matrices, const DrawOptions& options) {
    Submissions().Add(what, matrices, options);
}

bool Camera::MayShow(const Bounds& box) const {
    const View* view = pictureDraws ? pictureDraws->GetView() : nullptr;
    // Without a view to test against, the answer is yes. A box out of sight still counts if its
    // shadow can be seen.
    return !view || view->Sees(box) || view->SeesShadowOf(box);
}

Image Camera::Capture(Int2 size) {
    const auto picture = std::make_shared<RenderTexture>(size);
    // While it draws, the camera has the size and aspect of the picture. The usual target is put
    // back on both ways out, or an exception would leave the camera drawing into this temporary
    // texture.
    const std::shared_ptr<RenderTexture> usualTarget = std::exchange(target, picture);
    try {
        DrawIntoTarget(*this);
    } catch (...) {
        target = usualTarget;
        throw;
    }
    target = usualTarget;
    Image image = picture->ToImage();
    if (background.a < 1.0f) {
        DivideByAlpha(image);
    } else {
        // Solid surfaces leave whatever alpha they have, which for a plant is its sway.
        for (Color32& pixel : image.pixels) {
            pixel.a = 255;
        }
    }
    return image;
}

}  // namespace Engine
