// The level's keeper of loose log bundles: the bundles lying in the world, wherever they came from (a kiosk, a
// scavenge pile, a truck that lost its load, the save). It holds the bundle templates by logs type, keeps at most
// `maxSpawnedLogs` of them, lets the far ones rest, counts which trucks and trailers bundles lie on, and saves and
// restores them all with the level.
#pragma once

#include "framework/services/save/dirty.h"
#include "framework/services/save/save_keys.h"
#include "framework/singletons/singletons.h"
#include "framework/tools/values/low_digits.h"
#include "trucks/logs/manual_logs.h"

namespace Korvane::Level {

class ManualLogsManager final : public Vek::Singletons::SceneSingletonBehaviour<ManualLogsManager> {
public:
    using ManualLogs = Physics::Trucks::ManualLogs;
    using LogsType = Physics::Trucks::LogsType;

    static constexpr std::string_view saveKeyPrefix = "manual_logs_";
    static constexpr int maxSpawnedLogs = 100;
    /// Bundles farther than this from the driven truck rest as kinematic bodies, in m.
    static constexpr float freezeDistance = 60.0f;

    /// The stored record of every loose bundle of a level.
    class ManualLogsStateWrapper final : public Vek::Services::IDirty {
    public:
        struct ManualLogState {
            static void Describe(Engine::Type<ManualLogState>& type);

            LogsType logsType = LogsType::SHORT;
            Korvane::Tools::Vector3LowDigits position;  ///< In the world.
            Korvane::Tools::Vector3LowDigits rotation;  ///< Euler degrees, in the world.
            bool isHeap = false;
            bool isScattered = false;
        };

        static void Describe(Engine::Type<ManualLogsStateWrapper>& type);

        bool IsDirty() const override { return isDirty; }
        void ResetDirty() override { isDirty = false; }

        std::vector<ManualLogState> manualLogs;

    private:
        bool isDirty = true;
    };

    static void Describe(Engine::Type<ManualLogsManager>& type);

    std::string SaveKey() const;
    /// By logs type: short, medium, long.
    const std::vector<Engine::Ref<ManualLogs>>& LogTemplates() const { return logTemplates; }
    /// The template of that type; null for a type that has none.
    const ManualLogs* LogTemplate(LogsType logsType) const;
    /// Oldest first.
    const std::vector<Engine::Ref<ManualLogs>>& Logs() const { return logs; }

    /// Takes the bundle in, under the manager; past `maxSpawnedLogs` the oldest one goes.
    void Add(ManualLogs& bundle);
    void Remove(ManualLogs& bundle);
    void AddLoadableCollision(const Engine::Object& loadable);
    /// An object that has no count is left alone.
    void RemoveLoadableCollision(const Engine::Object& loadable);
    void ResetLoadableCollision(const Engine::Object& loadable);
    /// A bundle lies on it.
    bool HasLoadCollision(const Engine::Object& loadable) const;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void OnInit() override {}
    void OnRelease() override;
    void OnAfterLoad(Vek::Services::ISaveKeys& save);
    void OnBeforeSave(Vek::Services::ISaveKeys& save);

    std::vector<Engine::Ref<ManualLogs>> logTemplates;
    std::vector<Engine::Ref<ManualLogs>> logs;
    struct LoadCollision {
        Engine::Ref<const Engine::Object> loadable;  ///< A truck's or a free trailer's object.
        int count = 0;                               ///< Bundles touching it.
    };
    LoadCollision* FindLoadCollision(const Engine::Object& loadable);

    std::vector<LoadCollision> loadCollisions;
    bool loaded = false;
};

}  // namespace Korvane::Level
