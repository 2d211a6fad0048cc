// A view of the scene along its object's z axis, drawn onto the screen or into a texture.
#pragma once

#include <span>

#include "engine/render/assets/post_process_profile.h"
#include "engine/render/scene/draw.h"
#include "engine/render/scene/frustum.h"
#include "engine/scene/object.h"

namespace Engine {

enum class CameraClear { Sky, Color, DepthOnly };

class Camera : public Component {
public:
    static void Describe(Type<Camera>& type);

    /// The enabled camera with `isMain` that was enabled last, or null.
    static Camera* Main();
    /// The enabled cameras, in the order in which they draw.
    static std::vector<Camera*> All();

    /// Of its target, or of the screen.
    Int2 PixelSize() const;
    float Aspect() const;
    /// View space has z forward, like the world.
    Mat4 WorldToView() const;
    Mat4 Projection() const;
    Mat4 WorldToClip() const { return Projection() * WorldToView(); }
    Frustum GetFrustum() const { return Frustum::FromMatrix(WorldToClip()); }

    // x and y are pixels from the bottom left, or 0..1 for the viewport; z is metres in front, negative behind.
    Vec3 WorldToScreenPoint(const Vec3& point) const;
    Vec3 WorldToViewportPoint(const Vec3& point) const;
    Vec3 ScreenToWorldPoint(const Vec3& point) const;
    Vec3 ViewportToWorldPoint(const Vec3& point) const;
    /// Starts on the near plane.
    Ray ScreenPointToRay(const Vec2& point) const;

    /// Multiply a distance from the camera by this before holding it against level-of-detail distances.
    float LodScale() const;

    /// Adds a draw to what this camera shows: from `Graphics::OnPreCull` or a renderer, for that one picture; from
    /// anywhere else, for this frame. It culls, so thousands a frame are fine. Without a mesh or a material it does
    /// nothing.
    void Submit(const RenderMesh& what, const Mat4& matrix, const DrawOptions& options = {});
    /// The same for many copies. With `options.bounds` they are culled as one.
    void Submit(const RenderMesh& what, std::span<const Mat4> matrices, const DrawOptions& options = {});
    /// Whether anything in `box` could be seen or throw a shadow into view: for skipping whole groups. Only inside
    /// `Graphics::OnPreCull`, where jobs may call it too.
    bool MayShow(const Bounds& box) const;

    /// Draws it now, enabled or not, and returns the picture. A clear background stays clear.
    Image Capture(Int2 size);

    void OnEnable() override;
    void OnDisable() override;

    float fieldOfView = 60.0f;  ///< Degrees, from bottom to top.
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  ///< Half the height of the view.
    LayerMask cullingMask = LayerMask::All();
    CameraClear clear = CameraClear::Sky;  ///< Without a sky material, `Sky` is `Color`.
    Color background{0.07f, 0.08f, 0.09f, 1.0f};
    int order = 0;  ///< Higher ones draw later.
    bool isMain = true;
    bool fog = true;
    bool shadows = true;
    /// The cameras of the screen share one picture, which gets the first profile among them.
    std::shared_ptr<PostProcessProfile> postProcessProfile;
    std::shared_ptr<RenderTexture> target;

private:
    friend class CameraPass;

    class DrawList& Submissions();

    std::shared_ptr<DrawList> frameDraws;
    int frameOfDraws = -1;
    DrawList* pictureDraws = nullptr;  ///< Set while it is being drawn.
};

}  // namespace Engine
