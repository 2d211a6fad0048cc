// Holds the frames to a target rate and measures them.
#pragma once

#include <chrono>

namespace Engine {

/// Measured frames wobble by a millisecond or two. Taken as they are, frames of one physics step would now and then get
/// none and then two, and everything that moves would judder. So a frame that is close to whole steps counts as those.
class StepSnapper {
public:
    double Snap(double measuredSeconds);

private:
    double carriedSeconds = 0.0;  ///< What snapping has left out, so that the game keeps up with the real clock.
};

class FramePacer {
public:
    /// Sleeps until the next frame is due and returns the seconds that it covers. A rate of 0 or less sets no limit.
    double WaitForFrame(int framesPerSecond);
    /// Keeps the time since the last frame out of the next one.
    void Restart() { *this = {}; }

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point lastFrame = Clock::now();
    Clock::time_point due = lastFrame;
    StepSnapper snapper;
};

}  // namespace Engine
