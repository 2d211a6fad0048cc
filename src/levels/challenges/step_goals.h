// The goals that a challenge step asks of the trucks: arrive with given add-ons, gather a group of trucks, load logs,
// park, bring bundles into load position, hook a trailer and unhook it at a place. Those that watch a place have a
// trigger on their object.
#pragma once

#include <map>
#include <set>

#include "engine/physics/listeners.h"
#include "levels/challenges/event_locator.h"
#include "trucks/logs/challenge_manual_logs.h"
#include "trucks/logs/load_area.h"
#include "trucks/trailers/truck_trailer.h"

namespace Korvane::Level::Locator {

/// The driven truck of model `truckId` arrives carrying every add-on of `addonsIds`.
class DestinationTruck final : public EventLocator, public Engine::TriggerListener {
public:
    static void Describe(Engine::Type<DestinationTruck>& type);

    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;

private:
    std::string truckId;
    std::vector<std::string> addonsIds;
};

/// Each of a set of trucks has arrived once, each with its add-ons.
class DestinationTrucksGroup final : public EventLocator, public Engine::TriggerListener {
public:
    struct TruckGroupItem {
        static void Describe(Engine::Type<TruckGroupItem>& type);

        const std::string& TruckId() const { return truckId; }
        const std::vector<std::string>& AddonsIds() const { return addonsIds; }

        std::string truckId;
        std::vector<std::string> addonsIds;
    };

    static void Describe(Engine::Type<DestinationTrucksGroup>& type);

    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;
    bool IsReached(int itemIndex) const { return reachedItems.contains(itemIndex); }

private:
    /// Only the first item that names the truck's model is tried.
    void Reach(const Physics::Trucks::Truck& truck);

    bool checkWinch = false;
    bool checkNotActiveTruck = false;
    std::vector<TruckGroupItem> items;
    std::set<int> reachedItems;  ///< Indices into `items`; never taken out again.
};

/// Logs are loaded from bundles onto the truck that was driven when the goal became active.
class PackLogs final : public EventLocator {
public:
    static void Describe(Engine::Type<PackLogs>& type);

    void Init() override;
    void Destruct() override;

private:
    void OnLogsLoaded() { DoComplete(); }

    Engine::Ref<Physics::Trucks::Truck> truck;
    std::vector<Engine::Ref<Physics::Trucks::LoadArea>> loadArea;
};

/// The driven truck drives into the place.
class Parking final : public EventLocator, public Engine::TriggerListener {
public:
    static void Describe(Engine::Type<Parking>& type);

    void OnWake() override;
    void Init() override { ShowOverlays(); }
    void Destruct() override { HideOverlays(); }
    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;

private:
    bool showOverlayOnStart = false;
};

/// Every bundle of `logIndex` has come into load position at least once.
class PickupLog final : public EventLocator {
public:
    using ChallengeManualLogs = Physics::Trucks::ChallengeManualLogs;

    static void Describe(Engine::Type<PickupLog>& type);

    void OnWake() override;
    void OnFirstFrame() override;
    void Init() override;
    void OnDestroy() override;
    bool IsActiveOverlay() const { return !overlays.empty() && overlays.front() && overlays.front()->IsActiveSelf(); }
    std::size_t AwaitedCount() const { return logs.size(); }

private:
    void OnCorrectPositionChanged(ChallengeManualLogs& bundle);
    Engine::Routine CompleteWhenAllReported();

    bool showOverlayOnStart = false;
    std::vector<int> logIndex;
    std::vector<Engine::Ref<ChallengeManualLogs>> logs;
    bool allReported = false;  ///< The last awaited bundle has reported.
};

/// The driven truck hooks the named trailer, or the winch takes hold of it.
class TrailerAttach final : public EventLocator {
public:
    static void Describe(Engine::Type<TrailerAttach>& type);

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Init() override { ShowOverlays(); }
    void Destruct() override { HideOverlays(); }

private:
    void OnActiveTruckChanged();
    void OnAttached(Physics::Trucks::TruckTrailer* trailer);
    void OnWinchCreated();

    bool showOverlayOnStart = false;
    std::string trailerNameId;
    Engine::Ref<Physics::Trucks::Truck> truck;
};

/// The driven truck unhooks the named trailer while it stands in the place.
class TrailerDetach final : public EventLocator, public Engine::TriggerListener {
public:
    static void Describe(Engine::Type<TrailerDetach>& type);

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Init() override { ShowOverlays(); }
    void Destruct() override { HideOverlays(); }
    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& own, Engine::Collider& other) override;

private:
    void OnActiveTruckChanged();
    void OnDetached(Physics::Trucks::TruckTrailer* trailer);

    bool showOverlayOnStart = false;
    std::string trailerNameId;
    /// With a count for each, since a truck enters and leaves with each of its colliders.
    std::map<const Physics::Trucks::Truck*, int> trucks;
    Engine::Ref<Physics::Trucks::Truck> currentTruck;
};

}  // namespace Korvane::Level::Locator
