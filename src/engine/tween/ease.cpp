/*
 * Turns linear progress into eased progress, picking curve and mirroring by the position of the
 * `Ease` value, so the order of that enum matters.
 */
#include "engine/tween/ease.h"

#include "engine/math/math.h"

namespace Engine {

float Eased(Ease ease, float progress) {
    // Each family is given by its "in" shape; the other two are mirror images of that.
    static constexpr float (*families[])(float) = {
        [](float t) { return 1.0f - std::cos(t * pi / 2.0f); },
        [](float t) { return t * t; },
        [](float t) { return t * t * t; },
        [](float t) { return std::exp2(10.0f * (t - 1.0f)); },
        [](float t) { return t * t * (2.70158f * t - 1.70158f); },
    };
    // Answered here because the exponential curve would start at about 0.001, not 0.
    if (ease == Ease::Linear || progress <= 0.0f || progress >= 1.0f) {
        return Clamp01(progress);
    }
    // `OutCubic` is 8, so index 7 gives family 2, the cube, and case 1.
    const int index = static_cast<int>(ease) - 1;
    const auto in = families[index / 3];
    switch (index % 3) {
        case 0:
            return in(progress);
        case 1:
            return 1.0f - in(1.0f - progress);
        default:
            return progress < 0.5f ? in(2.0f * progress) / 2.0f : 1.0f - in(2.0f - 2.0f * progress) / 2.0f;
    }
}

}  // namespace Engine
