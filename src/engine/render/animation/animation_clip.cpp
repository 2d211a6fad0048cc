#include "engine/render/animation/animation_clip.h"

namespace Engine {

void AnimationClip::Pose::Describe(Type<Pose>& type) {
    type.Field("position", &Pose::position).Field("rotation", &Pose::rotation).Field("scale", &Pose::scale);
}

void AnimationClip::Describe(Type<AnimationClip>& type) {
    type.Field("loop", &AnimationClip::loop)
        .Field("smooth", &AnimationClip::smooth)
        .Field("poses", &AnimationClip::poses)
        .Field("numbers", &AnimationClip::numbers)
        .Field("vectors", &AnimationClip::vectors)
        .Field("colors", &AnimationClip::colors)
        .AfterRead(&AnimationClip::Measure);
}

void AnimationClip::Measure() {
    length = 0.0f;
    const auto cover = [&](const auto& curve) {
        length = std::max(length, curve.keys.empty() ? 0.0f : curve.keys.back().time);
    };
    for (const auto& [path, pose] : poses) {
        cover(pose.position);
        cover(pose.rotation);
        cover(pose.scale);
    }
    const auto coverAll = [&](const auto& curves) {
        for (const auto& [call, curve] : curves) {
            cover(curve);
        }
    };
    coverAll(numbers);
    coverAll(vectors);
    coverAll(colors);
}

}  // namespace Engine
