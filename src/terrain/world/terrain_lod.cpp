/*
 * Fits a preset's four level distances to the screen's shape by comparing its LOD metric with that
 * of a 16:9 reference, and turns the preset's fixed four grid steps into a list.
 */
#include "terrain/world/terrain_lod.h"

#include "engine/render/graphics.h"

namespace Korvane::GameTerrain {

LodScaling::LodScaling(Int4 presetDistances, Int2 screenSize) {
    constexpr float referenceFieldOfView = 40.0f;
    constexpr float referenceAspect = 16.0f / 9.0f;
    const Vec2 screen(screenSize);
    // A 32:9 screen gives 0.5, so a field of view of 20 in place of 40; square and upright screens
    // keep 1.
    const float aspectFactor = screen.x > screen.y ? referenceAspect / (screen.x / screen.y) : 1.0f;

    scale = std::sqrt(Engine::Graphics::LodMetric(aspectFactor * referenceFieldOfView));
    const float referenceScale = std::sqrt(Engine::Graphics::LodMetric(referenceFieldOfView));
    distances = glm::trunc(scale / referenceScale * Vec4(presetDistances));
}

std::vector<int> ToLodGridSteps(Int4 presetSteps) {
    std::vector<int> steps;
    for (int level = 0; level < Int4::length() && presetSteps[level] != 0; ++level) {
        steps.push_back(presetSteps[level]);
    }
    return steps;
}

}  // namespace Korvane::GameTerrain
