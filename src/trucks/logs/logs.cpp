/*
 * Switches a load of logs on and off and turns a lost one into loose logs. Activate shows the
 * object, for a spanning load after connecting its joints; tipping over or unhooking the trailer
 * leads to Destroy, which spawns the heap and then goes through Deactivate. Deactivate raises
 * onLogsDestroy, and for a spanning load that event also runs ForgetTrailer, which takes the
 * subscription off the truck.
 */
#include "trucks/logs/logs.h"

#include "engine/render/animation/skinned_mesh_renderer.h"
#include "framework/services/services_manager.h"
#include "trucks/ports.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Physics::Trucks {

using namespace Engine;

void Logs::Describe(Engine::Type<Logs>& type) {
    // Activate is overloaded, so the cast picks the form without arguments.
    type.Field("type", &Logs::type)
        .Field("carriageJoint", &Logs::carriageJoint)
        .Field("trailerJoint", &Logs::trailerJoint)
        .Field("heapTemplate", &Logs::heapTemplate)
        .Field("skinnedMeshRenderer", &Logs::skinnedMeshRenderer)
        .Field("onLogsDestroy", &Logs::onLogsDestroy)
        .Method("Activate", static_cast<void (Logs::*)()>(&Logs::Activate))
        .Method("Deactivate", &Logs::Deactivate)
        .Method("Destroy", &Logs::Destroy);
}

Engine::Bounds Logs::Bounds() const {
    return skinnedMeshRenderer ? skinnedMeshRenderer->WorldBounds() : Engine::Bounds();
}

Engine::Bounds Logs::LocalBounds() const {
    return skinnedMeshRenderer ? skinnedMeshRenderer->LocalBounds() : Engine::Bounds();
}

void Logs::Activate(RigidBody& attachFrame, RigidBody& trailerAttachFrame, Truck& truck) {
    // The joints take their rest pose when connected, so both frames first turn to the load.
    attachFrame.Owner().SetRotation(Owner().Rotation());
    trailerAttachFrame.Owner().SetRotation(Owner().Rotation());
    if (carriageJoint) {
        carriageJoint->SetConnectedBody(&attachFrame);
    }
    if (trailerJoint) {
        trailerJoint->SetConnectedBody(&trailerAttachFrame);
        trailerJoint->SetEnabled(true);
    }
    Owner().SetActive(true);
    if (Event<TruckTrailer*>* detached = Ports::DetachedTrailerEvent(truck)) {
        detached->Add(this, &Logs::Destroy);
        trailerTruck = &truck;
        // Tied to the load's own end, so that the truck does not keep a handler for a load that is
        // already gone.
        onLogsDestroy.Add(this, &Logs::ForgetTrailer);
    }
}

void Logs::ForgetTrailer() {
    if (Truck* truck = trailerTruck.Get()) {
        if (Event<TruckTrailer*>* detached = Ports::DetachedTrailerEvent(*truck)) {
            detached->Remove(this, &Logs::Destroy);
        }
    }
    trailerTruck = nullptr;
}

void Logs::Deactivate() {
    Owner().SetActive(false);
    // The listeners are told before they are dropped, because ForgetTrailer is one of them. A
    // listener lasts for one loading and has to be added again for the next.
    onLogsDestroy.Raise();
    onLogsDestroy.RemoveAll();
}

void Logs::Destroy() {
    if (heapTemplate) {
        // The heap hangs from the root and not from this object, so that Deactivate does not hide
        // it as well.
        Object& heap = Instantiate(
            *heapTemplate, {.parent = &Owner().Root(), .position = Owner().Position(), .rotation = Owner().Rotation()});
        for (const auto& child : heap.Children()) {
            if (RigidBody* body = child->Get<RigidBody>()) {
                body->SetVelocity(Vec3(0.0f));
            }
        }
    }
    Deactivate();
}

void Logs::OnStep() {
    // The height of the up direction is the cosine of the tilt: at 80 degrees it is 0.17 and the
    // load holds, at 82 it is 0.14 and the load is lost.
    if (Owner().Up().y < tippedUp) {
        Ports::ShowWarningAt(Vek::Services::Localize("game_load_lost"), Owner().Position());
        Destroy();
    }
}

}  // namespace Korvane::Physics::Trucks
