#include "framework/register.h"

#include "engine/scene/registry.h"

namespace Vek {

void RegisterFrameworkTypes() {}

}  // namespace Vek
