// How often the player has asked for the current level, how often its scene really started, and how many level starts
// there have been in all. The counts live in the device store, so they survive restarts and never reach the cloud.
#pragma once

#include "framework/singletons/singletons.h"

namespace Korvane {

class EventStats final : public Vek::Singletons::Singleton<EventStats> {
public:
    /// One level's counts, as stored under its key.
    struct LevelsStats {
        static void Describe(Engine::Type<LevelsStats>& type);

        int loads = 0;
        int starts = 0;
    };

    static constexpr std::string_view saveKeyPrefix = "Event_";
    static constexpr std::string_view totalStartsSaveKey = "Event_TotalStarts";

    const std::string& LevelName() const { return levelName; }
    /// A level's name reads its counts (none stored reads as 0 and 0); any name, the empty one too, re-reads the
    /// total. An empty name keeps the last level's counts in memory.
    void SetLevelName(std::string value);
    /// With the name empty this is the prefix alone, and the counts are written there.
    std::string SaveKey() const { return std::string(saveKeyPrefix) + levelName; }
    static std::string_view TotalStartsSaveKey() { return totalStartsSaveKey; }

    int Loads() const { return stats.loads; }
    void SetLoads(int value);
    int Starts() const { return stats.starts; }
    void SetStarts(int value);
    int TotalStarts() const { return totalStarts; }
    void SetTotalStarts(int value);

private:
    void StoreStats() const;

    LevelsStats stats;
    int totalStarts = 0;
    std::string levelName;
};

}  // namespace Korvane
