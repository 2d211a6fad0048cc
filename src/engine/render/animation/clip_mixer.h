// Plays one of several clips on a tree of objects, and fades from one to the next.
#pragma once

#include <variant>

#include "engine/render/animation/animation_clip.h"

namespace Engine {

/// What some of its clips move and the playing one does not goes to rest: a pose to where it was when the clips were
/// added, a method to the first key that any clip has for it.
class ClipMixer {
public:
    /// Returns the clip's number. A null clip moves nothing. Throws `DataError` for a path that leads nowhere.
    int Add(const AnimationClip* clip, Object& root);

    /// Later fades start from what is shown now.
    void Hold();
    /// Shows the clip at `time`, mixed with what was held: `weight` is the clip's share. Only changes are written.
    void Show(int clip, float time, float weight);

private:
    enum class Kind { Position, Rotation, Scale, Float, Int, Bool, Vector, Color };

    using Keys =
        std::variant<std::monostate, const Curve*, const Keyframes<Vec3>*, const Keyframes<Vec4>*, const Gradient*>;

    /// One value that is animated. All kinds are held as four floats, a rotation as its quaternion.
    struct Channel {
        Vec4 Sample(int clip, float time, bool smooth) const;
        void Write(const Vec4& value);

        Ref<Referent> target;
        const MethodInfo* method = nullptr;
        Kind kind = Kind::Position;
        std::vector<Keys> keysByClip;
        Vec4 rest;
        Vec4 held;
        std::optional<Vec4> shown;
    };

    void AddPose(Object& object, const AnimationClip::Pose& pose);
    void AddCall(std::string_view call, Object& root, Keys keys);
    /// Gives the newest clip's keys to the channel of that target, which starts as `wanted` if it is new.
    void AddKeys(Channel wanted, Keys keys);

    std::vector<Channel> channels;
    std::vector<bool> smoothByClip;
};

}  // namespace Engine
