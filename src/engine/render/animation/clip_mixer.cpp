/*
 * Flattens animation clips into channels, one for each value that is moved, and writes a blend of
 * clip and held value to objects and methods. Adding comes first: it looks up the targets and
 * notes their values at rest. Show then samples one clip for each channel, mixes it with `held`
 * and writes what differs from `shown`. Hold copies `shown` into `held`, so a fade can start in
 * the middle of another. Channels keep plain pointers to the clips' curves, so the clips must
 * outlive the mixer's use of them.
 */
#include "engine/render/animation/clip_mixer.h"

namespace Engine {
namespace {

Vec4 Widen(float value) {
    return {value, 0.0f, 0.0f, 0.0f};
}

Vec4 Widen(const Vec3& value) {
    return {value, 0.0f};
}

Vec4 Widen(const Vec4& value) {
    return value;
}

Vec4 Widen(const Color& value) {
    return value.Rgba();
}

Vec4 Widen(const Quat& value) {
    return {value.x, value.y, value.z, value.w};
}

Quat AsQuat(const Vec4& value) {
    return {value.w, value.x, value.y, value.z};
}

/// Bends time so that it slows to a halt at each key.
template <class T>
float Eased(const Keyframes<T>& curve, float time) {
    // This is the first key later than `time`. With keys at 1 and 3, time 2 stays 2, while 1.5
    // becomes about 1.31 by the usual 3t² - 2t³. Before the first key or from the last one on
    // there is no pair to ease between.
    const auto next = std::ranges::upper_bound(curve.keys, time, {}, &Keyframes<T>::Key::time);
    if (next == curve.keys.begin() || next == curve.keys.end()) {
        return time;
    }
    const float start = (next - 1)->time;
    return Lerp(start, next->time, SmoothStep(start, next->time, time));
}

struct Sampler {
    std::optional<Vec4> operator()(std::monostate) const { return std::nullopt; }

    template <class T>
    std::optional<Vec4> operator()(const Keyframes<T>* curve) const {
        return Widen(curve->Evaluate(smooth ? Eased(*curve, time) : time));
    }

    float time;
    bool smooth;
};

}  // namespace

int ClipMixer::Add(const AnimationClip* clip, Object& root) {
    // This goes before the keys are added, because AddKeys takes the newest clip's slot from the
    // size of this list.
    smoothByClip.push_back(clip && clip->smooth);
    if (clip) {
        for (const auto& [path, pose] : clip->poses) {
            Object* object = root.Find(path);
            if (!object) {
                throw DataError("an animation moves \"{}\", and there is no such object", path);
            }
            AddPose(*object, pose);
        }
        const auto addCalls = [&](const auto& curves) {
            for (const auto& [call, curve] : curves) {
                AddCall(call, root, &curve);
            }
        };
        addCalls(clip->numbers);
        addCalls(clip->vectors);
        addCalls(clip->colors);
    }
    return static_cast<int>(smoothByClip.size()) - 1;
}

void ClipMixer::AddPose(Object& object, const AnimationClip::Pose& pose) {
    // A part of the pose without keys gets no channel, so the mixer never writes it. `shown`
    // starts as the present pose, which spares a write until a clip departs from it.
    const auto add = [&](Kind kind, const Keyframes<Vec3>& curve, const Vec4& rest) {
        if (!curve.keys.empty()) {
            AddKeys({.target = object, .kind = kind, .rest = rest, .shown = rest}, &curve);
        }
    };
    add(Kind::Position, pose.position, Widen(object.LocalPosition()));
    add(Kind::Rotation, pose.rotation, Widen(object.LocalRotation()));
    add(Kind::Scale, pose.scale, Widen(object.LocalScale()));
}

void ClipMixer::AddCall(std::string_view call, Object& root, Keys keys) {
    Reader reader(Reader::Mode::Content);
    reader.origin = &root;
    const auto [target, method] = Detail::ResolveMethod(call, reader);

    const bool isNumber = std::holds_alternative<const Curve*>(keys);
    // A curve of numbers may drive a float, int or bool parameter; vectors and colors need their
    // exact type. The kind chosen here later decides which type Write passes.
    const std::tuple<Kind, const std::type_info&, bool> kinds[] = {
        {Kind::Float, typeid(float), isNumber},
        {Kind::Int, typeid(int), isNumber},
        {Kind::Bool, typeid(bool), isNumber},
        {Kind::Vector, typeid(Vec4), std::holds_alternative<const Keyframes<Vec4>*>(keys)},
        {Kind::Color, typeid(Color), std::holds_alternative<const Gradient*>(keys)},
    };
    const std::vector<const std::type_info*> parameters = method->ParameterTypes();
    for (const auto& [kind, argument, suitsKeys] : kinds) {
        if (suitsKeys && parameters.size() == 1 && *parameters.front() == argument) {
            // The lowest float lies before the keys, so this yields the first key's value. The
            // keys cannot be the empty alternative here, since `suitsKeys` was true. `shown` stays
            // unset, so the first Show calls the method even if the value equals `rest`.
            const Vec4 firstKey = *std::visit(Sampler{lowestFloat, false}, keys);
            AddKeys({.target = target, .method = method, .kind = kind, .rest = firstKey}, keys);
            return;
        }
    }
    throw DataError("\"{}\" does not take the values that an animation gives it", call);
}

void ClipMixer::AddKeys(Channel wanted, Keys keys) {
    auto channel = std::ranges::find_if(channels, [&](const Channel& each) {
        return each.target == wanted.target && each.kind == wanted.kind && each.method == wanted.method;
    });
    if (channel == channels.end()) {
        wanted.held = wanted.rest;
        channel = channels.insert(channels.end(), std::move(wanted));
    }
    // Clips that did not move this target get empty slots. If the third clip is the first to do
    // so, slots 0 and 1 are empty and slot 2 holds its keys. An existing channel keeps its first
    // `rest`.
    channel->keysByClip.resize(smoothByClip.size());
    channel->keysByClip.back() = keys;
}

void ClipMixer::Hold() {
    for (Channel& channel : channels) {
        channel.held = channel.shown.value_or(channel.rest);
    }
}

// `clip` must be a number that Add returned; it is not checked. At a weight of 1 or more `held`
// has no part. With 2 held, 6 in the clip and a weight of 0.25, a number becomes 3.
void ClipMixer::Show(int clip, float time, float weight) {
    for (Channel& channel : channels) {
        Vec4 value = channel.Sample(clip, time, smoothByClip[clip]);
        if (weight < 1.0f) {
            // Rotations are quaternions by now, and mixing their components one by one would not
            // keep them at unit length.
            value = channel.kind == Kind::Rotation ? Widen(Slerp(AsQuat(channel.held), AsQuat(value), weight))
                                                   : Lerp(channel.held, value, weight);
        }
        // The comparison is with the last value written, not with the object, so a change made
        // elsewhere stays until the animated value itself changes.
        if (channel.shown != value && channel.target) {
            channel.shown = value;
            channel.Write(value);
        }
    }
}

Vec4 ClipMixer::Channel::Sample(int clip, float time, bool smooth) const {
    // The list ends at the last clip that moves this channel, so a later clip's number can lie
    // beyond it. That counts as having no keys.
    const bool isListed = clip < std::ssize(keysByClip);
    const std::optional<Vec4> value = isListed ? std::visit(Sampler{time, smooth}, keysByClip[clip]) : std::nullopt;
    if (!value) {
        return rest;
    }
    // Rotation curves hold Euler angles, whereas `rest` is already a quaternion and must leave
    // before this conversion.
    return kind == Kind::Rotation ? Widen(FromEuler(Vec3(*value))) : *value;
}

void ClipMixer::Channel::Write(const Vec4& value) {
    // The method receives only an untyped address, so the argument's type must be exactly the one
    // that AddCall matched.
    const auto call = [&](auto argument) {
        const void* address = &argument;
        method->Call(*target, &address);
    };
    switch (kind) {
        case Kind::Position:
            return static_cast<Object&>(*target).SetLocalPosition(Vec3(value));
        case Kind::Rotation:
            return static_cast<Object&>(*target).SetLocalRotation(AsQuat(value));
        case Kind::Scale:
            return static_cast<Object&>(*target).SetLocalScale(Vec3(value));
        case Kind::Float:
            return call(value.x);
        case Kind::Int:
            return call(static_cast<int>(std::lround(value.x)));
        case Kind::Bool:
            // While fading from 0 to 1 this stays false until the full value is reached; from 1 to
            // 0 it turns false as soon as the value drops.
            return call(value.x >= 1.0f);
        case Kind::Vector:
            return call(value);
        case Kind::Color:
            return call(Color{value.r, value.g, value.b, value.a});
    }
}

}  // namespace Engine
