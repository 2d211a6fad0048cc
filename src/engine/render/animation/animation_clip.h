// Keyframed motion, as a data asset. Times are in seconds, and paths start at the animator's object:
//
//   {"loop": true, "smooth": true,
//    "poses": {"Arm": {"rotation": [[0, [0, 0, 0]], [2, [0, 0, 80]]]}, ".": {"scale": [[0, 1], [1, 1.2], [2, 1]]}},
//    "numbers": {"Glow:CanvasGroup.SetAlpha": [[0, 0], [2, 1]], "Sign:Object.SetActive": [[0, 0], [1, 1]]},
//    "colors": {"Image.SetColor": [[0, "#ffffff"], [2, "#ffb020"]]}}
#pragma once

#include "engine/scene/prelude.h"

namespace Engine {

class AnimationClip : public Asset {
public:
    /// An object's local pose. Rotations are Euler degrees, and are followed as such, so that a key can be a full turn.
    struct Pose {
        static void Describe(Type<Pose>& type);

        Keyframes<Vec3> position;
        Keyframes<Vec3> rotation;
        Keyframes<Vec3> scale;
    };

    static void Describe(Type<AnimationClip>& type);

    /// The time of the last key.
    float Length() const { return length; }

    bool loop = false;
    bool smooth = false;  ///< Eases out of and into each key.
    std::map<std::string, Pose> poses;

    // These go to methods that are named as in an event binding.
    std::map<std::string, Curve> numbers;            ///< For a float, an int, or a bool that is true from 1 up.
    std::map<std::string, Keyframes<Vec4>> vectors;  ///< For a `Vec4`.
    std::map<std::string, Gradient> colors;

private:
    void Measure();

    float length = 0.0f;
};

}  // namespace Engine
