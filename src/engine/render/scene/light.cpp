/*
 * Lights enter the run's `Stage` when enabled and leave it when disabled, so the order of that
 * list is the order of enabling, on which `Sun` relies.
 */
#include "engine/render/scene/light.h"

#include <algorithm>

#include "engine/core/per_run.h"
#include "engine/render/internal/stage.h"

namespace Engine {

void Light::Describe(Type<Light>& type) {
    type.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("innerSpotAngle", &Light::innerSpotAngle)
        .Field("shadowStrength", &Light::shadowStrength);
}

Light* Light::Sun() {
    const std::vector<Ref<Light>>& lights = PerRun<Stage>().lights;
    const auto isSun = [](const Ref<Light>& light) { return light->type == LightType::Directional; };
    // Searched from the back: after sun A, lamp B and sun C were enabled, C is found, and once C
    // is disabled A is again.
    const auto found = std::find_if(lights.rbegin(), lights.rend(), isSun);
    return found == lights.rend() ? nullptr : found->Get();
}

void Light::OnEnable() {
    PerRun<Stage>().lights.emplace_back(this);
}

void Light::OnDisable() {
    std::erase(PerRun<Stage>().lights, this);
}

}  // namespace Engine
