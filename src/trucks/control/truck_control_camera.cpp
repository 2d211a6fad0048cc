// The choice of camera rig, and its place in the level's saved file.
#include "engine/render/rig/camera_brain.h"
#include "engine/render/scene/camera.h"
#include "trucks/addons/crane.h"
#include "trucks/control/truck_control.h"
#include "trucks/ports.h"

namespace Korvane::Physics::Trucks {
namespace {

using namespace Engine;

/// Makes the next change of rig a cut instead of a glide.
void RestartCameraBrain() {
    // Without a main camera, or a brain on it, there is nothing to restart.
    if (CameraBrain* brain = Camera::Main() ? Camera::Main()->Owner().Get<CameraBrain>() : nullptr) {
        brain->SetEnabled(false);
        brain->SetEnabled(true);
    }
}

}  // namespace

void TruckControl::SetMainCamera(bool value) {
    if (value != isMainCamera && truck) {
        SetFreeLookController(GetTruckFreeLook(value));
        isMainCamera = value;
    }
}

void TruckControl::SetCraneCamera(bool value) {
    if (value != isCraneCamera && truck) {
        // The crane view leaves `isMainCamera` as it was, so closing it returns to the rig,
        // truck's or trailer's, that was in use before. Without a crane rig the null is ignored
        // below and the current rig stays.
        SetFreeLookController(value ? GetCraneFreeLook() : GetTruckFreeLook(isMainCamera));
        isCraneCamera = value;
    }
}

OrbitCameraController* TruckControl::GetCraneFreeLook() const {
    const Crane* crane = truck->AddonsManager().ActiveCrane();
    return crane ? crane->Owner().GetInChildren<OrbitCameraController>(Search::WithInactive) : nullptr;
}

void TruckControl::SetCameraInputEnable(bool value) {
    if (freeLookController) {
        freeLookController->SetEnabled(value);
    }
}

OrbitCameraController* TruckControl::GetTruckFreeLook(bool isMain) const {
    TruckTrailer* trailer = truck->GetActiveTrailer();
    // Asking for the trailer's rig with no trailer hooked falls through to the truck's own.
    if (!isMain && trailer) {
        return trailer->Owner().GetInChildren<OrbitCameraController>(Search::WithInactive);
    }
    // A hooked trailer hangs below the truck, with its own rig, and a crane has one too: those are not the truck's.
    for (OrbitCameraController* rig : truck->Owner().GetAllInChildren<OrbitCameraController>(Search::WithInactive)) {
        if (!rig->Owner().GetInParents<TruckTrailer>() && !rig->Owner().GetInParents<Crane>()) {
            return rig;
        }
    }
    return nullptr;
}

void TruckControl::ForceMainCamera(TruckTrailer* /*trailer*/) {
    SetMainCamera(true);
}

// Keeps one rig active at a time by switching the old one off before the new one on. A null leaves
// the current rig running, so the view is not lost when a search finds nothing.
void TruckControl::SetFreeLookController(OrbitCameraController* freeLook) {
    if (!freeLook || freeLookController == freeLook) {
        return;
    }
    if (freeLookController) {
        freeLookController->Owner().SetActive(false);
    }
    freeLookController = freeLook;
    freeLook->Owner().SetActive(true);
}

void TruckControl::UpdateCamera() {
    isCraneCamera = false;
    // Has to be read first, because both values are overwritten below.
    const bool wasOnTrailer = freeLookController && !isMainCamera;
    // Emptying the field lets `SetFreeLookController` switch the rig on again even if it finds the
    // same one, and leaves none chosen when there is no truck. The old rig gets its input back, so
    // that it is not still disabled when it is next used.
    if (const Ref<OrbitCameraController> previous = std::exchange(freeLookController, nullptr)) {
        previous->Owner().SetActive(false);
        previous->SetEnabled(true);
    }
    if (truck) {
        SetFreeLookController(GetTruckFreeLook(true));
        isMainCamera = !freeLookController || freeLookController->Owner().Parent() == &truck->Owner();
    }
    if (wasOnTrailer) {
        RestartCameraBrain();
    }
}

void TruckControl::OnBeforeSave(Vek::Services::ISaveKeys& keys) {
    if (!Ports::HasLevel() || !truck) {
        return;
    }
    keys.SetBool(mainCameraSaveKey, isMainCamera);
    // The scale comes from the truck's or trailer's rig, even while the crane's is in view.
    if (const OrbitCameraController* rig = GetTruckFreeLook(isMainCamera)) {
        keys.SetFloat(mainCameraScaleSaveKey, rig->GetScale());
    }
}

void TruckControl::OnAfterLoad(Vek::Services::ISaveKeys& keys) {
    if (!Ports::HasLevel() || !truck) {
        return;
    }
    // The rig is chosen before its scale is set, because `isMainCamera` decides which rig the
    // scale goes to.
    SetMainCamera(keys.GetBool(mainCameraSaveKey, true));
    if (OrbitCameraController* rig = GetTruckFreeLook(isMainCamera)) {
        rig->SetScale(keys.GetFloat(mainCameraScaleSaveKey, 0.0f));
    }
}

}  // namespace Korvane::Physics::Trucks
