/*
 * Advances the game clocks frame by frame and meters out fixed physics steps against game time.
 * `BeginFrame` moves the clocks; `NextStep` is then called until it returns false, which also
 * clears `isInStep` and so returns `Delta` and `Now` to frame values.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/per_run.h"

namespace Engine {
namespace {

constexpr double stepSeconds = 1.0 / 60.0;

/// Keeps rounding from moving a step into the next frame when frames are whole multiples of the step.
constexpr double stepTolerance = 1e-4;

}  // namespace

void Clock::BeginFrame(double realSeconds) {
    ++frameCount;
    unscaledDelta = std::max(realSeconds, 1e-6);
    unscaled += unscaledDelta;
    // Capped at 8 steps, about 0.133 s: a frame of 0.5 s at scale 1 moves `now` by 0.133 s but
    // `unscaled` by 0.5 s.
    delta = std::min(unscaledDelta * scale, maxStepsPerFrame * stepSeconds);
    now += delta;
}

bool Clock::NextStep() {
    // Multiplied from the count, not summed, so rounding does not build up. After 2 steps the
    // third is due at 0.05 s and starts once `now` reaches 0.0499.
    isInStep = static_cast<double>(stepCount + 1) * stepSeconds <= now + stepTolerance;
    stepCount += isInStep;
    return isInStep;
}

float Time::Delta() {
    const Clock& clock = PerRun<Clock>();
    return clock.isInStep ? step : static_cast<float>(clock.delta);
}

float Time::Now() {
    const Clock& clock = PerRun<Clock>();
    return static_cast<float>(clock.isInStep ? static_cast<double>(clock.stepCount) * stepSeconds : clock.now);
}

float Time::UnscaledDelta() {
    return static_cast<float>(PerRun<Clock>().unscaledDelta);
}

float Time::Unscaled() {
    return static_cast<float>(PerRun<Clock>().unscaled);
}

float Time::Scale() {
    return PerRun<Clock>().scale;
}

void Time::SetScale(float scale) {
    // Negative scales and NaN fail the comparison and become 0.
    PerRun<Clock>().scale = scale > 0.0f ? scale : 0.0f;
}

int Time::FrameCount() {
    return PerRun<Clock>().frameCount;
}

int Time::TargetFrameRate() {
    return PerRun<Clock>().targetFrameRate;
}

void Time::SetTargetFrameRate(int framesPerSecond) {
    PerRun<Clock>().targetFrameRate = framesPerSecond;
}

std::chrono::system_clock::time_point Time::Calendar() {
    using namespace std::chrono;
    const Clock& clock = PerRun<Clock>();
    if (!clock.calendarStart) {
        return system_clock::now();
    }
    return *clock.calendarStart + duration_cast<system_clock::duration>(duration<double>(clock.unscaled));
}

void Time::FixCalendar(std::chrono::system_clock::time_point start) {
    PerRun<Clock>().calendarStart = start;
}

}  // namespace Engine
