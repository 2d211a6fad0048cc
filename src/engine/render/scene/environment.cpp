/*
 * Enabled environments form a stack in the run's `Stage`: enabling appends, disabling erases from
 * any place in it, and `Current` takes the back one or the stage's default.
 */
#include "engine/render/scene/environment.h"

#include "engine/core/per_run.h"
#include "engine/render/internal/stage.h"
#include "engine/render/scene/camera.h"

namespace Engine {

void Environment::Describe(Type<Environment>& type) {
    type.Field("ambientSky", &Environment::ambientSky)
        .Field("ambientEquator", &Environment::ambientEquator)
        .Field("ambientGround", &Environment::ambientGround)
        .Field("fogColor", &Environment::fogColor)
        .Field("fogDensity", &Environment::fogDensity)
        .Field("fogStart", &Environment::fogStart)
        .Field("fogEnd", &Environment::fogEnd)
        .Field("fogEndLod", &Environment::fogEndLod)
        .Field("fogEndInset", &Environment::fogEndInset)
        .Field("sky", &Environment::sky)
        .Field("reflection", &Environment::reflection);
}

float Environment::FogEndFor(const Camera& camera) const {
    if (!camera.fog) {
        return infinity;
    }
    // With `fogEndLod` 300, `fogEndInset` 20 and a `LodScale` of 1.5, the end is 300 / 1.5 - 20 =
    // 180 metres. An end of 0 or less, also from an inset that uses up the whole distance, counts
    // as no end.
    const float end = fogEndLod > 0.0f ? fogEndLod / camera.LodScale() - fogEndInset : fogEnd;
    return end > 0.0f ? end : infinity;
}

Environment& Environment::Current() {
    Stage& stage = PerRun<Stage>();
    return stage.environments.empty() ? stage.defaultEnvironment : *stage.environments.back();
}

void SceneEnvironment::OnEnable() {
    PerRun<Stage>().environments.emplace_back(this);
}

void SceneEnvironment::OnDisable() {
    std::erase(PerRun<Stage>().environments, this);
}

}  // namespace Engine
