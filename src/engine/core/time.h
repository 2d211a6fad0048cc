// The game's clocks. They move only when the frame loop advances them, so a run on fixed frames repeats exactly.
#pragma once

#include <chrono>
#include <optional>

namespace Engine {

namespace Time {

/// Seconds of one physics step.
constexpr float step = 1.0f / 60.0f;

/// Seconds of game time that this frame covers (0 while paused); inside a physics step, `step`.
float Delta();
/// Seconds of game time since the run began; inside a physics step, the time of that step.
float Now();
/// Real seconds that this frame covers; never 0.
float UnscaledDelta();
/// Real seconds since the run began, as of this frame; never 0.
float Unscaled();

float Scale();
/// Takes effect from the next frame.
void SetScale(float scale);

int FrameCount();
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

/// The date and time of day.
std::chrono::system_clock::time_point Calendar();
/// Makes the calendar start at `start` and follow the unscaled clock.
void FixCalendar(std::chrono::system_clock::time_point start);

}  // namespace Time

/// The state behind `Time`, for the frame loop and the routines.
struct Clock {
    /// A longer frame slows the game down instead of running ever more steps.
    static constexpr int maxStepsPerFrame = 8;

    void BeginFrame(double realSeconds);
    /// Enters the next physics step of this frame; false when they have caught up with the game time.
    bool NextStep();

    double now = 0.0;
    double delta = 0.0;
    double unscaled = 1e-6;
    double unscaledDelta = 1e-6;
    long long stepCount = 0;
    bool isInStep = false;
    float scale = 1.0f;
    int frameCount = 0;
    int targetFrameRate = 30;
    std::optional<std::chrono::system_clock::time_point> calendarStart;
};

}  // namespace Engine
