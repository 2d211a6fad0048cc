// Values that move to a goal over time, sequences of those, and delayed calls.
//
//     fade.Kill();
//     fade = Tweens::To(*group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 0.0f, 0.5f)
//                .SetEase(Ease::InOutExpo)
//                .OnComplete([this] { Close(); });
//
// A tween starts by itself at the next tween update, and takes its start value then. It outlives the deactivation of
// its target, and dies with the target or, if that is not part of a scene, with the scene that was active.
// Of two tweens on one property the newer wins: the older stops writing, but still ends and calls back on time.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "engine/tween/ease.h"

namespace Engine {

struct TweenState;

/// A handle to a tween or a sequence. Every call is harmless on one that is empty or has ended.
class Tween {
public:
    enum class Looping { Restart, BackAndForth };
    static constexpr int forever = -1;

    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : state(std::move(state)) {}

    /// The default is `Ease::OutQuad`.
    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    /// Sequences can only restart.
    Tween SetLoops(int count, Looping looping = Looping::Restart) const;
    /// Runs it on real time, so that it goes on while the game is paused.
    Tween InRealTime() const;
    /// Callbacks run only while the target lives, so they may capture it. Anything else that they capture is a `Ref`.
    Tween OnUpdate(Handler<> handler) const;
    Tween OnComplete(Handler<> handler) const;

    /// Neither ended nor killed.
    bool IsActive() const;
    bool IsPlaying() const;
    void Pause() const;
    void Play() const;
    /// Ends it where it is, without calling back.
    void Kill() const;
    /// Jumps to the end value and calls back. An endless one finishes the round that it is in.
    void Complete() const;

    // For sequences, which take over the given tween; the sequence's clock is the one that counts.

    /// Starts `step` when all before it have ended.
    Tween Append(const Tween& step) const;
    /// Starts `step` together with the one appended last.
    Tween Join(const Tween& step) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(Handler<> handler) const;

private:
    template <class Change>
    Tween With(Change change) const;

    std::weak_ptr<TweenState> state;
};

namespace Detail {

/// Writes the value for an eased progress, which is exactly 1 at the end.
using TweenWriter = std::function<void(float)>;

/// `begin` runs when the tween starts. `property` tells one property of the target from another; empty for none.
Tween StartTween(const Referent& target, std::string property, float seconds, std::function<TweenWriter()> begin);

template <class MemberPointer>
std::string PropertyKey(MemberPointer member) {
    return {reinterpret_cast<const char*>(&member), sizeof(member)};
}

template <class Value>
Value Between(const Value& from, const Value& to, float progress) {
    return progress == 1.0f ? to : LerpUnclamped(from, to, progress);
}

/// How far out a punch is, from -elasticity to 1.
float PunchStrength(float progress, int swings, float elasticity);

}  // namespace Detail

namespace Tweens {

/// Moves a property (a float, a vector or a colour) from what it is to `end`.
template <class T, class Getter, class Setter, class Value>
Tween To(T& target, Getter get, Setter set, Value end, float seconds) {
    return Detail::StartTween(target, Detail::PropertyKey(set), seconds, [=, &target]() -> Detail::TweenWriter {
        const Value start = (target.*get)();
        return [=, &target](float progress) { (target.*set)(Detail::Between(start, end, progress)); };
    });
}

/// Moves a field from what it is to `end`.
template <class T, class Class, class Value>
Tween To(T& target, Value Class::*field, std::type_identity_t<Value> end, float seconds) {
    return Detail::StartTween(target, Detail::PropertyKey(field), seconds, [=, &target]() -> Detail::TweenWriter {
        const Value start = target.*field;
        return [=, &target](float progress) { target.*field = Detail::Between(start, end, progress); };
    });
}

/// Calls `apply(value)` with a value that moves from `start` to `end`, for as long as `owner` lives.
template <class Value, class Apply>
Tween Run(const Referent& owner, Value start, Value end, float seconds, Apply apply) {
    return Detail::StartTween(owner, "", seconds, [=]() -> Detail::TweenWriter {
        return [=](float progress) { apply(Detail::Between(start, end, progress)); };
    });
}

/// Knocks a vector property out by `punch` and lets it swing back to where it was. It swings `vibrato` times a
/// second; `elasticity`, from 0 to 1, is how far it overshoots on the other side.
template <class T, class Getter, class Setter, class Value>
Tween Punch(T& target, Getter get, Setter set, Value punch, float seconds, int vibrato = 10, float elasticity = 1.0f) {
    const int swings = static_cast<int>(static_cast<float>(vibrato) * seconds);
    const auto begin = [=, &target]() -> Detail::TweenWriter {
        const Value rest = (target.*get)();
        return [=, &target](float progress) {
            (target.*set)(rest + punch * Detail::PunchStrength(progress, swings, elasticity));
        };
    };
    return Detail::StartTween(target, Detail::PropertyKey(set), seconds, begin).SetEase(Ease::Linear);
}

inline Tween Scale(Object& object, const Vec3& end, float seconds) {
    return To(object, &Object::LocalScale, &Object::SetLocalScale, end, seconds);
}

/// An empty sequence that lives no longer than `owner`. Add its steps before the next tween update.
Tween Sequence(const Referent& owner);

/// Calls `handler` after `seconds` of real time if `owner` still lives; a delay of 0 means the next tween update.
Tween DelayedCall(const Referent& owner, float seconds, Handler<> handler);

/// Kills the tweens, sequences and delayed calls of one target.
void KillAllOf(const Referent& target);

}  // namespace Tweens

}  // namespace Engine
