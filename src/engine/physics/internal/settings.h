// The contents of "settings/physics.json".
#pragma once

#include <array>

#include "engine/math/math.h"
#include "engine/scene/layers.h"

namespace Engine::Dynamics {

struct Settings {
    Settings();

    // Both masks must agree, so a rule on either layer is enough to keep the two apart, in
    // whichever order they are given.
    bool LayersMeet(Layer first, Layer second) const {
        return meets[first.index].Contains(second) && meets[second.index].Contains(first);
    }

    Vec3 gravity{0.0f, -9.81f, 0.0f};
    std::array<LayerMask, Layer::maxCount> meets;
};

}  // namespace Engine::Dynamics
