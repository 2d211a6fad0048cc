// The numbers that the simulation was tuned with. Change them only with the rig's tests at hand.
#pragma once

#include "engine/core/time.h"

namespace Engine::Dynamics {

constexpr int subStepCount = 3;
constexpr double subStep = static_cast<double>(Time::step) / subStepCount;
constexpr int leastIterations = 40;
/// The share of a joint's gap or a contact's depth that one sub-step takes out.
constexpr double errorReduction = 0.2;
/// The share of its last impulse that a row starts from.
constexpr double warmStart = 0.85;

/// Metres at which shapes begin to have contact points, so that the solver sees them coming.
constexpr double contactReach = 0.02;
constexpr double groundReach = 0.05;
/// Any slower, and a buried wheel stays buried.
constexpr double leastDepenetrationSpeed = 0.1;
/// Above this many m/s the dynamic friction applies.
constexpr double slidingSpeed = 0.1;

constexpr double stillSpeed = 0.02;
constexpr double stillAngularSpeed = 0.03;
constexpr int stillStepsToSleep = 45;

}  // namespace Engine::Dynamics
