// The shapes that a tween's progress can follow.
#pragma once

namespace Engine {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
};
// clang-format on

/// Maps 0..1 onto 0..1, with both ends exact.
float Eased(Ease ease, float progress);

}  // namespace Engine
