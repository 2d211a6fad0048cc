// A load of logs on an add-on: one inactive object for each kind of load that the add-on can carry, jointed to its
// log frame (and to the trailer's, for a load that spans both) while it is loaded. A load that tips over, or whose
// trailer is unhooked, is lost as a heap of loose logs.
#pragma once

#include "engine/physics/configurable_joint.h"
#include "trucks/logs/logs_carrier.h"

namespace Engine {
class SkinnedMeshRenderer;
}

namespace Korvane::Physics::Trucks {

class Logs final : public Engine::Component {
public:
    /// The load counts as tipped while its up direction points less upwards than this: beyond about 81 degrees.
    static constexpr float tippedUp = 0.15f;

    static void Describe(Engine::Type<Logs>& type);

    Engine::EventList<>& OnLogsDestroy() { return onLogsDestroy; }
    LogsType Type() const { return type; }
    /// Of the drawn logs, in the world and in their own space.
    Engine::Bounds Bounds() const;
    Engine::Bounds LocalBounds() const;

    /// Loads it across the add-on's frame and the trailer's; unhooking the truck's trailer loses it.
    void Activate(Engine::RigidBody& attachFrame, Engine::RigidBody& trailerAttachFrame, Truck& truck);
    /// Loads it on one add-on.
    void Activate() { Owner().SetActive(true); }
    /// Takes the load away, tells the listeners and forgets them.
    void Deactivate();
    /// The load is lost: a heap of loose logs takes its place.
    void Destroy();

private:
    void OnStep() override;
    void ForgetTrailer();

    LogsType type = LogsType::SHORT;
    Engine::Ref<Engine::ConfigurableJoint> carriageJoint;
    Engine::Ref<Engine::ConfigurableJoint> trailerJoint;
    Engine::Ref<Engine::Object> heapTemplate;  ///< Has a rigid body on each direct child.
    Engine::Ref<Engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    Engine::EventList<> onLogsDestroy;
    Engine::Ref<Truck> trailerTruck;  ///< Whose unhooking loses a spanning load.
};

}  // namespace Korvane::Physics::Trucks
