/*
 * Leads the player through an ordered list of hints, several of which may be watching at once.
 * `HintsOrder` activates a group of steps from its current index up to a brakepoint and shows the
 * text of the first; when any of them completes, it leaves the group and enters the one that
 * starts after the completed step. A step's `Init` starts its watch on a game event or a polling
 * routine, and `Destruct` must undo it. Index and step records pass through the progress store,
 * and a completed step is replayed on loading so that listeners such as `AddWorldNavigationPath`
 * act again.
 */
#include "levels/challenges/hint_steps.h"

#include "framework/services/services_manager.h"
#include "levels/core/level_manager.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Level::Hints {

using namespace Engine;
using Physics::Trucks::Truck;
using Physics::Trucks::TrucksManager;
using Physics::Trucks::WinchManager;
using Vek::Services::ISaveKeys;
using Vek::Services::ServicesManager;

namespace {

constexpr float checkInterval = 0.25f;  ///< Seconds of game time between the looks of the watching steps.

std::string StepSaveKey(int index) {
    // A step's key is the order's own key with the index appended, so moving a step within the
    // order makes it read another step's record.
    return Locator::ChallengeSavePrefix() + std::string(HintsOrder::saveKeyPostfix) + std::to_string(index);
}

}  // namespace

// The step

void HintData::Describe(Engine::Type<HintData>& type) {
    type.Field("hintId", &HintData::hintId).Field("hintArgs", &HintData::hintArgs);
}

void HintStep::StateWrapper::Describe(Engine::Type<StateWrapper>& type) {
    type.Field("isActive", &StateWrapper::isActive).Field("isCompleted", &StateWrapper::isCompleted);
}

void HintStep::Describe(Engine::Type<HintStep>& type) {
    type.Field("isBrakepoint", &HintStep::isBrakepoint)
        .Field("waitForCompletionStep", &HintStep::waitForCompletionStep)
        .Field("hintsDatas", &HintStep::hintsDatas);
}

void HintStep::Activate() {
    // Raised before `Init`, since `DoComplete` is ignored on an inactive step and `Init` may find
    // the condition already met.
    isActive = true;
    Init();
}

void HintStep::Deactivate() {
    isActive = false;
    Destruct();
}

void HintStep::DoComplete() {
    // Only activity is tested, not an earlier completion: a step left active would raise the event
    // again on each call. `HintsOrder` prevents that by deactivating the step in response.
    if (isActive) {
        isCompleted = true;
        OnCompleted.Raise(*this);
    }
}

void HintStep::ShowHint() {
    for (const HintData& data : hintsDatas) {
        // The handles are kept because `HideHint` can take a hint away only through its handle.
        hints.push_back(Ports::ShowStandardHint(data.HintText()));
    }
}

void HintStep::HideHint() {
    for (const Ports::HintHandle& hint : hints) {
        Ports::RemoveHint(hint);
    }
    // Emptied so that a second call removes nothing twice.
    hints.clear();
}

void HintStep::OnBeforeSave(ISaveKeys& save, int index) const {
    // A step that is neither active nor completed takes its record away, so that no earlier run's record of it can
    // come back on a later resume.
    if (IsDirty()) {
        save.SetObject(StepSaveKey(index), StateWrapper{.isActive = isActive, .isCompleted = isCompleted});
    } else {
        save.DeleteKey(StepSaveKey(index));
    }
}

void HintStep::OnAfterLoad(const ISaveKeys& save, int index) {
    const auto state = save.GetObject<StateWrapper>(StepSaveKey(index));
    // Without a record the step keeps the state it was built with.
    if (!state) {
        return;
    }
    if (state->isCompleted) {
        // Replayed, so that whatever follows its completion (a route on the map) comes back.
        isActive = true;
        Init();
        // This does nothing on an inactive step, which is why the replay raises `isActive` for its
        // duration and lowers it again afterwards.
        DoComplete();
        isActive = false;
        Destruct();
    } else if (state->isActive) {
        isActive = true;
        Init();
    }
}

// The crane's anchors

void ActivateAnchors::ReadTruck() {
    truck = Physics::Trucks::FindActiveTruck();
    // Either pointer may end up null, on foot of there being no driven truck or no active crane;
    // `Watch` then simply keeps looking.
    crane = truck ? truck->AddonsManager().ActiveCrane() : nullptr;
}

void ActivateAnchors::Init() {
    if (const auto& manager = TrucksManager::Instance()) {
        // The crane belongs to the driven truck, so it has to be read anew whenever the player
        // changes truck.
        manager->OnActiveTruckChanged.Add(this, &ActivateAnchors::ReadTruck);
    }
    StartRoutine(Watch());
}

void ActivateAnchors::Destruct() {
    StopAllRoutines();
    if (const auto& manager = TrucksManager::Instance()) {
        manager->OnActiveTruckChanged.Remove(this, &ActivateAnchors::ReadTruck);
    }
}

Routine ActivateAnchors::Watch() {
    // The event reports only later changes, so the truck driven at the start has to be read here.
    ReadTruck();
    while (true) {
        // The state is polled, so anchors that are already pushed and turned complete the step at
        // the first look.
        if (crane && crane->IsAnchorsPushed() && crane->IsAnchorsTurned()) {
            DoComplete();
        }
        co_await GameSeconds(checkInterval);
    }
}

// Changing truck

void ChangeTruck::Describe(Engine::Type<ChangeTruck>& type) {
    type.Base<HintStep>().Field("truckAssetName", &ChangeTruck::truckAssetName);
}

void ChangeTruck::Init() {
    // Nothing is tested at this point: a player who already drives the named truck completes the
    // step only at a later change to it.
    if (const auto& manager = TrucksManager::Instance()) {
        manager->OnActiveTruckChanged.Add(this, &ChangeTruck::OnActiveTruckChanged);
    }
}

void ChangeTruck::Destruct() {
    if (const auto& manager = TrucksManager::Instance()) {
        manager->OnActiveTruckChanged.Remove(this, &ChangeTruck::OnActiveTruckChanged);
    }
}

void ChangeTruck::OnActiveTruckChanged() {
    if (const Truck* truck = Physics::Trucks::FindActiveTruck(); truck && truck->Owner().Name() == truckAssetName) {
        DoComplete();
    }
}

// Menus

void MenuStep::Describe(Engine::Type<MenuStep>& type) {
    type.Base<HintStep>().Field("menuName", &MenuStep::menuName);
}

void MenuStep::Init() {
    // A null event leaves the step with nothing to watch, so no menu can complete it.
    if (auto* event = WatchedEvent()) {
        event->Add(this, &MenuStep::OnMenu);
    }
}

void MenuStep::Destruct() {
    // This has to yield the same event as in `Init`, or the handler would stay attached to the
    // earlier one.
    if (auto* event = WatchedEvent()) {
        event->Remove(this, &MenuStep::OnMenu);
    }
}

void MenuStep::OnMenu(const std::string& name) {
    if (name == menuName) {
        DoComplete();
    }
}

// Challenge goals

void CompleteFromGroupLocators::Describe(Engine::Type<CompleteFromGroupLocators>& type) {
    type.Base<HintStep>().Field("locators", &CompleteFromGroupLocators::locators);
}

void CompleteFromGroupLocators::Init() {
    for (const Ref<EventLocator>& locator : locators) {
        if (locator) {
            // Each goal reports separately, and `IsMet` decides at each report whether the group
            // as a whole is done.
            locator->OnCompleted.Add(this, &CompleteFromGroupLocators::OnLocatorCompleted);
        }
    }
}

void CompleteFromGroupLocators::Destruct() {
    for (const Ref<EventLocator>& locator : locators) {
        if (locator) {
            locator->OnCompleted.Remove(this, &CompleteFromGroupLocators::OnLocatorCompleted);
        }
    }
}

void CompleteFromGroupLocators::OnLocatorCompleted() {
    if (IsMet()) {
        DoComplete();
    }
}

bool CompleteGroupLocators::IsMet() const {
    // A null entry keeps the group from ever being met. An empty list would pass, but then there
    // is no goal whose completion would ask.
    return std::ranges::all_of(locators, [](const Ref<EventLocator>& each) { return each && each->IsCompleted(); });
}

void CompleteLocator::Describe(Engine::Type<CompleteLocator>& type) {
    type.Base<HintStep>().Field("locator", &CompleteLocator::locator);
}

void CompleteLocator::Init() {
    if (locator) {
        // Only a completion from now on counts; whether the goal was completed earlier is not
        // looked at.
        locator->OnCompleted.Add(this, &CompleteLocator::OnLocatorCompleted);
    }
}

void CompleteLocator::Destruct() {
    if (locator) {
        locator->OnCompleted.Remove(this, &CompleteLocator::OnLocatorCompleted);
    }
}

// The winch

void HookUpTrucks::Init() {
    if (const auto& winch = WinchManager::Instance()) {
        winch->OnWinchCreated.Add(this, &HookUpTrucks::OnWinchCreated);
    }
}

void HookUpTrucks::Destruct() {
    if (const auto& winch = WinchManager::Instance()) {
        winch->OnWinchCreated.Remove(this, &HookUpTrucks::OnWinchCreated);
    }
}

void HookUpTrucks::OnWinchCreated() {
    const auto& winch = WinchManager::Instance();
    const auto* target = winch ? winch->SocketsPair().Item2.Get() : nullptr;
    // The second socket of the pair must belong to a truck; a winch fixed to anything else leaves
    // the step waiting.
    if (target && target->AssociatedTruck()) {
        DoComplete();
    }
}

// Refuelling

void RefuelAddon::ReadTruck() {
    truck = Physics::Trucks::FindActiveTruck();
    // Add-ons of the previously driven truck must not stay in the sum.
    addons.clear();
    if (truck) {
        for (const auto& addon : truck->AddonsManager().PlacedAddons()) {
            if (addon && addon->FuelCapacity() > 0.0f) {
                addons.push_back(addon);
            }
        }
    }
    if (!addons.empty()) {
        // The baseline is taken anew with each change of truck, so that moving to one with fuller
        // tanks does not pass for refuelling. With no tanks the old value stays, but `Watch` does
        // not use it while the list is empty.
        fuelSum = FuelSum();
    }
}

float RefuelAddon::FuelSum() const {
    float sum = 0.0f;
    for (const auto& addon : addons) {
        // An add-on that no longer exists drops out of the sum, which can only hold the step back,
        // not complete it.
        if (addon) {
            sum += addon->Fuel();
        }
    }
    return sum;
}

void RefuelAddon::Init() {
    if (const auto& manager = TrucksManager::Instance()) {
        manager->OnActiveTruckChanged.Add(this, &RefuelAddon::ReadTruck);
    }
    StartRoutine(Watch());
}

void RefuelAddon::Destruct() {
    StopAllRoutines();
    if (const auto& manager = TrucksManager::Instance()) {
        manager->OnActiveTruckChanged.Remove(this, &RefuelAddon::ReadTruck);
    }
}

Routine RefuelAddon::Watch() {
    ReadTruck();
    while (true) {
        // The baseline does not follow consumption. Starting from 100, a fall to 80 and a refill
        // to 95 is not enough; the sum has to rise above 100.
        if (!addons.empty() && FuelSum() > fuelSum) {
            DoComplete();
        }
        co_await GameSeconds(checkInterval);
    }
}

void RefuelTruck::Describe(Engine::Type<RefuelTruck>& type) {
    type.Base<HintStep>().Field("truckAssetName", &RefuelTruck::truckAssetName);
}

void RefuelTruck::Init() {
    // Looked up once, on activation. If no such truck is spawned by then, nothing is subscribed
    // and the step does not look again.
    truck = Locator::FirstTruckNamed(truckAssetName);
    if (truck) {
        truck->Fuel().OnChanged.Add(this, &RefuelTruck::OnFuelChanged);
        currentFuel = truck->Fuel().Current();
    }
}

void RefuelTruck::Destruct() {
    // The truck kept from `Init` is used rather than a new lookup, so that the handler comes off
    // the same object it was put on.
    if (truck) {
        truck->Fuel().OnChanged.Remove(this, &RefuelTruck::OnFuelChanged);
    }
}

void RefuelTruck::OnFuelChanged(float current) {
    // Burning fuel also raises this event, with lower values. `currentFuel` stays at the level
    // found on activation: from 50, burning down to 30 and refilling to 45 does not complete the
    // step, but 51 does.
    if (current > currentFuel) {
        DoComplete();
    }
}

void RepairTruck::Describe(Engine::Type<RepairTruck>& type) {
    type.Base<HintStep>().Field("truckAssetName", &RepairTruck::truckAssetName);
}

void RepairTruck::Init() {
    truck = Locator::FirstTruckNamed(truckAssetName);
    if (truck) {
        truck->DamageData().OnChanged.Add(this, &RepairTruck::OnDamageChanged);
    }
}

void RepairTruck::Destruct() {
    if (truck) {
        truck->DamageData().OnChanged.Remove(this, &RepairTruck::OnDamageChanged);
    }
}

void RepairTruck::OnDamageChanged(int delta) {
    // A negative change means that damage went down, so even a partial repair completes the step.
    if (delta < 0) {
        DoComplete();
    }
}

// The order

void HintsOrder::Describe(Engine::Type<HintsOrder>& type) {
    type.Field("order", &HintsOrder::order);
}

HintStep* HintsOrder::CurrentStep() const {
    // The index may legitimately stand one past the last step once the order is finished; null
    // then tells callers that there is nothing to show or leave.
    return currentStepIdx >= 0 && currentStepIdx < static_cast<int>(order.size()) ? order[currentStepIdx].Get()
                                                                                  : nullptr;
}

void HintsOrder::LeaveGroup() {
    HintStep* current = CurrentStep();
    if (!current) {
        return;
    }
    // Only the current step's hint was shown, so the other steps of the group have none to take
    // away.
    current->HideHint();
    for (size_t k = static_cast<size_t>(currentStepIdx); k < order.size(); ++k) {
        HintStep* step = order[k].Get();
        if (!step) {
            continue;
        }
        // Detached before `Deactivate`, so that nothing raised while the step shuts down can move
        // the order on.
        step->OnCompleted.Remove(this, &HintsOrder::OnCompletedHandler);
        step->Deactivate();
        if (step->IsBrakepoint()) {
            break;
        }
    }
}

void HintsOrder::EnterGroup() {
    // With steps 0 to 3 and a brakepoint at 2, entering at 0 activates 0, 1 and 2 together, and
    // step 3 has to wait.
    for (size_t k = static_cast<size_t>(currentStepIdx); k < order.size(); ++k) {
        HintStep* step = order[k].Get();
        if (!step) {
            continue;
        }
        const HintStep* awaited = step->WaitForCompletionStep();
        // A step can be held back until another one has completed; that is judged only at the
        // moment the group is entered.
        if (awaited && !awaited->IsCompleted()) {
            continue;  // A skipped step ends no group, even a brakepoint.
        }
        // Attached before `Activate`, so that a step which completes at once is still heard.
        step->OnCompleted.Add(this, &HintsOrder::OnCompletedHandler);
        step->Activate();
        if (step->IsBrakepoint()) {
            break;
        }
    }
}

void HintsOrder::UpdateStep(int stepIdx) {
    // A step may complete while its group is still being entered, which leads back here. The new
    // index is parked until the running update is done, so the loop over the group is not changed
    // under its feet; if several arrive, the last one wins.
    if (isUpdating) {
        pendingStepIdx = stepIdx;
        return;
    }
    isUpdating = true;
    LeaveGroup();
    currentStepIdx = stepIdx;
    if (HintStep* current = CurrentStep()) {
        EnterGroup();
        current->ShowHint();
    }
    isUpdating = false;
    // The exchange empties the parked index before the nested call, so that it is carried out once
    // and that call can park another.
    if (const std::optional<int> pending = std::exchange(pendingStepIdx, std::nullopt)) {
        UpdateStep(*pending);
    }
}

void HintsOrder::OnCompletedHandler(HintStep& step) {
    if (currentStepIdx + 1 == static_cast<int>(order.size())) {
        Complete();
    }
    const auto found = std::ranges::find_if(order, [&](const Ref<HintStep>& each) { return each.Get() == &step; });
    // The order goes on from the completed step, not from the current one: in a group of 0 to 2,
    // completing step 2 leads to 3 and passes over 0 and 1.
    UpdateStep(static_cast<int>(found - order.begin()) + 1);
}

void HintsOrder::OnBeforeSave(ISaveKeys& save) {
    save.SetInt(Locator::ChallengeSavePrefix() + std::string(saveKeyPostfix), currentStepIdx);
    for (size_t k = 0; k < order.size(); ++k) {
        if (order[k]) {
            order[k]->OnBeforeSave(save, static_cast<int>(k));
        }
    }
}

void HintsOrder::OnAfterLoad(ISaveKeys& save) {
    // With practically no play time the run is a fresh one, so stored progress is ignored and the
    // order keeps its initial index.
    if (CurrentPlayTime() <= 0.0001f) {
        return;
    }
    // A resumed run with no stored index starts at the first step.
    currentStepIdx = save.GetInt(Locator::ChallengeSavePrefix() + std::string(saveKeyPostfix), 0);
    for (size_t k = 0; k < order.size(); ++k) {
        if (order[k]) {
            order[k]->OnAfterLoad(save, static_cast<int>(k));
        }
    }
}

void HintsOrder::OnFirstFrame() {
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnBeforeSave().Add(this, &HintsOrder::OnBeforeSave);
        services->CloudSave().OnAfterLoad().Add(this, &HintsOrder::OnAfterLoad);
    }
    // `OnAfterLoad` sets the index without entering a group itself; the group is entered here,
    // from whatever index stands at this point.
    UpdateStep(currentStepIdx);
}

void HintsOrder::OnDestroy() {
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnBeforeSave().RemoveOwnedBy(this);
        services->CloudSave().OnAfterLoad().RemoveOwnedBy(this);
    }
}

// A route for the map

void AddWorldNavigationPath::Describe(Engine::Type<AddWorldNavigationPath>& type) {
    type.Field("hintStep", &AddWorldNavigationPath::hintStep).Field("points", &AddWorldNavigationPath::points);
}

void AddWorldNavigationPath::OnWake() {
    if (hintStep) {
        // The route listens to the step directly rather than to the order, so it also comes back
        // when `HintStep::OnAfterLoad` replays the completion.
        hintStep->OnCompleted.Add(this, &AddWorldNavigationPath::OnStepCompleted);
    }
}

void AddWorldNavigationPath::OnDestroy() {
    if (hintStep) {
        hintStep->OnCompleted.Remove(this, &AddWorldNavigationPath::OnStepCompleted);
    }
}

void AddWorldNavigationPath::OnStepCompleted() {
    std::vector<Vec3> route;
    route.reserve(points.size());
    for (const Vec2& point : points) {
        // The points are given in plan, so their second coordinate becomes world Z and the height
        // is zero: (120, -40) turns into (120, 0, -40).
        route.emplace_back(point.x, 0.0f, point.y);
    }
    Ports::AddPointsToMapNavigation(route, *this);
}

}  // namespace Korvane::Level::Hints
