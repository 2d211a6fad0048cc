// Refusing recipes that make no sense, from an `AfterRead` hook, where the fault gets its file and path.
#pragma once

#include <initializer_list>

#include "engine/core/error.h"

namespace Bake {

inline void Require(bool holds, std::string_view otherwise) {
    if (!holds) {
        throw Engine::DataError("{}", otherwise);
    }
}

template <class T>
void RequireRange(std::string_view field, T value, T low, T high) {
    if (!(value >= low && value <= high)) {
        throw Engine::DataError("\"{}\" must be from {} to {}", field, low, high);
    }
}

/// How many of these optional fields a recipe gives.
template <class... Optionals>
int CountGiven(const Optionals&... fields) {
    return (static_cast<int>(fields.has_value()) + ...);
}

}  // namespace Bake
