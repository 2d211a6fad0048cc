// The small vocabularies that the tutorial's script, its controller and its guidance share.
#pragma once

#include <cstdint>

namespace Korvane::Tutorial {

/// The tutorial's sequences in play order. A sequence's place in the script is its value minus 1.
enum class SequenceDescriptor : std::int32_t {
    Undefined = 0,
    Welcome = 1,
    Camera = 2,
    BackToGarage = 3,
    ControlBasics = 4,
    AwdDifflock = 5,
    ChangeTruck = 6,
    Winch = 7,
    RoadToGarage = 8,
    GarageUsability = 9,
    LogsLoading = 10,
    LogsUnloading = 11,
    ChangeTruckFromMap = 12,
    TrailerHitching = 13,
    TrailerCamera = 14,
    CruiseControl = 15,
    Transmission = 16,
    Finish = 17,
};

/// Input events that no live state shows, raised by the tutorial's watchers and read by the script's conditions.
enum class PredicateFlags : std::int32_t {
    None = 0,
    CameraSwiped = 1,
    CameraPinched = 2,
    CameraReseted = 4,
    RestoredInGarage = 8,
    AdditionalFunctionUsed = 16,
    SteeringUsed = 32,
    FirstWinchStepDone = 64,
};

constexpr PredicateFlags operator|(PredicateFlags a, PredicateFlags b) {
    return static_cast<PredicateFlags>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr PredicateFlags operator&(PredicateFlags a, PredicateFlags b) {
    return static_cast<PredicateFlags>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr PredicateFlags operator~(PredicateFlags a) {
    return static_cast<PredicateFlags>(~static_cast<std::int32_t>(a));
}

/// The animated hints, one for each value; a hint stage of the script names the one that it shows.
enum class HintStage : std::int32_t {
    None = 0,
    Camera = 1,
    Ignition = 2,
    Parkbreak = 3,
    Steering = 4,
    AwdDifflock = 5,
    AdditionalFunctions = 6,
    Winch = 7,
    Accelerate = 8,
    Decelerate = 9,
    CameraZoom = 10,
    StatusBar = 11,
    Map = 12,
    CruiseControl = 13,
    TrailerCamera = 14,
    CameraReset = 15,
};

/// Which side of a control a guidance arrow stands on; it points at the control from there.
enum class ArrowSide : std::int32_t { LEFT = 0, RIGHT = 1, BOTTOM = 2, TOP = 3, NONE = 4 };

}  // namespace Korvane::Tutorial
