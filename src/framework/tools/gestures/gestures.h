// The records of a tap, a swipe and a pinch. Positions are screen pixels and times are real seconds; a record that
// began at time 0 stands for no gesture.
#pragma once

#include "engine/math/math.h"

namespace Vek::Tools::Gestures {

// Its position and time are fixed at construction, unlike the gestures below, which are moved on
// between reports.
class Tap {
public:
    Tap() = default;
    Tap(int fingerId, Engine::Vec2 position, float time) : fingerId(fingerId), position(position), time(time) {}

    int FingerId() const { return fingerId; }
    Engine::Vec2 Position() const { return position; }
    /// When the finger went down.
    float Time() const { return time; }
    // The exact comparison works because a default-built record holds exactly 0, so such a record
    // can serve as the empty value.
    bool IsExist() const { return time != 0.0f; }

private:
    int fingerId = 0;
    Engine::Vec2 position;
    float time = 0.0f;
};

/// A value as it was when its gesture began, at the last report, and now.
template <class T>
struct Tracked {
    Tracked() = default;
    // All three values start equal, so the delta is zero until a new current value is set.
    explicit Tracked(T start) : begin(start), prev(start), current(start) {}

    // Measures from the last Apply and not from the beginning: with a begin of 10, a prev of 14
    // and a current of 17 it gives 3, not 7.
    T Delta() const { return current - prev; }
    // Leaves the begin value alone, so the whole extent of the gesture can still be worked out
    // later.
    void Apply() { prev = current; }

    T begin{};
    T prev{};
    T current{};
};

/// The times of a gesture that is reported more than once.
class LastingGesture {
public:
    float BeginTime() const { return time.begin; }
    float CurrentTime() const { return time.current; }
    float DeltaTime() const { return time.Delta(); }
    bool IsExist() const { return time.begin != 0.0f; }
    /// True in its first report.
    bool IsFirstFrame() const { return time.begin == time.prev; }

protected:
    // Protected so that the derived gestures can start it in their constructors and move it on
    // together with their positions.
    Tracked<float> time;
};

class Swipe : public LastingGesture {
public:
    Swipe() = default;
    Swipe(int fingerId, Engine::Vec2 beginPosition, float beginTime) : fingerId(fingerId), position(beginPosition) {
        // Assigned in the body because a member of the base class cannot appear in this class's
        // initialiser list.
        time = Tracked(beginTime);
    }

    int FingerId() const { return fingerId; }
    Engine::Vec2 BeginPosition() const { return position.begin; }
    Engine::Vec2 CurrentPosition() const { return position.current; }
    Engine::Vec2 DeltaPosition() const { return position.Delta(); }

    // Leaves the previous values in place, so several calls before the next ApplyCurrent add up to
    // one delta.
    void SetCurrent(Engine::Vec2 currentPosition, float currentTime) {
        position.current = currentPosition;
        time.current = currentTime;
    }

    // Belongs after a report: called before it, both deltas would read zero. Once the time has
    // moved past the beginning, this also ends the first frame.
    void ApplyCurrent() {
        position.Apply();
        time.Apply();
    }

private:
    int fingerId = 0;
    Tracked<Engine::Vec2> position;
};

// Follows two fingers by separate positions but with one shared time.
class Pinch : public LastingGesture {
public:
    Pinch() = default;
    Pinch(int finger1Id, Engine::Vec2 beginPosition1, int finger2Id, Engine::Vec2 beginPosition2, float beginTime)
        : finger1Id(finger1Id), position1(beginPosition1), finger2Id(finger2Id), position2(beginPosition2) {
        time = Tracked(beginTime);
    }

    int Finger1Id() const { return finger1Id; }
    Engine::Vec2 BeginPosition1() const { return position1.begin; }
    Engine::Vec2 PrevPosition1() const { return position1.prev; }
    Engine::Vec2 CurrentPosition1() const { return position1.current; }
    Engine::Vec2 DeltaPosition1() const { return position1.Delta(); }

    int Finger2Id() const { return finger2Id; }
    Engine::Vec2 BeginPosition2() const { return position2.begin; }
    Engine::Vec2 PrevPosition2() const { return position2.prev; }
    Engine::Vec2 CurrentPosition2() const { return position2.current; }
    Engine::Vec2 DeltaPosition2() const { return position2.Delta(); }

    // Writes the time shared by both fingers, as SetCurrent2 does, so the later call's time
    // stands. Fingers moved in the same frame should be given the same time.
    void SetCurrent1(Engine::Vec2 currentPosition, float currentTime) {
        position1.current = currentPosition;
        time.current = currentTime;
    }

    void SetCurrent2(Engine::Vec2 currentPosition, float currentTime) {
        position2.current = currentPosition;
        time.current = currentTime;
    }

    // Moves both fingers and the time on together, so that all the deltas cover the same span. A
    // finger that is not set again before the next report then has a delta of zero.
    void ApplyCurrent() {
        position1.Apply();
        position2.Apply();
        time.Apply();
    }

private:
    int finger1Id = 0;
    Tracked<Engine::Vec2> position1;
    int finger2Id = 0;
    Tracked<Engine::Vec2> position2;
};

}  // namespace Vek::Tools::Gestures
