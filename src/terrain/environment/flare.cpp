/*
 * Sets up a lamp's glow once, then turns its quad and recolours it each late frame. The brightness
 * depends on the night and, for a one-sided flare, on the angle between the flare and the camera's
 * view. Only the child quad is turned, so the flare's own forward stays usable for that angle.
 */
#include "terrain/environment/flare.h"

#include <numbers>

#include "engine/render/scene/camera.h"
#include "engine/render/scene/renderer.h"
#include "terrain/environment/day_time_manager.h"

void Flare::Describe(Engine::Type<Flare>& type) {
    type.Field("meshRenderer", &Flare::meshRenderer).Field("flareMaterial", &Flare::flareMaterial);
    type.Field("offsetPosition", &Flare::offsetPosition).Field("isDoubleSided", &Flare::isDoubleSided);
    type.Field("color", &Flare::color).Field("aspectRatio", &Flare::aspectRatio);
    type.Field("baseColorMult", &Flare::baseColorMult).Field("colorMultAtDay", &Flare::colorMultAtDay);
    type.Field("size", &Flare::size);
}

Engine::Color Flare::Brightness(const Engine::Vec3& forward, const Engine::Vec3& view, bool isNight) const {
    Engine::Color glow = color * (isNight ? baseColorMult : colorMultAtDay);
    if (!isDoubleSided) {
        // Angle gives degrees; the factor below needs radians.
        const float angle = Engine::Angle(forward, view) * std::numbers::pi_v<float> / 180.0f;
        // Looking straight along it gives about 1.57, 60 degrees gives 0.52 and 90 degrees gives
        // 0.
        glow = glow * (std::numbers::pi_v<float> / 2.0f - angle);
    }
    return glow;
}

void Flare::OnFirstFrame() {
    if (flareMaterial) {
        // A copy of its own, since the colour written each frame would otherwise show on other
        // users of the material.
        material = flareMaterial->Copy();
    }
    if (meshRenderer) {
        meshRenderer->SetMaterial(material);
        // An aspect ratio of 2 and a size of 0.5 make a quad 1 wide and 0.5 high.
        meshRenderer->Owner().SetLocalScale(Engine::Vec3(aspectRatio, 1.0f, 1.0f) * size);
    }
    if (!Owner().Children().empty()) {
        Owner().Children().front()->Add<Engine::SortingGroup>().SetSortingOrder(1);
    }
    Owner().SetLocalPosition(Owner().LocalPosition() + offsetPosition);
    ApplyBrightness();
}

void Flare::OnLateFrame() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera && !Owner().Children().empty()) {
        Engine::Object& quad = *Owner().Children().front();
        // Takes over the camera's orientation instead of aiming at its position.
        quad.SetRotation(Engine::LookRotation(camera->Owner().Forward(), camera->Owner().Up()));
    }
    ApplyBrightness();
}

void Flare::ApplyBrightness() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!material) {
        return;
    }
    // Without a camera the angle is zero, so a one-sided glow gets its full factor.
    const Engine::Vec3 view = camera ? camera->Owner().Forward() : Owner().Forward();
    const Engine::Color glow = Brightness(Owner().Forward(), view, Korvane::DayTime::IsNight());
    material->SetColor("_BaseColor", glow);
    material->SetColor("_EmissionColor", glow);
}
