/*
 * Advances tweens and sequences over time and settles which of them may write a property.
 * `TweenRunner` owns the running tweens, while a `Tween` is a weak handle that changes their state
 * through `With`. `Update` hands elapsed time to `AdvanceTo`, which splits it into rounds;
 * `AdvanceRound` then writes the eased value and moves the steps of a sequence along the same
 * path. Ended and killed tweens are only marked, and leave the list at the end of `Update`.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <optional>

#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/scene/loop.h"
#include "engine/scene/scenes.h"

namespace Engine {

struct TweenState {
    struct Step {
        double start;
        std::shared_ptr<TweenState> tween;
    };

    bool IsActive() const { return !hasEnded && target && (!scene || *scene); }
    double Length() const { return delay + duration * std::max(loops, 1); }

    /// Moves on to `time`, counted from before the delay.
    void AdvanceTo(double time);
    void AdvanceRound(double time);
    void Write(float progress);
    void Rewind();
    void Kill();

    Ref<const Referent> target;
    // Set just for a target that is neither object nor component. Empty means that no scene
    // counts; set, but with its scene gone, makes the tween inactive.
    std::optional<Ref<Scene>> scene;
    std::string property;
    std::uint64_t serial = 0;  ///< Higher is newer.
    std::function<Detail::TweenWriter()> begin;
    std::vector<Step> steps;
    double lastAppendedStart = 0.0;
    Handler<> onUpdate;
    Handler<> onComplete;

    double duration = 0.0;  ///< Of one round.
    double delay = 0.0;
    int loops = 1;
    Tween::Looping looping = Tween::Looping::Restart;
    Ease ease = Ease::OutQuad;
    bool usesRealTime = false;

    Detail::TweenWriter write;
    double elapsed = 0.0;
    int round = 0;
    bool isStep = false;
    bool isPaused = false;
    bool isWriting = false;
    bool isOverruled = false;
    // Kept apart from `hasEnded`, which `Rewind` clears for the next round of a sequence; a killed
    // step must stay dead.
    bool isKilled = false;
    bool hasEnded = false;
};

namespace {

/// Keeps a tween of a whole number of frames from taking one more because of rounding.
constexpr double slack = 1e-5;

class TweenRunner : public Referent {
public:
    TweenRunner() { Loop::At(Phase::Tweens).Add(this, &TweenRunner::Update); }

    std::shared_ptr<TweenState> Start(const Referent& target, float seconds) {
        auto tween = tweens.emplace_back(std::make_shared<TweenState>());
        tween->target = target;
        tween->serial = ++started;
        tween->duration = std::max(seconds, 0.0f);
        if (!dynamic_cast<const Component*>(&target) && !dynamic_cast<const Object*>(&target)) {
            tween->scene = Scenes::Active();
        }
        return tween;
    }

    /// Settles who writes a property when `newcomer` starts to.
    static void Contest(TweenState& newcomer, TweenState& rival) {
        // Serials follow creation, not the first write: if tween 7 begins to write after tween 9,
        // it is tween 7 that gets overruled. A rival still in its delay does not count yet.
        if (&rival != &newcomer && rival.isWriting && !rival.hasEnded && rival.target == newcomer.target &&
            rival.property == newcomer.property) {
            (rival.serial < newcomer.serial ? rival : newcomer).isOverruled = true;
        }
        for (const TweenState::Step& step : rival.steps) {
            Contest(newcomer, *step.tween);
        }
    }

    std::vector<std::shared_ptr<TweenState>> tweens;

private:
    void Update() {
        // Tweens that callbacks start wait for the next update.
        for (size_t index = 0, count = tweens.size(); index < count; ++index) {
            // Refers to the state, not to the list's element, so it stays valid when a callback
            // makes `tweens` grow.
            TweenState& tween = *tweens[index];
            const float delta = tween.usesRealTime ? Time::UnscaledDelta() : Time::Delta();
            // A tween of zero length advances even when no time passes, so that a delayed call of
            // 0 seconds still fires.
            if (!tween.isStep && !tween.isPaused && (delta > 0.0f || tween.Length() == 0.0)) {
                tween.elapsed += delta;
                tween.AdvanceTo(tween.elapsed);
            }
        }
        // Steps leave the list here too, but live on in the `steps` of their sequence.
        std::erase_if(tweens, [](const auto& tween) { return tween->isStep || !tween->IsActive(); });
    }

    std::uint64_t started = 0;
};

}  // namespace

// One call may finish several rounds. With a duration of 0.5, two loops and no delay, a jump to
// 1.2 ends round 0 at exactly 0.5, then round 1 likewise, and calls back once.
void TweenState::AdvanceTo(double time) {
    time -= delay;
    while (IsActive() && time >= -slack) {
        const double inRound = time - round * duration;
        const bool endsRound = inRound >= duration - slack;
        AdvanceRound(endsRound ? duration : std::max(inRound, 0.0));
        if (!endsRound || !IsActive()) {
            return;
        }
        // A duration of 0 ends whatever the loop count, or an endless tween would never leave this
        // loop. `hasEnded` is set before the callback, so calling `Complete` in there does
        // nothing.
        if (++round == loops || duration == 0.0) {
            hasEnded = true;
            onComplete();
            return;
        }
        for (const Step& step : steps) {
            step.tween->Rewind();
        }
    }
}

void TweenState::AdvanceRound(double time) {
    if (begin) {
        const auto progress = static_cast<float>(duration > 0.0 ? time / duration : 1.0);
        // Odd rounds retrace the curve: a quarter of the way into round 1, the progress to ease is
        // 0.75.
        const bool isGoingBack = looping == Tween::Looping::BackAndForth && round % 2 == 1;
        Write(Eased(ease, isGoingBack ? 1.0f - progress : progress));
    }
    // A step whose start lies ahead gets a negative time and stays idle. Its own pause and choice
    // of clock have no effect, since only `Update` looks at those.
    for (size_t index = 0; index < steps.size() && IsActive(); ++index) {
        steps[index].tween->AdvanceTo(time - steps[index].start);
    }
    if (IsActive()) {
        onUpdate();
    }
}

void TweenState::Write(float progress) {
    try {
        // Contests the property on the first write only, until `Rewind` clears the flag.
        if (!std::exchange(isWriting, true) && !property.empty()) {
            for (const auto& rival : PerRun<TweenRunner>().tweens) {
                TweenRunner::Contest(*this, *rival);
            }
        }
        if (!write) {
            write = begin();
        }
        if (!isOverruled) {
            write(progress);
        }
    } catch (...) {
        // A getter or setter that throws ends this tween alone; the others still get their update.
        LogCurrentException(target.Get());
        Kill();
    }
}

// Leaves `write` in place, so a repeated step starts from the value captured the first time.
void TweenState::Rewind() {
    round = 0;
    hasEnded = isKilled;
    isWriting = isOverruled = false;
    for (const Step& step : steps) {
        step.tween->Rewind();
    }
}

void TweenState::Kill() {
    isKilled = hasEnded = true;
    for (const Step& step : steps) {
        step.tween->Kill();
    }
}

template <class Change>
Tween Tween::With(Change change) const {
    if (const auto tween = state.lock()) {
        change(*tween);
    }
    return *this;
}

Tween Tween::SetEase(Ease ease) const {
    return With([&](TweenState& tween) { tween.ease = ease; });
}

Tween Tween::SetDelay(float seconds) const {
    return With([&](TweenState& tween) { tween.delay = std::max(seconds, 0.0f); });
}

Tween Tween::SetLoops(int count, Looping looping) const {
    return With([&](TweenState& tween) {
        // `++round` is at least 1 and would never equal 0, so a count of 0 would run without end.
        tween.loops = count == 0 ? 1 : count;
        tween.looping = looping;
    });
}

Tween Tween::InRealTime() const {
    return With([](TweenState& tween) { tween.usesRealTime = true; });
}

Tween Tween::OnUpdate(Handler<> handler) const {
    return With([&](TweenState& tween) { tween.onUpdate = std::move(handler); });
}

Tween Tween::OnComplete(Handler<> handler) const {
    return With([&](TweenState& tween) { tween.onComplete = std::move(handler); });
}

bool Tween::IsActive() const {
    const auto tween = state.lock();
    return tween && tween->IsActive();
}

bool Tween::IsPlaying() const {
    return IsActive() && !state.lock()->isPaused;
}

void Tween::Pause() const {
    With([](TweenState& tween) { tween.isPaused = true; });
}

void Tween::Play() const {
    With([](TweenState& tween) { tween.isPaused = false; });
}

void Tween::Kill() const {
    With([](TweenState& tween) { tween.Kill(); });
}

void Tween::Complete() const {
    With([](TweenState& tween) {
        // Makes the current round the last: in round 3, `loops` becomes 4 and `Length` reaches
        // just to the end of that round.
        if (tween.loops < 0) {
            tween.loops = tween.round + 1;
        }
        tween.AdvanceTo(tween.Length());
    });
}

// Steps of 1 and 0.5 seconds start at 0 and 1, for a duration of 1.5. Joining one of 2 seconds
// then starts it at 1 as well and stretches the duration to 3.
Tween Tween::Append(const Tween& step) const {
    With([](TweenState& sequence) { sequence.lastAppendedStart = sequence.duration; });
    return Join(step);
}

Tween Tween::Join(const Tween& step) const {
    const auto taken = step.state.lock();
    return With([&](TweenState& sequence) {
        if (taken) {
            taken->isStep = true;
            sequence.steps.push_back({sequence.lastAppendedStart, taken});
            // The length is taken now, so set a step's delay and loops before adding it. An
            // endless step counts as one round.
            sequence.duration = std::max(sequence.duration, sequence.lastAppendedStart + taken->Length());
        }
    });
}

Tween Tween::AppendInterval(float seconds) const {
    return With([&](TweenState& sequence) {
        // A `Join` after this starts together with the interval, not behind it.
        sequence.lastAppendedStart = sequence.duration;
        sequence.duration += std::max(seconds, 0.0f);
    });
}

Tween Tween::AppendCallback(Handler<> handler) const {
    // `IsActive` has to come first: it proves that both the state and its target can be
    // dereferenced.
    return IsActive() ? Append(Tweens::DelayedCall(*state.lock()->target, 0.0f, std::move(handler))) : *this;
}

Tween Detail::StartTween(const Referent& target, std::string property, float seconds,
                         std::function<TweenWriter()> begin) {
    const auto tween = PerRun<TweenRunner>().Start(target, seconds);
    tween->property = std::move(property);
    tween->begin = std::move(begin);
    return Tween(tween);
}

float Detail::PunchStrength(float progress, int swings, float elasticity) {
    // With a single swing the first peak would also be the last, which is 0, and nothing would
    // move.
    swings = std::max(swings, 2);
    const auto peak = [&](int swing) {
        const float strength = 1.0f - static_cast<float>(swing) / static_cast<float>(swings);
        return swing < 0 || swing >= swings - 1 ? 0.0f : strength * (swing % 2 == 0 ? 1.0f : -Clamp01(elasticity));
    };
    // The swings take 1, 2, 3... units of time, so that the knock is sharp and the settling slow.
    float units = progress * static_cast<float>(swings * (swings + 1)) / 2.0f;
    // With 4 swings and elasticity 1 the peaks are 1, -0.75, 0.5 and 0, and the units add up to
    // 10. Progress 0.2 is 2 units: one for the first swing, then halfway through the second, which
    // eases to 0.75 and gives -0.3125.
    for (int swing = 0; swing < swings; ++swing) {
        const auto length = static_cast<float>(swing + 1);
        if (units < length) {
            return LerpUnclamped(peak(swing - 1), peak(swing), Eased(Ease::OutQuad, units / length));
        }
        units -= length;
    }
    return 0.0f;
}

Tween Tweens::Sequence(const Referent& owner) {
    return Tween(PerRun<TweenRunner>().Start(owner, 0.0f));
}

Tween Tweens::DelayedCall(const Referent& owner, float seconds, Handler<> handler) {
    // The wait is the duration of a tween without a writer, so only the end has an effect.
    return Tween(PerRun<TweenRunner>().Start(owner, seconds)).InRealTime().OnComplete(std::move(handler));
}

void Tweens::KillAllOf(const Referent& target) {
    for (const auto& tween : PerRun<TweenRunner>().tweens) {
        if (tween->target == &target) {
            // Marks without erasing, so a callback may call this while `Update` is walking the
            // list.
            tween->Kill();
        }
    }
}

}  // namespace Engine
