// A scavenge pile: a place where loose bundles of one length lie ready to be picked up. It knows whether the player
// has found it, and how many of its bundles are still inside its sphere; the level's `LogScavengeManager` fills it.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/physics/listeners.h"
#include "levels/locators/base.h"
#include "trucks/logs/manual_logs.h"

namespace Korvane::Level::Locator {

class AttachedLogScavenge final : public Base, public Engine::TriggerListener {
public:
    using ManualLogs = Physics::Trucks::ManualLogs;
    using LogsType = Physics::Trucks::LogsType;

    /// How far around the pile the map clears when a truck finds it, in m.
    static constexpr float exploreRadius = 10.0f;
    /// Where thin bundles are laid, from the spawner, along the world's axes. A pile of wider bundles spaces its own.
    static constexpr std::array<Engine::Vec3, 4> defaultPresets = {
        Engine::Vec3(0, -1.5f, 0), Engine::Vec3(0, -1, 0.195f), Engine::Vec3(0, -1, -0.195f),
        Engine::Vec3(0, -0.6f, 0)};

    static void Describe(Engine::Type<AttachedLogScavenge>& type);

    /// The bundles that a full pile of that type holds: 4 short, 3 medium, 2 long; none for no type.
    static int GetLogsCount(LogsType logsType);
    /// The text id of a type's name; short for no type.
    static std::string_view GetLogsStringId(LogsType logsType);

    Locator::Type Type() const override { return Locator::Type::AttachedLogScavenge; }

    LogsType GetLogsType() const { return logsType; }
    /// A type on an empty pile lays out its bundles; on a full one it changes only the type.
    void SetLogsType(LogsType value);
    bool IsEmpty() const { return logsType == LogsType::NONE; }
    bool IsExplored() const { return isExplored; }
    /// The overlay shows while the pile is unexplored.
    void SetIsExplored(bool value);
    int LogsCount() const { return logsCount; }
    void SetLogsCount(int value) { logsCount = value; }
    /// Stores the type without laying out bundles, for a pile whose bundles the save brings back.
    void RestoreLogsType(LogsType value) {
        logsType = value;
        isFresh = true;
    }
    std::string_view LogsStringId() const { return GetLogsStringId(logsType); }
    Engine::Object* Spawner() const { return spawner.Get(); }

    /// With `spawn` the type lays out its bundles; without, it is only stored, for bundles that the save restores.
    void Init(LogsType type, bool explored, bool spawn);
    /// Found once the map is clear over it.
    void TryExplore();
    /// A watchpoint's view finds it, with an info toast.
    void ExploreFromWatchpoint();
    /// Counts the bundles still in its slots; none left empties it.
    void CheckScavengedLogs();

    void OnFirstFrame() override;
    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& own, Engine::Collider& other) override;

private:
    /// The bundle of the pile's type that the collider is the body of; null for anything else.
    ManualLogs* PileBundle(const Engine::Collider& collider) const;
    int SlotCount() const { return std::min(GetLogsCount(logsType), static_cast<int>(scavengedLogs.size())); }
    /// Uncovers the map around it and says what it found, through `announce`.
    template <class Announce>
    void Explore(Announce announce);
    void BecomeEmpty() { logsType = LogsType::NONE; }

    Engine::Ref<Engine::Object> spawner;
    Engine::Ref<Engine::Object> overlay;
    std::shared_ptr<Engine::AudioClip> spawnClip;
    std::shared_ptr<Engine::AudioClip> spawnFailedClip;
    std::array<Engine::Vec3, 4> presets = defaultPresets;
    float sphereColliderRadiusSqr = 0.0f;  ///< Of its sphere trigger, in m².
    bool isExplored = false;
    std::array<Engine::Ref<ManualLogs>, 4> scavengedLogs;  ///< Its bundles inside the sphere.
    LogsType logsType = LogsType::NONE;
    int logsCount = 0;
    bool isFresh = false;  ///< A type was set since the last check, so its bundles may not have come in yet.
};

}  // namespace Korvane::Level::Locator
