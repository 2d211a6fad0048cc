/*
 * Holds level goals that each wait for one condition and report it through DoComplete. Some look
 * when a collider enters their trigger, others subscribe to events of load areas, log bundles,
 * trucks or the winch. Goals that depend on the driven truck move their subscription whenever the
 * active truck changes. Progress that builds up over time, such as reached items, bundles still to
 * come or trucks inside a zone, is kept in the goal between events.
 */
#include "levels/challenges/step_goals.h"

#include "engine/scene/scenes.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Level::Locator {

using namespace Engine;
using Physics::Trucks::ChallengeManualLogs;
using Physics::Trucks::LoadArea;
using Physics::Trucks::Truck;
using Physics::Trucks::TrucksManager;
using Physics::Trucks::TruckTrailer;
using Physics::Trucks::WinchManager;

namespace {

// Accepts null, so the handlers can pass on an event's trailer unchecked. The name must match
// exactly.
bool IsTrailerNamed(const TruckTrailer* trailer, std::string_view name) {
    return trailer && trailer->Addon().Name() == name;
}

}  // namespace

// Arriving with add-ons

void DestinationTruck::Describe(Engine::Type<DestinationTruck>& type) {
    type.Base<EventLocator>()
        .Field("truckId", &DestinationTruck::truckId)
        .Field("addonsIds", &DestinationTruck::addonsIds);
}

// The truck is judged at the moment a collider enters. Add-ons fitted while it already stands
// inside go unnoticed until another of its colliders comes in.
void DestinationTruck::OnTriggerEnter(Collider& /*own*/, Collider& other) {
    const Truck* truck = ActiveTruckOf(other);
    if (truck && TruckModelName(*truck) == truckId && HasPlacedAddons(*truck, addonsIds)) {
        HideOverlays();
        DoComplete();
    }
}

// A group of trucks

void DestinationTrucksGroup::TruckGroupItem::Describe(Engine::Type<TruckGroupItem>& type) {
    type.Field("truckId", &TruckGroupItem::truckId).Field("addonsIds", &TruckGroupItem::addonsIds);
}

void DestinationTrucksGroup::Describe(Engine::Type<DestinationTrucksGroup>& type) {
    type.Base<EventLocator>()
        .Field("checkWinch", &DestinationTrucksGroup::checkWinch)
        .Field("checkNotActiveTruck", &DestinationTrucksGroup::checkNotActiveTruck)
        .Field("items", &DestinationTrucksGroup::items);
}

// Records the position of the first item with this truck's model, so a truck that comes back does
// not count twice. With three items, the first truck entering twice and the second once give {0,
// 1}, and the goal still waits. A truck without a model name is refused, or it would match an item
// whose truckId is empty.
void DestinationTrucksGroup::Reach(const Truck& truck) {
    const std::string model = TruckModelName(truck);
    const auto item = std::ranges::find_if(items, [&](const TruckGroupItem& each) { return each.truckId == model; });
    if (item != items.end() && !model.empty() && HasPlacedAddons(truck, item->addonsIds)) {
        reachedItems.insert(static_cast<int>(item - items.begin()));
    }
}

void DestinationTrucksGroup::OnTriggerEnter(Collider& /*own*/, Collider& other) {
    // Without checkNotActiveTruck a truck counts only while it is the driven one.
    if (const Truck* truck = TruckOf(other);
        truck && (checkNotActiveTruck || truck == Physics::Trucks::FindActiveTruck())) {
        Reach(*truck);
    }
    // A truck held by the winch counts along with whatever has just entered, even if it has not
    // touched the trigger itself. It must still match an item and carry that item's add-ons.
    if (const auto& winch = WinchManager::Instance();
        checkWinch && winch && winch->HasCurrentWinch() && winch->IsTruckWinched()) {
        if (const Physics::Trucks::WinchSocket* target = winch->SocketsPair().Item2.Get()) {
            if (const Truck* winched = target->AssociatedTruck()) {
                Reach(*winched);
            }
        }
    }
    // Reached items are not dropped when a truck leaves, so the trucks may arrive one after
    // another and need not stand here together.
    if (reachedItems.size() >= items.size()) {
        HideOverlays();
        DoComplete();
    }
}

// Loading logs

void PackLogs::Describe(Engine::Type<PackLogs>& type) {
    type.Base<EventLocator>();
}

// Watches the load areas of the truck driven at this moment; a later change of truck is not
// followed. Destruct has to run before another Init, since clearing the list loses the references
// needed to unsubscribe.
void PackLogs::Init() {
    truck = Physics::Trucks::FindActiveTruck();
    loadArea.clear();
    if (!truck) {
        return;
    }
    for (LoadArea* area : truck->Owner().GetAllInChildren<LoadArea>(Search::ActiveOnly)) {
        loadArea.emplace_back(area);
        area->InstaniateLogsEvent().Add(this, &PackLogs::OnLogsLoaded);
    }
}

void PackLogs::Destruct() {
    // A restore can leave a step that was never entered: then nothing was recorded, and there is nothing to undo.
    for (const Ref<LoadArea>& area : loadArea) {
        if (area) {
            area->InstaniateLogsEvent().Remove(this, &PackLogs::OnLogsLoaded);
        }
    }
    loadArea.clear();
}

// Parking

void Parking::Describe(Engine::Type<Parking>& type) {
    type.Base<EventLocator>().Field("showOverlayOnStart", &Parking::showOverlayOnStart);
}

// Set after the base class has woken, so that showOverlayOnStart has the last word on the
// overlays.
void Parking::OnWake() {
    EventLocator::OnWake();
    SetOverlaysActive(showOverlayOnStart);
}

void Parking::OnTriggerEnter(Collider& /*own*/, Collider& other) {
    if (ActiveTruckOf(other)) {
        DoComplete();
    }
}

// Bringing bundles into load position

void PickupLog::Describe(Engine::Type<PickupLog>& type) {
    type.Base<EventLocator>()
        .Field("showOverlayOnStart", &PickupLog::showOverlayOnStart)
        .Field("logIndex", &PickupLog::logIndex);
}

void PickupLog::OnWake() {
    EventLocator::OnWake();
    SetOverlaysActive(showOverlayOnStart);
}

// The scene's bundles wake after the level's locators, so they are gathered once all are awake, before any of them
// has looked at its position.
void PickupLog::OnFirstFrame() {
    // Every bundle whose index is listed is waited for, including several that share an index.
    for (ChallengeManualLogs* bundle : Scenes::FindComponents<ChallengeManualLogs>()) {
        if (std::ranges::find(logIndex, bundle->Index()) != logIndex.end()) {
            logs.emplace_back(bundle);
            bundle->OnCorrectPositionChangedEvent().Add(this, &PickupLog::OnCorrectPositionChanged);
        }
    }
}

void PickupLog::Init() {
    ShowOverlays();
    // Every bundle may have reported while another step was current. The step's order subscribes to the step only
    // after entering it, so the completion waits for the next frame, or nobody would hear it.
    if (allReported) {
        StartRoutine(CompleteWhenAllReported());
    }
}

Routine PickupLog::CompleteWhenAllReported() {
    co_await NextFrame();
    DoComplete();
}

// A bundle counts at its first report and is then no longer watched, so moving it later cannot
// undo it. With three bundles the list shrinks from 3 to 2 to 1, and the report that empties it
// completes the goal.
void PickupLog::OnCorrectPositionChanged(ChallengeManualLogs& bundle) {
    const auto found = std::ranges::find_if(logs, [&](const auto& each) { return each.Get() == &bundle; });
    if (found == logs.end()) {
        return;
    }
    logs.erase(found);
    bundle.OnCorrectPositionChangedEvent().Remove(this, &PickupLog::OnCorrectPositionChanged);
    if (logs.empty()) {
        // Kept as a flag because the last report may come before this step is entered; Init reads
        // it then.
        allReported = true;
        HideOverlays();
        DoComplete();
    }
}

// Bundles that have reported were unsubscribed when they left the list, so those still in it are
// all that remain to release.
void PickupLog::OnDestroy() {
    for (const Ref<ChallengeManualLogs>& bundle : logs) {
        if (bundle) {
            bundle->OnCorrectPositionChangedEvent().Remove(this, &PickupLog::OnCorrectPositionChanged);
        }
    }
}

// Hooking a trailer

void TrailerAttach::Describe(Engine::Type<TrailerAttach>& type) {
    type.Base<EventLocator>()
        .Field("showOverlayOnStart", &TrailerAttach::showOverlayOnStart)
        .Field("trailerNameId", &TrailerAttach::trailerNameId);
}

void TrailerAttach::OnWake() {
    EventLocator::OnWake();
    SetOverlaysActive(showOverlayOnStart);
}

// A trailer can be joined in two ways, by coupling it to the driven truck or by winch, and either
// one completes the goal.
void TrailerAttach::OnEnable() {
    if (const auto& trucks = TrucksManager::Instance()) {
        trucks->OnActiveTruckChanged.Add(this, &TrailerAttach::OnActiveTruckChanged);
    }
    if (const auto& winch = WinchManager::Instance()) {
        winch->OnWinchCreated.Add(this, &TrailerAttach::OnWinchCreated);
    }
}

void TrailerAttach::OnDisable() {
    if (const auto& trucks = TrucksManager::Instance()) {
        trucks->OnActiveTruckChanged.Remove(this, &TrailerAttach::OnActiveTruckChanged);
    }
    if (const auto& winch = WinchManager::Instance()) {
        winch->OnWinchCreated.Remove(this, &TrailerAttach::OnWinchCreated);
    }
}

// The handler must come off the old truck before the reference is replaced. Otherwise that truck
// would keep it, and a coupling there would still complete the goal. With no driven truck nothing
// is watched.
void TrailerAttach::OnActiveTruckChanged() {
    if (truck) {
        truck->OnAttachedTrailer().Remove(this, &TrailerAttach::OnAttached);
    }
    truck = Physics::Trucks::FindActiveTruck();
    if (truck) {
        truck->OnAttachedTrailer().Add(this, &TrailerAttach::OnAttached);
    }
}

void TrailerAttach::OnAttached(TruckTrailer* trailer) {
    if (IsTrailerNamed(trailer, trailerNameId)) {
        DoComplete();
    }
}

// The event brings no trailer, so the manager is asked whether the named one is connected now.
void TrailerAttach::OnWinchCreated() {
    if (const auto& winch = WinchManager::Instance(); winch && winch->CheckTrailerConnected(nullptr, trailerNameId)) {
        DoComplete();
    }
}

// Unhooking a trailer at a place

void TrailerDetach::Describe(Engine::Type<TrailerDetach>& type) {
    type.Base<EventLocator>()
        .Field("showOverlayOnStart", &TrailerDetach::showOverlayOnStart)
        .Field("trailerNameId", &TrailerDetach::trailerNameId);
}

void TrailerDetach::OnWake() {
    EventLocator::OnWake();
    SetOverlaysActive(showOverlayOnStart);
}

void TrailerDetach::OnEnable() {
    if (const auto& manager = TrucksManager::Instance()) {
        manager->OnActiveTruckChanged.Add(this, &TrailerDetach::OnActiveTruckChanged);
    }
}

void TrailerDetach::OnDisable() {
    if (const auto& manager = TrucksManager::Instance()) {
        manager->OnActiveTruckChanged.Remove(this, &TrailerDetach::OnActiveTruckChanged);
    }
}

// Counts colliders, not trucks, because one truck may enter with several. After three have entered
// and one has left the count is 2 and the truck is still inside; it is forgotten at 0. The pointer
// serves as a key and is not dereferenced.
void TrailerDetach::OnTriggerEnter(Collider& /*own*/, Collider& other) {
    if (const Truck* truck = TruckOf(other)) {
        ++trucks[truck];
    }
}

void TrailerDetach::OnTriggerExit(Collider& /*own*/, Collider& other) {
    // The lookup comes before the decrement, as indexing an unknown truck would add an entry for
    // it.
    if (const Truck* truck = TruckOf(other); truck && trucks.contains(truck) && --trucks[truck] <= 0) {
        trucks.erase(truck);
    }
}

// Moves the detach handler from the old truck to the new one, in that order, so that just one
// truck is listened to.
void TrailerDetach::OnActiveTruckChanged() {
    if (currentTruck) {
        currentTruck->OnDetachedTrailer().Remove(this, &TrailerDetach::OnDetached);
    }
    currentTruck = Physics::Trucks::FindActiveTruck();
    if (currentTruck) {
        currentTruck->OnDetachedTrailer().Add(this, &TrailerDetach::OnDetached);
    }
}

// The place is judged by the truck, not the trailer: the driven truck needs at least one collider
// in the zone when it unhooks. Unhooking outside and driving in afterwards does not count.
void TrailerDetach::OnDetached(TruckTrailer* trailer) {
    if (IsTrailerNamed(trailer, trailerNameId) && currentTruck && trucks.contains(currentTruck.Get())) {
        DoComplete();
    }
}

}  // namespace Korvane::Level::Locator
