/*
 * Registers the three spline renderer types with the engine in a single call.
 */
#include "terrain/splines/register.h"

#include "engine/scene/registry.h"
#include "terrain/splines/spline_renderers.h"

namespace Korvane::Tools {

void RegisterSplineTypes() {
    Engine::RegisterTypes<SplineRenderer, SplineMeshCombineRenderer, WireRenderer>();
}

}  // namespace Korvane::Tools
