#include "trucks/addons/truck_addon.h"

#include "trucks/addons/truck_addons_manager.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Physics::Trucks {

using namespace Engine;

void TruckAddon::TruckRepair::Describe(Type<TruckRepair>& type) {
    type.Field("current", &TruckRepair::current).Field("capacity", &TruckRepair::capacity);
}

void TruckAddon::RepairHide::Describe(Type<RepairHide>& type) {
    type.Field("hideThreshold", &RepairHide::hideThreshold).Field("frame", &RepairHide::frame);
}

void TruckAddon::Describe(Type<TruckAddon>& type) {
    type.Field("addonData", &TruckAddon::addonData)
        .Field("excludeSlots", &TruckAddon::excludeSlots)
        .Field("extraSlots", &TruckAddon::extraSlots)
        .Field("repairsHide", &TruckAddon::repairsHide)
        .Field("massBodies", &TruckAddon::massBodies)
        .Field("modelAttachments", &TruckAddon::modelAttachments)
        .Field("physicsModelsTransform", &TruckAddon::physicsModelsTransform)
        .Field("logsAttachFrame", &TruckAddon::logsAttachFrame)
        .Field("isEmbeddedLogs", &TruckAddon::isEmbeddedLogs)
        .Field("localBounds", &TruckAddon::localBounds)
        .Field("onStatusSet", &TruckAddon::onStatusSet)
        .AfterRead(&TruckAddon::Validate);
}

void TruckAddon::Validate() {
    if (!addonData) {
        throw DataError("an add-on needs its addonData");
    }
}

void TruckAddon::Initialize(TruckAddonsManager& manager) {
    ownerTruck = manager.OwnerTruck();
}

TruckAddonsManager* TruckAddon::AddonsManager() const {
    Truck* truck = OwnerTruck();
    return truck ? &truck->AddonsManager() : nullptr;
}

std::vector<std::string> TruckAddon::InstallSockets() const {
    std::vector<std::string> sockets;
    const auto add = [&](const std::string& name) {
        if (std::ranges::find(sockets, name) == sockets.end() &&
            std::ranges::find(excludeSlots, name) == excludeSlots.end()) {
            sockets.push_back(name);
        }
    };
    std::ranges::for_each(addonData->InstallSockets(), add);
    std::ranges::for_each(extraSlots, add);
    return sockets;
}

void TruckAddon::OnWake() {
    body = Owner().Get<RigidBody>();
    if (body) {
        RigidBody* own = body.Get();
        bodyReset = Tools::Physics::ResetRigidBodyTransform(std::span(&own, 1));
        bodiesReset = {*body, false};
    }
    if (physicsModelsTransform) {
        std::ranges::copy(physicsModelsTransform->GetAllInChildren<RigidBody>(), std::back_inserter(physicsModels));
    }
    truckFuel.SetCapacity(static_cast<float>(addonData->FuelCapacity()));
    truckRepair = {addonData->RapairsCapacity(), addonData->RapairsCapacity()};
    // Worked out now rather than at the first frame, so that the truck that installs it weighs it at once.
    UpdateMass();
}

void TruckAddon::UpdateMass() {
    addonMass = body ? body->Mass() : 0.0f;
    for (const Ref<RigidBody>& model : physicsModels) {
        if (model) {
            addonMass += model->Mass();
        }
    }
}

void TruckAddon::UpdateRepairsHide(int value) {
    truckRepair.capacity = value;
    for (const RepairHide& hide : repairsHide) {
        if (hide.frame) {
            hide.frame->SetActive(static_cast<float>(value) < hide.hideThreshold);
        }
    }
}

void TruckAddon::UpdateFuelMass() {
    const float fraction = FuelCapacity() > 0.0f ? Fuel() / FuelCapacity() : 0.0f;
    for (const TruckFuelMassBody& massBody : massBodies) {
        if (massBody.body) {
            massBody.body->SetMass(std::max(1.0f, Lerp(massBody.initialMass, massBody.mass, fraction)));
        }
    }
}

void TruckAddon::SetAddonStatus(AddonStatus status) {
    addonStatus = status;
    onStatusSet.Raise();
}

void TruckAddon::ActivateAttachments(ModelAttachments::Set set, bool doActivate) {
    if (modelAttachments) {
        modelAttachments->Activate(set, doActivate);
    }
}

void TruckAddon::Deactivate() {
    bodyReset.ResetToStart();
    bodiesReset.ResetToStart();
    logsReset.ResetToStart();
    Owner().SetActive(false);
}

}  // namespace Korvane::Physics::Trucks
