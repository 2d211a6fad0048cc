// What one picture of a camera takes in: its frustum, the reach of the shadows and the lamps that count.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/assets/pipeline_asset.h"
#include "engine/render/scene/camera.h"

namespace Engine {

/// The sun's own view of the space in which the camera sees shadows.
struct ShadowView {
    Mat4 worldToClip;
    Frustum frustum;
    Vec3 lightDirection;
    float texelSize = 0.0f;  ///< Metres.
    float strength = 0.0f;
};

struct Lamp {
    bool Reaches(const Bounds& box) const;

    Vec3 position;
    Vec3 direction;
    float range = 0.0f;
    float halfAngle = pi;  ///< Radians.
    float importance = 0.0f;
    std::array<Vec4, 3> uniforms;  ///< As "shaders/include/lighting.glsl" reads them.
};

class View {
public:
    /// A bit for each of `lamps`.
    using LampSet = std::uint32_t;

    explicit View(const Camera& camera);

    /// What lies wholly beyond the fog's end would only show as fog, and is left out.
    bool Sees(const Bounds& box) const {
        return frustum.Intersects(box) && LengthSquared(box.ClosestPoint(position) - position) < fogEndSquared;
    }
    bool SeesShadowOf(const Bounds& box) const;
    bool IsInShadowRange(const Bounds& box) const;
    /// The most important ones that reach `box`, as many as a draw may have.
    LampSet LampsOn(const Bounds& box) const;

    std::shared_ptr<const PipelineAsset> pipeline;
    LayerMask layers;
    Vec3 position;
    Mat4 worldToClip;
    Frustum frustum;
    float fogEndSquared = infinity;  ///< Square metres.
    std::optional<ShadowView> shadow;
    std::vector<Lamp> lamps;  ///< The most important first.

private:
    void FindLamps();
};

}  // namespace Engine
