// Arithmetic in recipes.
#pragma once

#include <functional>
#include <string_view>

namespace Bake {

/// Works out numbers and names joined by + - * / and brackets. Throws `DataError`.
double EvaluateSum(std::string_view text, const std::function<double(std::string_view name)>& valueOf);

}  // namespace Bake
