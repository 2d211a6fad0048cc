/*
 * Keeps a goal's active, completed and failed flags, announces the decision to its listeners, and
 * carries the flags and the state of its overlays through the progress store. `Activate` and
 * `Deactivate` set the flag and hand over to the virtual `Init` and `Destruct`, where a derived
 * goal can start and stop watching. The free functions at the end build the challenge's store
 * prefix, localise text with arguments and look up trucks and their add-ons.
 */
#include "levels/challenges/event_locator.h"

#include "engine/physics/rigid_body.h"
#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "levels/core/level_manager.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Level::Locator {

using namespace Engine;
using Physics::Trucks::Truck;
using Physics::Trucks::TrucksManager;

void EventLocator::StateWrapper::Describe(Engine::Type<StateWrapper>& type) {
    type.Field("overlaysActiveStatus", &StateWrapper::overlaysActiveStatus)
        .Field("isCompleted", &StateWrapper::isCompleted)
        .Field("isFailed", &StateWrapper::isFailed)
        .Field("isActive", &StateWrapper::isActive);
}

void EventLocator::Describe(Engine::Type<EventLocator>& type) {
    type.Field("overlays", &EventLocator::overlays)
        .Method("DoComplete", &EventLocator::DoComplete)
        .Method("DoFail", &EventLocator::DoFail);
}

void EventLocator::Activate() {
    // Set before `Init`, so that a goal whose condition already holds may complete from inside it;
    // `DoComplete` ignores an inactive goal.
    isActive = true;
    Init();
}

void EventLocator::Deactivate() {
    isActive = false;
    Destruct();
}

void EventLocator::DoComplete() {
    if (isActive && IsInProcess()) {
        // Set before the event, because listeners read it: `CompleteGroupLocators::IsMet` asks
        // every goal of its group `IsCompleted` from inside this very call.
        isCompleted = true;
        OnCompleted.Raise();
    }
}

void EventLocator::DoFail() {
    if (isActive && IsInProcess()) {
        isFailed = true;
        OnFailed.Raise();
    }
}

Vec3 EventLocator::Position() const {
    return Owner().Position();
}

std::string EventLocator::SaveKey(int orderIndex, int locatorIndex) {
    return ChallengeSavePrefix() + std::string(saveKeyPostfix) + std::to_string(orderIndex) +
           std::to_string(locatorIndex);
}

void EventLocator::OnBeforeSave(Vek::Services::ISaveKeys& save, int orderIndex, int locatorIndex) const {
    StateWrapper state{.isCompleted = isCompleted, .isFailed = isFailed, .isActive = isActive};
    for (const Ref<Object>& overlay : overlays) {
        // A null overlay still gets an entry, false, so that the positions keep matching
        // `overlays` when the list is read back.
        state.overlaysActiveStatus.push_back(overlay && overlay->IsActiveSelf());
    }
    save.SetObject(SaveKey(orderIndex, locatorIndex), state);
}

void EventLocator::OnAfterLoad(const Vek::Services::ISaveKeys& save, int orderIndex, int locatorIndex) {
    const std::optional<StateWrapper> state = save.GetObject<StateWrapper>(SaveKey(orderIndex, locatorIndex));
    if (!state) {
        return;
    }
    // The flags are written directly: no event is raised and `Init` does not run here.
    isActive = state->isActive;
    isFailed = state->isFailed;
    isCompleted = state->isCompleted;
    // The two lists may differ in length: with three stored values and two overlays, two are
    // applied and the third is ignored.
    const size_t count = std::min(state->overlaysActiveStatus.size(), overlays.size());
    for (size_t k = 0; k < count; ++k) {
        if (overlays[k]) {
            overlays[k]->SetActive(state->overlaysActiveStatus[k]);
        }
    }
}

void EventLocator::SetOverlaysActive(bool value) {
    for (const Ref<Object>& overlay : overlays) {
        if (overlay) {
            overlay->SetActive(value);
        }
    }
}

Truck* EventLocator::TruckOf(const Collider& collider) {
    const RigidBody* body = collider.AttachedBody();
    return body ? body->Owner().Get<Truck>() : nullptr;
}

Truck* EventLocator::ActiveTruckOf(const Collider& collider) {
    Truck* truck = TruckOf(collider);
    return truck && truck == Physics::Trucks::FindActiveTruck() ? truck : nullptr;
}

std::string ChallengeSavePrefix() {
    return std::string(ChallengeConfiguration::savePrefix) + CurrentSceneName();
}

std::string LocalizeWithArgs(const std::string& id, std::span<const std::string> args) {
    std::string pattern = Vek::Services::Localize(id);
    // Without arguments the text skips formatting, so a placeholder in it would stay as written.
    if (args.empty()) {
        return pattern;
    }
    std::vector<std::string> values;
    for (const std::string& arg : args) {
        values.push_back("<uppercase>" + Vek::Services::Localize(arg) + "</uppercase>");
    }
    return FormatList(pattern, values);
}

bool HasPlacedAddons(const Truck& truck, std::span<const std::string> addonsIds) {
    const auto placed = truck.AddonsManager().PlacedAddons();
    // An empty list is satisfied by any truck, and an id listed twice is satisfied by a single
    // add-on of that name.
    return std::ranges::all_of(addonsIds, [&](const std::string& id) {
        return std::ranges::any_of(placed, [&](const auto& addon) { return addon && addon->Name() == id; });
    });
}

Truck* FirstTruckNamed(std::string_view name) {
    const auto& manager = TrucksManager::Instance();
    if (!manager) {
        return nullptr;
    }
    // With two trucks of the same model, the one earlier in the manager's list is returned.
    for (const Ref<Truck>& truck : manager->Trucks()) {
        if (truck && truck->Owner().Name() == name) {
            return truck.Get();
        }
    }
    return nullptr;
}

std::string TruckModelName(const Truck& truck) {
    const auto& manager = TrucksManager::Instance();
    const auto* data = manager ? manager->GetTruckData(truck) : nullptr;
    return data ? data->Name() : std::string();
}

}  // namespace Korvane::Level::Locator
