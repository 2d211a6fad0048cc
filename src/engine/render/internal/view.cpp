/*
 * Captures what a camera needs for drawing: its frustum, the fitted shadow map and the lamps in
 * view, sorted by importance. All this is worked out once in the constructor, and the queries then
 * test bounding boxes against it. The tests for lamps and cast shadows may accept a box that just
 * misses.
 */
#include "engine/render/internal/view.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/per_run.h"
#include "engine/render/graphics.h"
#include "engine/render/internal/stage.h"

namespace Engine {
namespace {

/// Metres towards the sun from which things outside the shadowed space still throw shadows into it.
constexpr float casterReach = 80.0f;

struct Sphere {
    Vec3 center;
    float radius;
};

/// The smallest sphere around what the camera sees within `distance`. Turning the camera does not change its size.
Sphere SphereAroundView(const Camera& camera, float distance) {
    const Object& eye = camera.Owner();
    // Scaling the tangent of half the vertical angle by this gives the angle from the view's axis
    // to a corner of the picture.
    const float diagonal = glm::length(Vec2(camera.Aspect(), 1.0f));
    if (camera.orthographic) {
        return {eye.Position() + eye.Forward() * distance * 0.5f,
                glm::length(Vec2(distance * 0.5f, camera.orthographicSize * diagonal))};
    }
    // Below 45 degrees the sphere passes through the eye and the far rim; above, the rim alone
    // sets its size. For a distance of 100, an angle of 30 degrees gives a centre 57.7 ahead and a
    // radius of 57.7, while 60 degrees gives 50 and 86.6. At 45 degrees both formulas give 70.7,
    // so the size does not jump.
    const float angle = std::atan(std::tan(camera.fieldOfView * 0.5f * degToRad) * diagonal);
    const bool isNarrow = angle < pi / 4.0f;
    const float ahead = isNarrow ? distance * 0.5f / std::cos(angle) : distance * std::cos(angle);
    return {eye.Position() + eye.Forward() * ahead, isNarrow ? ahead : distance * std::sin(angle)};
}

std::optional<ShadowView> FitShadows(const Camera& camera, const PipelineAsset& pipeline) {
    const Light* sun = Light::Sun();
    if (!sun || sun->shadowStrength <= 0.0f || !camera.shadows || pipeline.shadows == ShadowQuality::Off) {
        return std::nullopt;
    }
    const auto [center, radius] = SphereAroundView(camera, pipeline.shadowDistance);
    const Vec3 direction = sun->Owner().Forward();
    const Quat worldToLight = glm::conjugate(LookRotation(direction));
    // The width of one texel in the world: a radius of 50 and a map of 2048 give 100 / 2048, about
    // 0.049. It stays the same while the camera turns, which the rounding below relies on.
    const float texelSize = 2.0f * radius / static_cast<float>(pipeline.shadowMapSize);
    // Moving the map by whole texels keeps the edges of shadows from crawling.
    const Vec3 middle = glm::round(worldToLight * center / texelSize) * texelSize;
    // The light looks along positive z in its own space, so the nearer limit is moved towards the
    // sun to take in casters outside the sphere.
    const Mat4 worldToClip = glm::orthoLH_NO(middle.x - radius, middle.x + radius, middle.y - radius, middle.y + radius,
                                             middle.z - radius - casterReach, middle.z + radius) *
                             glm::mat4_cast(worldToLight);
    return ShadowView{worldToClip, Frustum::FromMatrix(worldToClip), direction, texelSize,
                      Clamp01(sun->shadowStrength)};
}

Lamp MakeLamp(const Light& light, const Vec3& eye) {
    Lamp lamp{light.Owner().Position(), light.Owner().Forward(), light.range};
    const Vec3 color = light.color.Rgb() * light.intensity;
    float coneScale = 0.0f;
    float coneOffset = 1.0f;
    if (light.type == LightType::Spot) {
        lamp.halfAngle = light.spotAngle * 0.5f * degToRad;
        const float edge = std::cos(lamp.halfAngle);
        // Scale and offset turn the cosine of the angle from the axis into 0 at the cone's edge
        // and 1 at the inner angle. For angles of 90 and 60 degrees they are about 6.29 and -4.45,
        // and 0.866 * 6.29 - 4.45 is about 1. The lower limit prevents division by zero when the
        // angles are equal. Other lights keep 0 and 1, which give 1 in every direction.
        coneScale = 1.0f / std::max(std::cos(light.innerSpotAngle * 0.5f * degToRad) - edge, 1e-3f);
        coneOffset = -edge * coneScale;
    }
    // Favours bright, far-reaching and near lamps. The 1 keeps the divisor above zero when the eye
    // is at the lamp.
    lamp.importance = glm::length(color) * light.range / (1.0f + glm::distance(lamp.position, eye));
    // Dividing by the squared range relies on FindLamps having left out lamps without a range.
    lamp.uniforms = {Vec4(lamp.position, 1.0f / Square(light.range)), Vec4(color, coneOffset),
                     Vec4(lamp.direction * coneScale, 0.0f)};
    return lamp;
}

}  // namespace

bool Lamp::Reaches(const Bounds& box) const {
    if (LengthSquared(box.ClosestPoint(position) - position) > Square(range)) {
        return false;
    }
    if (halfAngle >= pi / 2.0f) {
        return true;
    }
    const Vec3 offset = box.center - position;
    const float along = glm::dot(offset, direction);
    const float aside = glm::length(offset - direction * along);
    // Half the box's length along the lamp's direction is compared with its distance behind the
    // lamp. The cone test alone could accept such a box, because it measures to the cone's side as
    // if that went on behind the tip.
    const bool isBehind = along < -glm::dot(glm::abs(direction), box.extents);
    // The left side is the distance from the box's centre to the cone's side, negative inside, and
    // the box counts as a sphere. At a half angle of 45 degrees, a centre 10 ahead and 12 aside is
    // 1.41 outside; extents of 1 give a radius of 1.73, so the lamp reaches it.
    return !isBehind && aside * std::cos(halfAngle) - along * std::sin(halfAngle) <= glm::length(box.extents);
}

// Members are initialised in the order of their declaration, so worldToClip must be declared
// before frustum, and pipeline before shadow.
View::View(const Camera& camera)
    : pipeline(Graphics::Pipeline()),
      layers(camera.cullingMask),
      position(camera.Owner().Position()),
      worldToClip(camera.WorldToClip()),
      frustum(Frustum::FromMatrix(worldToClip)),
      fogEndSquared(Square(Environment::Current().FogEndFor(camera))),
      shadow(FitShadows(camera, *pipeline)) {
    FindLamps();
}

void View::FindLamps() {
    for (const Ref<Light>& light : PerRun<Stage>().lights) {
        if (light->type != LightType::Directional && light->range > 0.0f && light->intensity > 0.0f &&
            layers.Contains(light->Owner().GetLayer()) && Sees({light->Owner().Position(), Vec3(light->range)})) {
            lamps.push_back(MakeLamp(*light, position));
        }
    }
    // The stable sort keeps lamps of equal importance in the order in which they were enabled.
    // Lamps beyond the bits of a LampSet are then dropped, least important first.
    std::ranges::stable_sort(lamps, std::greater(), &Lamp::importance);
    lamps.resize(std::min<size_t>(lamps.size(), std::numeric_limits<LampSet>::digits));
}

bool View::SeesShadowOf(const Bounds& box) const {
    if (!shadow || !shadow->frustum.Intersects(box)) {
        return false;
    }
    // A shadow cannot cross back over a plane that the light leads away from.
    return std::ranges::none_of(frustum.planes, [&](const Plane& plane) {
        // A box behind a plane can still throw a shadow into view if the light heads towards the
        // inner side. Only when it runs along the plane or away from it is the box ruled out.
        return glm::dot(plane.normal, shadow->lightDirection) <= 0.0f && Frustum::IsBehind(plane, box);
    });
}

bool View::IsInShadowRange(const Bounds& box) const {
    return shadow && LengthSquared(box.ClosestPoint(position) - position) < Square(pipeline->shadowDistance);
}

View::LampSet View::LampsOn(const Bounds& box) const {
    LampSet set = 0;
    // Lamps are in order of importance, so the room goes to the strongest that reach the box. With
    // room for 2, and lamps 0, 2 and 3 reaching it, the set is binary 101.
    int room = pipeline->maxLamps;
    for (size_t index = 0; index < lamps.size() && room > 0; ++index) {
        if (lamps[index].Reaches(box)) {
            set |= LampSet{1} << index;
            --room;
        }
    }
    return set;
}

}  // namespace Engine
