// How a pass puts its fragments into the target, and when its draws take their turn.
#pragma once

#include <array>

namespace Engine {

enum class Blend {
    Off,
    Alpha,          ///< source x alpha + target x (1 - alpha)
    Premultiplied,  ///< source + target x (1 - alpha)
    Additive,       ///< source x alpha + target; the target keeps its alpha
    Add,            ///< source + target
    Subtract,       ///< target - source
    Multiply,
    Min,
    Max,
};

enum class Cull { Back, Front, Off };
enum class DepthTest { LessEqual, Less, Equal, Greater, Always };

/// Cameras draw the queues in this order, and the sky after `Cutout`. Up to there the order inside a queue is the
/// fastest one; after it, by sorting order and then from far to near.
enum class RenderQueue { Opaque, Cutout, Decal, Water, Transparent, Overlay };

struct RenderState {
    Blend blend = Blend::Off;
    Cull cull = Cull::Back;
    DepthTest depthTest = DepthTest::LessEqual;
    bool depthWrite = true;
    bool depthOffset = false;  ///< Pulls it a little towards the camera, for what lies flat on something else.
    std::array<bool, 4> colorMask{true, true, true, true};

    bool operator==(const RenderState&) const = default;
};

}  // namespace Engine
