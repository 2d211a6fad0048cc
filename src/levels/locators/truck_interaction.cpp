/*
 * Tracks which trucks stand in a station's trigger and offers the station's menu to the active
 * one. The base class turns collider events into one enter and one exit per truck. On entry, the
 * pop-up class waits until the run-wide lock is free, then announces its menu name and starts a
 * polling routine that shows or hides the popup as the driver stops or drives on. `Reached` and
 * `Leave` are the paired ends of an engagement and set the lock, the name and the look together.
 * Changing trucks or forcing a leave ends the engagement and starts another if the active truck is
 * inside.
 */
#include "levels/locators/truck_interaction.h"

#include "engine/render/scene/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "framework/services/services_manager.h"
#include "levels/core/level_manager.h"
#include "levels/ports.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Level::Locator {

using namespace Engine;
using Physics::Trucks::TruckControl;
using Physics::Trucks::TrucksManager;

namespace {

/// The truck whose own body carries `collider`, if any. Its wheels, add-ons and crane parts are bodies of their own
/// and do not count: a crane swinging out over a kiosk's rack does not take the truck out of the kiosk.
Physics::Trucks::Truck* TruckOf(const Collider& collider) {
    const RigidBody* body = collider.AttachedBody();
    return body ? body->Owner().Get<Physics::Trucks::Truck>() : nullptr;
}

bool IsActiveTruck(const Physics::Trucks::Truck& truck) {
    return Physics::Trucks::FindActiveTruck() == &truck;
}

/// Shared by every station of the run.
struct Lock {
    bool isAnyTruckInteractionReached = false;
};

bool& IsReached() {
    return PerRun<Lock>().isAnyTruckInteractionReached;
}

}  // namespace

bool TruckInteraction::IsInside(const Truck& truck) const {
    return std::ranges::any_of(trucks, [&](const Ref<Truck>& inside) { return inside.Get() == &truck; });
}

void TruckInteraction::OnTriggerEnter(Collider&, Collider& other) {
    Truck* truck = TruckOf(other);
    // A truck may have several colliders, each raising its own event; only the first one counts as
    // an entry.
    if (truck && !IsInside(*truck)) {
        trucks.emplace_back(truck);
        OnTruckEnter(*truck);
    }
}

// The first of a truck's colliders to leave takes the whole truck out.
void TruckInteraction::OnTriggerExit(Collider&, Collider& other) {
    if (Truck* truck = TruckOf(other)) {
        Forget(*truck);
    }
}

void TruckInteraction::Forget(Truck& truck) {
    if (IsInside(truck)) {
        // Removed before the handler runs, so `IsInside` is already false for this truck in
        // `OnTruckExit`. Dead references are swept out in the same pass.
        std::erase_if(trucks, [&](const Ref<Truck>& inside) { return !inside || inside.Get() == &truck; });
        OnTruckExit(truck);
    }
}

void PopUpTruckInteraction::Describe(Engine::Type<PopUpTruckInteraction>& type) {
    type.Field("overlay", &PopUpTruckInteraction::overlay);
    type.Field("billboardCanvasGroup", &PopUpTruckInteraction::billboardCanvasGroup);
    type.Field("labelText", &PopUpTruckInteraction::labelText);
}

void PopUpTruckInteraction::OnFirstFrame() {
    if (labelText && !LabelTextId().empty()) {
        labelText->SetText(Vek::Services::Localize(LabelTextId()));
    }
}

bool PopUpTruckInteraction::IsAutoActionDone(const AutoActionHook& hook) {
    // On hard and tutorial levels the hook is not even invoked, so its side effects do not happen
    // either.
    if (IsCurrentLevelHard() || IsCurrentLevelMode(LevelMode::Tutorial)) {
        return false;
    }
    return hook.IsSet() && hook.Invoke();
}

bool PopUpTruckInteraction::IsAnyTruckInteractionReached() {
    return IsReached();
}

void PopUpTruckInteraction::OnEnable() {
    if (const auto& manager = TrucksManager::Instance()) {
        manager->OnActiveTruckChanged.Add(this, &PopUpTruckInteraction::OnActiveTruckChanged);
        manager->OnMovedTruck.Add(this, &PopUpTruckInteraction::RemoveTruck);
    }
}

void PopUpTruckInteraction::OnDisable() {
    if (const auto& manager = TrucksManager::Instance()) {
        manager->OnActiveTruckChanged.RemoveOwnedBy(this);
        manager->OnMovedTruck.RemoveOwnedBy(this);
    }
}

void PopUpTruckInteraction::OnDestroy() {
    // A station that goes while engaged must free the lock, or others would wait for it without
    // end.
    if (currentTruck.Target()) {
        IsReached() = false;
    }
}

void PopUpTruckInteraction::OnTruckEnter(Truck& truck) {
    // Other trucks stay listed in `trucks` without engaging the station; `OnActiveTruckChanged`
    // picks them up if the player switches to them.
    if (IsActiveTruck(truck)) {
        waitForOtherTruckInteractionRoutine = StartRoutine(WaitForOtherTruckInteractionRoutine(Ref<Truck>(&truck)));
    }
}

Routine PopUpTruckInteraction::WaitForOtherTruckInteractionRoutine(Ref<Truck> truck) {
    co_await Until([] { return !IsReached(); });
    // The wait can be long, and the truck may have been destroyed meanwhile.
    if (truck) {
        canBeOpenPopupMenu = true;
        Engage(*truck);
    }
    co_await NextFrame();
}

void PopUpTruckInteraction::Engage(Truck& truck) {
    IsReached() = true;
    currentTruck = &truck;
    Reached();
    StartWatch();
}

void PopUpTruckInteraction::StartWatch() {
    // Restarting replaces a running watch, so that two of them never show and hide the popup
    // against each other.
    processReachedRoutine = Restart(processReachedRoutine, ProcessReachedRoutine());
}

void PopUpTruckInteraction::StopWatch() {
    processReachedRoutine.Stop();
    processReachedRoutine = {};
}

Routine PopUpTruckInteraction::ProcessReachedRoutine() {
    // Local to one watch and not reset when the popup is hidden. A driver who stops gets the
    // popup, loses it by driving on, and does not get it again by stopping once more inside; that
    // takes a new watch, as after leaving and re-entering.
    bool isPopupShown = false;
    while (true) {
        const TruckControl* control = TruckControl::Instance().Get();
        const bool isDriving = control && (control->IsAccelerating() || control->IsDecelerating());
        if (canBeOpenPopupMenu && currentTruck && !isDriving && !isPopupShown && !Ports::IsMenuShowing()) {
            isPopupShown = true;
            ShowPopup();
        } else if (canBeOpenPopupMenu && isPopupShown && isDriving) {
            HidePopup();
        } else if (!currentTruck) {
            // The truck was destroyed without an exit event, so the watch ends the engagement
            // itself.
            Leave();
            co_return;
        }
        co_await GameSeconds(checkInterval);
    }
}

void PopUpTruckInteraction::OnTruckExit(Truck& truck) {
    if (!IsActiveTruck(truck)) {
        return;
    }
    waitForOtherTruckInteractionRoutine.Stop();
    waitForOtherTruckInteractionRoutine = {};
    StopWatch();
    // Has to come before `Leave`, which may clear the announced name that both this test and
    // `HidePopup` read.
    if (const std::string name = Ports::AvailableLocatorMenuName();
        (!name.empty() && Ports::IsMenuShowing(name)) || Ports::IsStationOfferShowing()) {
        HidePopup();
    }
    Leave();
    // Also a station that was only waiting frees the lock.
    IsReached() = false;
    currentTruck = nullptr;
}

void PopUpTruckInteraction::OnActiveTruckChanged() {
    // A station still waiting for the old truck would otherwise engage later, for a truck that may be anywhere.
    waitForOtherTruckInteractionRoutine.Stop();
    waitForOtherTruckInteractionRoutine = {};
    Truck* active = Physics::Trucks::FindActiveTruck();
    if (processReachedRoutine.IsRunning()) {
        // Read before `Leave`, which may blank it, and put back when the player has gone to
        // another truck. If that truck stands in this station, `Reached` below announces the
        // station's own name again.
        const std::string announced = Ports::AvailableLocatorMenuName();
        StopWatch();
        Leave();
        if (currentTruck.Get() != active) {
            Ports::SetAvailableLocatorMenuName(announced);
        }
    }
    if (active && IsInside(*active)) {
        // Switching to a truck already parked here announces the menu but does not pop it up; only
        // driving in sets this flag.
        canBeOpenPopupMenu = false;
        currentTruck = active;
        Reached();
        StartWatch();
    }
}

void PopUpTruckInteraction::RemoveTruck(Truck& truck) {
    // Only a truck that has been switched off is forgotten here. One still active in the tree is
    // left to the trigger's exit event.
    if (IsInside(truck) && !truck.Owner().IsActiveInTree()) {
        Forget(truck);
    }
}

// Closes the announced menu and clears its name whichever station set it. If the active truck is
// still inside, the station engages again with a fresh watch, and `canBeOpenPopupMenu` keeps its
// value, so a truck that drove in can get the popup again.
void PopUpTruckInteraction::ForceLeave() {
    if (processReachedRoutine.IsRunning()) {
        StopWatch();
        if (const std::string name = Ports::AvailableLocatorMenuName(); !name.empty()) {
            if (Ports::IsMenuShowing(name)) {
                Ports::CloseMenu(name);
            }
            Ports::SetAvailableLocatorMenuName("");
        }
        Leave();
    }
    if (Truck* active = Physics::Trucks::FindActiveTruck(); active && IsInside(*active)) {
        currentTruck = active;
        Reached();
        StartWatch();
    }
}

void PopUpTruckInteraction::Reached() {
    IsReached() = true;
    Ports::SetAvailableLocatorMenuName(MenuName());
    Present(true);
}

void PopUpTruckInteraction::Leave() {
    IsReached() = false;
    // By default a station clears only its own name, so that leaving does not wipe out what
    // another station has announced since.
    if (IsLeaveClearingAnyMenuName() || Ports::AvailableLocatorMenuName() == MenuName()) {
        Ports::SetAvailableLocatorMenuName("");
    }
    Present(false);
}

/// Red ground and a faded billboard while engaged.
void PopUpTruckInteraction::Present(bool isReached) {
    if (!overlay) {
        return;
    }
    if (auto* renderer = overlay->Get<MeshRenderer>(); renderer && renderer->SharedMaterial()) {
        // Colours the renderer's own material, as the shared one may be in use by other renderers.
        renderer->OwnMaterial()->SetColor(PropertyId(OverlayColorProperty()),
                                          isReached ? Color(1, 0, 0, 1) : Color(1, 1, 1, 1));
    }
    if (billboardCanvasGroup) {
        Tweens::To(*billboardCanvasGroup, &Ui::CanvasGroup::Alpha, &Ui::CanvasGroup::SetAlpha, isReached ? 0.0f : 1.0f,
                   fadeSeconds);
    }
}

void PopUpTruckInteraction::ShowPopup() {
    Ports::ShowLocatorMenu();
}

// The station's offer goes as its menu would: the driver has answered it by driving on.
void PopUpTruckInteraction::HidePopup() {
    // In the tutorial neither driving on nor leaving the station hides the menu or the offer.
    if (IsCurrentLevelMode(LevelMode::Tutorial)) {
        return;
    }
    Ports::HideStationOffer();
    if (const std::string name = Ports::AvailableLocatorMenuName(); !name.empty() && Ports::IsMenuShowing(name)) {
        Ports::HideLocatorMenu(name);
    }
}

}  // namespace Korvane::Level::Locator
