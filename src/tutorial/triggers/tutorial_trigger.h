// Trigger volumes along the tutorial's route that start or advance lessons when the active truck drives in.
#pragma once

#include "engine/physics/listeners.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Tutorial {

class TutorialTrigger final : public Engine::Component, public Engine::TriggerListener {
public:
    enum class Stage : std::int32_t {
        None = 0,
        AwdDifflock = 1,
        AnotherTruck = 2,
        SwitchTruck = 3,
        WinchStart = 4,
        WinchEnd = 5,
        Trailer = 6,
        CruiseControl = 7,
        TransmissionStart = 8,
        TransmissionEnd = 9,
    };

    static void Describe(Engine::Type<TutorialTrigger>& type);

    Stage GetStage() const { return stage; }
    Physics::Trucks::Truck* TruckEntered() const { return truckEntered.Get(); }

    void OnEnable() override { truckEntered = {}; }
    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;
    /// Any collider that leaves re-arms it.
    void OnTriggerExit(Engine::Collider& own, Engine::Collider& other) override;

private:
    void RunAction();

    Stage stage = Stage::None;
    bool isNeedToDestroyOnEnter = true;  ///< Then it fires once: it deactivates its own object.
    Engine::Ref<Physics::Trucks::Truck> truckEntered;
};

/// A volume that only the ZIL may pass through untouched: any other truck that drives in makes it deactivate itself.
class TutorialLockedTruckTrigger final : public Engine::Component, public Engine::TriggerListener {
public:
    static void Describe(Engine::Type<TutorialLockedTruckTrigger>& type);

    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;
};

}  // namespace Korvane::Tutorial
