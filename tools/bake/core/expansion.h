// Works out what all kinds of recipe share: "params", "$name", "=sums" and "include". See docs/content.md.
#pragma once

#include "bake/core/job.h"

namespace Bake {

/// The recipe in `file` as plain JSON. `with` is null, or has values for some of its parameters.
Json ExpandRecipe(Job& job, std::string_view file, const Json& with);

}  // namespace Bake
