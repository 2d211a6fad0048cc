#include "terrain/plants/half_vector.h"

#include <glm/packing.hpp>

namespace Korvane::GameTerrain {

HalfFloat::HalfFloat(float value) : bits(static_cast<std::uint16_t>(glm::packHalf2x16({value, 0.0f}))) {}

float HalfFloat::Value() const {
    return glm::unpackHalf2x16(bits).x;
}

}  // namespace Korvane::GameTerrain
