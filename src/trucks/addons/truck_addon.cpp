/*
 * Carries an add-on through its time on a truck: its fields are read and checked, its bodies'
 * starting places recorded, its mass kept in step with its load, and its bodies put back before it
 * is hidden. OnWake fills the snapshots, the tank and the repair points, so it has to run before
 * the methods that use them. The load on the add-on is held in placedLogs, which the mass and the
 * reported log kind both follow. It is cleared by OnPlacedLogsDestroy, which loading subscribes to
 * the load's destroy event.
 */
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
        .Field("loadAreas", &TruckAddon::loadAreas)
        .Field("logs", &TruckAddon::logs)
        .Field("logsAttachFrame", &TruckAddon::logsAttachFrame)
        .Field("isEmbeddedLogs", &TruckAddon::isEmbeddedLogs)
        .Field("localBounds", &TruckAddon::localBounds)
        .Field("onStatusSet", &TruckAddon::onStatusSet)
        .Method("RemovePlacedLogs", &TruckAddon::RemovePlacedLogs)
        .AfterRead(&TruckAddon::Validate);
}

// Name, IsTrailer and the other catalogue accessors dereference addonData without a check, so an
// add-on without one has to fail here, right after its fields are read.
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
        // Exclusion applies to the extra slots too. Catalogue sockets a and b, with b excluded and
        // a and c as extras, give a, c in that order.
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
    TakeLogsSnapshot();
    truckFuel.SetCapacity(static_cast<float>(addonData->FuelCapacity()));
    // Starts full: a catalogue value of 400 gives 400 points of 400.
    truckRepair = {addonData->RapairsCapacity(), addonData->RapairsCapacity()};
    for (const Ref<LoadArea>& area : loadAreas) {
        if (area) {
            const LogsType kind = area->GetLogsType();
            area->InstaniateLogsEvent().Add(this, [this, kind] {
                // TryLogsLoadAutomatic does not look for a load already in place and would
                // overwrite placedLogs, so the check is made here.
                if (!IsHasPlacedLog()) {
                    TryLogsLoadAutomatic(kind, LogsResultMessageType::All);
                }
            });
        }
    }
    // Worked out now rather than at the first frame, so that the truck that installs it weighs it at once.
    UpdateMass();
}

void TruckAddon::TakeLogsSnapshot() {
    // The loads are inactive now, and their bodies must go back to where they were made whenever one is lost.
    std::vector<RigidBody*> bodies;
    for (const Ref<Logs>& load : logs) {
        if (load) {
            std::ranges::copy(load->Owner().GetAllInChildren<RigidBody>(Search::WithInactive),
                              std::back_inserter(bodies));
        }
    }
    if (!bodies.empty()) {
        logsReset = Tools::Physics::ResetRigidBodyTransform(bodies);
    }
}

// Sums from nothing each time instead of adjusting the old value, so repeated calls cannot drift.
// A body of 500, models of 40 and 60 and a load of 900 give 1500. A missing body counts as 0.
void TruckAddon::UpdateMass() {
    addonMass = body ? body->Mass() : 0.0f;
    for (const Ref<RigidBody>& model : physicsModels) {
        if (model) {
            addonMass += model->Mass();
        }
    }
    if (const RigidBody* load = placedLogs ? placedLogs->Owner().Get<RigidBody>() : nullptr) {
        addonMass += load->Mass();
    }
}

// IsHasPlacedLog looks at placedLogs alone, so a model with built-in logs can report SHORT here
// while that returns false.
LogsType TruckAddon::PlacedLogsType() const {
    if (isEmbeddedLogs) {
        return LogsType::SHORT;
    }
    return placedLogs ? placedLogs->Type() : LogsType::NONE;
}

void TruckAddon::RemovePlacedLogs() {
    if (Logs* load = placedLogs.Get()) {
        load->Deactivate();
    }
}

void TruckAddon::OnPlacedLogsDestroy() {
    logsReset.ResetToStart();
    // Cleared before UpdateMass, which would otherwise still count the lost load.
    placedLogs = nullptr;
    UpdateMass();
}

void TruckAddon::InstallPlacedLogs(LogsType logsType) {
    if (logsType == LogsType::NONE || !Owner().IsActiveInTree() || isEmbeddedLogs) {
        return;
    }
    installingLogs = Restart(installingLogs, KeepLoading(logsType));
}

Routine TruckAddon::KeepLoading(LogsType logsType) {
    // A load that spans a trailer waits for the trailer to be hooked, which a restored level does a little later.
    while (TryLogsLoadAutomatic(logsType, LogsResultMessageType::None) != LogsResult::Done) {
        // Gives the frame back between tries; without it the loop would hold the game while the
        // trailer is missing.
        co_await EndOfFrame();
    }
}

void TruckAddon::UpdateRepairsHide(int value) {
    truckRepair.capacity = value;
    for (const RepairHide& hide : repairsHide) {
        if (hide.frame) {
            // Strictly below: with a threshold of 200 the frame shows at 199 and hides at 200.
            hide.frame->SetActive(static_cast<float>(value) < hide.hideThreshold);
        }
    }
}

void TruckAddon::UpdateFuelMass() {
    // An add-on without a tank gets 0 instead of a division by zero, and its bodies then keep
    // their initial mass.
    const float fraction = FuelCapacity() > 0.0f ? Fuel() / FuelCapacity() : 0.0f;
    for (const TruckFuelMassBody& massBody : massBodies) {
        if (massBody.body) {
            // Half a tank between 50 and 450 gives 250. The floor of 1 keeps a body from getting a
            // zero or negative mass.
            massBody.body->SetMass(std::max(1.0f, Lerp(massBody.initialMass, massBody.mass, fraction)));
        }
    }
}

void TruckAddon::SetAddonStatus(AddonStatus status) {
    // Stored before the event is raised, so that listeners who ask for the status read the new
    // one.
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
    RemovePlacedLogs();
    Owner().SetActive(false);
}

}  // namespace Korvane::Physics::Trucks
