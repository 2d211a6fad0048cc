// Starts a lesson when a truck drives into a service locator of the tutorial level: the garage, the log station or
// the lumber mill.
#pragma once

#include "engine/physics/listeners.h"
#include "levels/locators/truck_interaction.h"
#include "tutorial/script/tutorial_enums.h"

namespace Korvane::Tutorial {

/// Idle, then entered while its sequence runs, then finished when that sequence ends; it goes back to idle when the
/// sequence is restored or the locator reset. A finished handler forgets the truck once it has left.
class TutorialLocatorHandler final : public Engine::Component, public Engine::TriggerListener {
public:
    static void Describe(Engine::Type<TutorialLocatorHandler>& type);

    SequenceDescriptor Descriptor() const { return sequenceDescriptor; }
    void SetDescriptor(SequenceDescriptor descriptor) { sequenceDescriptor = descriptor; }
    bool IsFinished() const { return isFinished; }
    void SetFinished(bool value) { isFinished = value; }
    bool IsEntered() const { return isEntered; }
    void SetEntered(bool value) { isEntered = value; }

    /// Back to idle, and the locator works out afresh which trucks stand in it.
    void ResetLocator();
    void ResetFlags();

    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& own, Engine::Collider& other) override;

private:
    SequenceDescriptor sequenceDescriptor = SequenceDescriptor::GarageUsability;
    bool isFinished = false;
    Engine::Ref<Level::Locator::PopUpTruckInteraction> locatorInteraction;
    bool isEntered = false;
};

}  // namespace Korvane::Tutorial
