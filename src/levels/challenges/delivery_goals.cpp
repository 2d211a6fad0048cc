/*
 * Completes steps of a challenge when the driven truck enters a trigger with what the step asks
 * for, or when the winch takes hold of the wagon. Most of the locators here show their overlays in
 * `Init` and end in `DoComplete`, which tells the step that owns them. The wagon's spawner also
 * chooses or recovers the wagon's place on the first frame. Separately, `LogsMapProvider` pairs
 * log bundles with map markers and flips a marker when its bundle's position changes.
 */
#include "levels/challenges/delivery_goals.h"

#include "engine/math/random.h"
#include "engine/scene/scenes.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/trailers_manager.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Level::Locator {

using namespace Engine;
using Physics::Trucks::ChallengeManualLogs;
using Physics::Trucks::LogsType;
using Physics::Trucks::TrailersManager;
using Physics::Trucks::Truck;
using Physics::Trucks::WinchManager;

namespace {

// Without a winch manager the answer is no. Both the rescue goal and the wagon's spawner rely on
// this test.
bool IsWagonWinched() {
    const auto& winch = WinchManager::Instance();
    return winch && winch->CheckTrailerConnected(nullptr, Rescue::TRAILER_ADDON_NAME);
}

}  // namespace

// Checkpoint

void Checkpoint::Describe(Engine::Type<Checkpoint>& type) {
    type.Base<EventLocator>().Field("showOverlayOnStart", &Checkpoint::showOverlayOnStart);
}

void Checkpoint::OnWake() {
    EventLocator::OnWake();
    // This setting covers only the time before the step begins, since `Init` shows the overlays in
    // either case.
    SetOverlaysActive(showOverlayOnStart);
}

// Another truck, or a collider that belongs to no truck, gives null here and leaves the checkpoint
// open.
void Checkpoint::OnTriggerEnter(Collider& /*own*/, Collider& other) {
    if (ActiveTruckOf(other)) {
        DoComplete();
    }
}

// Delivering short logs

void DeliverLogs::Describe(Engine::Type<DeliverLogs>& type) {
    type.Base<EventLocator>().Field("showOverlayOnStart", &DeliverLogs::showOverlayOnStart);
}

void DeliverLogs::OnWake() {
    EventLocator::OnWake();
    SetOverlaysActive(showOverlayOnStart);
}

void DeliverLogs::OnTriggerEnter(Collider& /*own*/, Collider& other) {
    const Truck* truck = ActiveTruckOf(other);
    if (!truck) {
        return;
    }
    // Embedded logs are no load of their own.
    const auto placed = truck->AddonsManager().PlacedAddons();
    // One add-on has to meet all the conditions by itself. The type is asked for last, once a log
    // is known to be placed; long logs on one add-on and an empty second one do not add up to a
    // short load.
    const bool hasShortLoad = std::ranges::any_of(placed, [](const auto& addon) {
        return addon && !addon->AvailableLogs().empty() && addon->IsHasPlacedLog() &&
               addon->PlacedLogsType() == LogsType::SHORT;
    });
    if (hasShortLoad) {
        // Hidden here because this class, unlike `Checkpoint`, has no `Destruct` of its own to do
        // it.
        HideOverlays();
        DoComplete();
    }
}

// Rescue

void Rescue::Describe(Engine::Type<Rescue>& type) {
    type.Base<EventLocator>().Field("showOverlayOnStart", &Rescue::showOverlayOnStart);
}

void Rescue::OnWake() {
    EventLocator::OnWake();
    SetOverlaysActive(showOverlayOnStart);
}

void Rescue::OnTriggerEnter(Collider& /*own*/, Collider& other) {
    const Truck* truck = ActiveTruckOf(other);
    if (!truck) {
        return;
    }
    // The span below points at this string, so it must live until the call has returned.
    const std::string name(TRAILER_ADDON_NAME);
    // The winch is asked only when the wagon is not among the truck's add-ons.
    if (HasPlacedAddons(*truck, std::span(&name, 1)) || IsWagonWinched()) {
        HideOverlays();
        DoComplete();
    }
}

// The rescue wagon's spawner

void TrailerVagonSpawner::SpawnTransform::Describe(Engine::Type<SpawnTransform>& type) {
    type.Field("position", &SpawnTransform::position).Field("direction", &SpawnTransform::direction);
}

void TrailerVagonSpawner::Describe(Engine::Type<TrailerVagonSpawner>& type) {
    type.Base<EventLocator>()
        .Field("showOverlayOnStart", &TrailerVagonSpawner::showOverlayOnStart)
        .Field("spawnTransforms", &TrailerVagonSpawner::spawnTransforms);
}

// The place's second coordinate is world Z, and the point is lifted 0.2 m off the ground. A place
// at (100, 40) on ground 5 m high gives (100, 5.2, 40); with no terrain the height is taken as 0.
Vec3 TrailerVagonSpawner::GroundPoint(const SpawnTransform& place) const {
    const auto& terrain = GameTerrain::TerrainWorld::Instance();
    const float height = terrain ? terrain->GetHeightInterpolated(place.position) : 0.0f;
    return {place.position.x, height + 0.2f, place.position.y};
}

// Either finds the place of a wagon that already exists or spawns one at a random place. In both
// cases this object, with its trigger, moves to the place.
void TrailerVagonSpawner::OnFirstFrame() {
    if (spawnTransforms.empty()) {
        Log::Warning("spawnTransforms array is null or empty!!!");
        return;
    }
    const auto& trailers = TrailersManager::Instance();
    // A resumed run has its wagon back among the free trailers already (or any other trailer in its place).
    if (trailers && !trailers->Trailers().empty() && trailers->Trailers().front()) {
        const Vec3 at = trailers->Trailers().front()->Owner().Position();
        // The list is known not to be empty here, so there is a nearest place to dereference.
        // Squared lengths order the places as true distances would, and on a tie the earlier place
        // wins.
        const auto nearest = std::ranges::min_element(
            spawnTransforms, {}, [&](const SpawnTransform& place) { return LengthSquared(GroundPoint(place) - at); });
        Owner().SetPosition(GroundPoint(*nearest));
        return;
    }
    const SpawnTransform& place = spawnTransforms[Random().Range(0, static_cast<int>(spawnTransforms.size()))];
    const Vec3 point = GroundPoint(place);
    if (trailers) {
        // The heading is laid flat, with no tilt: a direction of (0, 1) points the wagon along
        // positive Z.
        trailers->Instantiate(TRAILER_VAGON_ADDON_NAME, point,
                              LookRotation(Vec3(place.direction.x, 0.0f, place.direction.y)));
    }
    Owner().SetPosition(point);
    SetOverlaysActive(showOverlayOnStart);
}

// The winch event is followed only from here until `Destruct`, so a winch used before this step
// begins does not complete it.
void TrailerVagonSpawner::Init() {
    ShowOverlays();
    if (const auto& winch = WinchManager::Instance()) {
        winch->OnWinchCreated.Add(this, &TrailerVagonSpawner::OnWinchCreated);
    }
}

void TrailerVagonSpawner::Destruct() {
    HideOverlays();
    if (const auto& winch = WinchManager::Instance()) {
        winch->OnWinchCreated.Remove(this, &TrailerVagonSpawner::OnWinchCreated);
    }
}

void TrailerVagonSpawner::OnTriggerEnter(Collider& /*own*/, Collider& other) {
    if (ActiveTruckOf(other)) {
        HideOverlays();
        DoComplete();
    }
}

void TrailerVagonSpawner::OnWinchCreated() {
    Log::Info("OnWinchCreated!");
    // The event comes for any winch, so the wagon itself still has to be checked.
    if (IsWagonWinched()) {
        HideOverlays();
        DoComplete();
    }
}

// The bundles' markers on the map

void LogsMapProvider::Describe(Engine::Type<LogsMapProvider>& type) {
    type.Field("mapLocatorMarkerTemplate", &LogsMapProvider::mapLocatorMarkerTemplate)
        .Field("enableAfterCompleteCheckpoint", &LogsMapProvider::enableAfterCompleteCheckpoint);
}

// With a checkpoint set, the markers wait for its completion event or for the check one frame
// later, whichever comes first.
void LogsMapProvider::OnFirstFrame() {
    if (!enableAfterCompleteCheckpoint) {
        Init();
        return;
    }
    enableAfterCompleteCheckpoint->OnCompleted.Add(this, &LogsMapProvider::Init);
    StartRoutine(BuildWhenRestoredAsPassed());
}

// A resumed run restores the checkpoint as passed without raising its completion again. The restore comes with the
// step order's first frame, which may follow this one.
Routine LogsMapProvider::BuildWhenRestoredAsPassed() {
    co_await NextFrame();
    // `isBuilt` keeps the markers from being made twice when the checkpoint is completed during
    // the frame waited for.
    if (!isBuilt && enableAfterCompleteCheckpoint && enableAfterCompleteCheckpoint->IsCompleted()) {
        Init();
    }
}

void LogsMapProvider::Init() {
    if (enableAfterCompleteCheckpoint) {
        enableAfterCompleteCheckpoint->OnCompleted.Remove(this, &LogsMapProvider::Init);
    }
    // Set before the early returns, so having no template or no map also counts as done.
    isBuilt = true;
    logsMarker.clear();
    logs.clear();
    for (ChallengeManualLogs* bundle : Scenes::FindComponents<ChallengeManualLogs>()) {
        logs.emplace_back(bundle);
    }
    if (!mapLocatorMarkerTemplate) {
        return;
    }
    // `logs` and `logsMarker` run in parallel: the marker at index i belongs to the bundle at
    // index i. Stopping at the first failure keeps the indices matched, though it may leave fewer
    // markers than bundles.
    for (const Ref<ChallengeManualLogs>& bundle : logs) {
        Object* marker = Ports::AddLogsMapMarker(*mapLocatorMarkerTemplate, *bundle);
        if (!marker) {
            return;  // No map.
        }
        logsMarker.emplace_back(marker);
        bundle->OnCorrectPositionChangedEvent().Add(this, &LogsMapProvider::OnEnterToLoadAreaHandler);
    }
}

// Finds the bundle's index and flips the marker there. The marker is flipped rather than set from
// the bundle's state, so each raise of the event has to stand for one real change.
void LogsMapProvider::OnEnterToLoadAreaHandler(ChallengeManualLogs& bundle) {
    for (size_t i = 0; i < logs.size() && i < logsMarker.size(); ++i) {
        if (logs[i].Get() == &bundle) {
            if (logsMarker[i]) {
                Ports::FlipLogsMapMarker(*logsMarker[i]);
            }
            return;
        }
    }
}

// Bundles and markers may go before this component does, so each reference is tested before its
// handler is removed or its marker released.
void LogsMapProvider::OnDestroy() {
    for (const Ref<ChallengeManualLogs>& bundle : logs) {
        if (bundle) {
            bundle->OnCorrectPositionChangedEvent().Remove(this, &LogsMapProvider::OnEnterToLoadAreaHandler);
        }
    }
    for (const Ref<Object>& marker : logsMarker) {
        if (marker) {
            Ports::ReleaseLogsMapMarker(*marker);
        }
    }
}

}  // namespace Korvane::Level::Locator
