// Fills the level's scavenge piles: a new game spreads bundles over a few of them, and every few seconds an empty pile
// is refilled while fewer than the cap hold bundles. It saves each pile's type and whether it was found; the bundles
// themselves are saved as loose bundles.
#pragma once

#include "framework/services/save/save_keys.h"
#include "framework/singletons/singletons.h"
#include "framework/tools/values/serializable_array.h"
#include "levels/locators/attached_log_scavenge.h"

namespace Korvane::Level {

class LogScavengeManager final : public Vek::Singletons::SceneSingletonBehaviour<LogScavengeManager> {
public:
    using LogsType = Physics::Trucks::LogsType;
    using AttachedLogScavenge = Locator::AttachedLogScavenge;

    /// Seconds of game time between refills.
    static constexpr float refillInterval = 4.0f;

    /// One pile's stored state.
    struct SaveData {
        static void Describe(Engine::Type<SaveData>& type);

        LogsType GetLogsType() const { return t; }
        bool Explored() const { return e != 0; }

        Physics::Trucks::LogsType t = Physics::Trucks::LogsType::NONE;
        std::uint8_t e = 0;
    };

    static void Describe(Engine::Type<LogScavengeManager>& type);

    static int GetLogsCount(LogsType logsType) { return AttachedLogScavenge::GetLogsCount(logsType); }
    static std::string_view GetLogsStringId(LogsType logsType) {
        return AttachedLogScavenge::GetLogsStringId(logsType);
    }

    std::string SaveKey() const;
    /// The live piles, in saved order.
    std::vector<AttachedLogScavenge*> Scavenges() const;
    /// The most piles that hold bundles at once in this level.
    int MaxFullScavenges() const;

    /// One round of the refill.
    void UpdateScavenge();

    void OnFirstFrame() override;

private:
    void OnInit() override {}
    void OnRelease() override;
    void OnAfterLoad(Vek::Services::ISaveKeys& save);
    void OnBeforeSave(Vek::Services::ISaveKeys& save);
    void DistributeNewGame();
    Engine::Routine UpdateScavengeRoutine();

    std::vector<Engine::Ref<AttachedLogScavenge>> scavenges;
    int maxFullScavenges = 3;
    int maxFullScavengesHard = 2;
    std::shared_ptr<Engine::AudioClip> successAudioClip;
    Korvane::Tools::SerializableArray<SaveData> logs;
    bool loaded = false;
};

}  // namespace Korvane::Level
