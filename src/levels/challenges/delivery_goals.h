// More goals of a challenge's steps: a checkpoint to drive through, a place to bring a short-log load to, a place to
// bring the rescue wagon to and the wagon's spawner. And the map's markers of the challenge's log bundles.
#pragma once

#include "engine/physics/listeners.h"
#include "levels/challenges/event_locator.h"
#include "levels/ports.h"
#include "trucks/logs/challenge_manual_logs.h"

namespace Korvane::Level::Locator {

/// The driven truck passes through.
class Checkpoint final : public EventLocator, public Engine::TriggerListener {
public:
    static void Describe(Engine::Type<Checkpoint>& type);

    void OnWake() override;
    void Init() override { ShowOverlays(); }
    void Destruct() override { HideOverlays(); }
    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;

protected:
    bool showOverlayOnStart = false;
};

/// The driven truck arrives carrying a load of short logs.
class DeliverLogs final : public EventLocator, public Engine::TriggerListener {
public:
    static void Describe(Engine::Type<DeliverLogs>& type);

    void OnWake() override;
    void Init() override { ShowOverlays(); }
    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;

private:
    bool showOverlayOnStart = false;
};

/// The driven truck arrives with the rescue wagon hooked, or held by the winch.
class Rescue final : public EventLocator, public Engine::TriggerListener {
public:
    static constexpr std::string_view TRAILER_ADDON_NAME = "trailer_vagon";

    static void Describe(Engine::Type<Rescue>& type);

    void OnWake() override;
    void Init() override { ShowOverlays(); }
    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;

private:
    bool showOverlayOnStart = false;
};

/// Puts the rescue wagon at one of its places on a new run, and completes when the driven truck reaches it or the
/// winch takes hold of it.
class TrailerVagonSpawner final : public EventLocator, public Engine::TriggerListener {
public:
    static constexpr std::string_view TRAILER_VAGON_ADDON_NAME = "trailer_vagon";

    struct SpawnTransform {
        static void Describe(Engine::Type<SpawnTransform>& type);

        Engine::Vec2 position{0.0f};   ///< World X and Z.
        Engine::Vec2 direction{0.0f};  ///< The wagon's heading, X and Z.
    };

    static void Describe(Engine::Type<TrailerVagonSpawner>& type);

    void OnFirstFrame() override;
    void Init() override;
    void Destruct() override;
    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;

private:
    void OnWinchCreated();
    Engine::Vec3 GroundPoint(const SpawnTransform& place) const;

    bool showOverlayOnStart = false;
    std::vector<SpawnTransform> spawnTransforms;
};

/// A map marker on every challenge bundle, shown while the bundle is out of load position; optionally only once a
/// checkpoint has been passed.
class LogsMapProvider final : public Engine::Component {
public:
    using ChallengeManualLogs = Physics::Trucks::ChallengeManualLogs;

    static void Describe(Engine::Type<LogsMapProvider>& type);

    void Init();
    void OnFirstFrame() override;
    void OnDestroy() override;
    std::size_t MarkersCount() const { return logsMarker.size(); }

private:
    void OnEnterToLoadAreaHandler(ChallengeManualLogs& bundle);
    Engine::Routine BuildWhenRestoredAsPassed();

    Engine::Ref<Engine::Object> mapLocatorMarkerTemplate;
    Engine::Ref<Checkpoint> enableAfterCompleteCheckpoint;
    std::vector<Engine::Ref<ChallengeManualLogs>> logs;
    std::vector<Engine::Ref<Engine::Object>> logsMarker;
    bool isBuilt = false;
};

}  // namespace Korvane::Level::Locator
