// Makes the spline-built meshes known to content.
#pragma once

namespace Korvane::Tools {

void RegisterSplineTypes();

}  // namespace Korvane::Tools
