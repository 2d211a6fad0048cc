// The achievements' records of a scene, hooked to the progress store while the scene runs: in a level the
// achievements manager, in the main menu its companion, which only keeps the records and the stats.
#pragma once

#include "framework/singletons/singletons.h"
#include "progress/achievements.h"

namespace Korvane::Achievements {

using AchievementRecordList = std::vector<std::shared_ptr<AchievementData>>;

/// Subscribes the stats and then every record, in order, to the store's loads and saves; the store calls the loads
/// at once when it has loaded already. Nothing without services. The owner's handlers go again with `Unhook`.
void HookToProgress(const Engine::Referent& owner, const AchievementRecordList& records, AchievementsStats* stats);
void UnhookFromProgress(const Engine::Referent& owner);

/// The level's achievements. Each record is one kind; a completion reaches whoever listens to `OnAchievementCompleted`.
class AchievementsManager final : public AchievementKinds,
                                  public Vek::Singletons::SceneSingletonBehaviour<AchievementsManager> {
public:
    using Handler = Engine::Handler<AchievementData&>;

    static void Describe(Engine::Type<AchievementsManager>& type);

    const AchievementRecordList& Achievements() const { return achievements; }
    /// Null for a kind that the scene has no record of.
    AchievementData* Find(AchievementType kind) const;
    /// 0 for a kind without a record.
    float GetValue(AchievementType kind) const;

    /// Adds or removes the handler on every record.
    void AddOnAchievementCompleted(const Handler& handler);
    void RemoveOnAchievementCompleted(const Handler& handler);

    /// A challenge was finished, with every bonus goal or not. Only a full finish of a known challenge counts.
    void OnChallengeCompleted(std::string_view challengeName, bool allBonusObjectivesCompleted);

private:
    void OnInit() override;
    void OnRelease() override;
    void CompleteAchievement(AchievementType kind);

    AchievementRecordList achievements;
    std::shared_ptr<AchievementsStats> achievementsStats;
    std::map<AchievementType, std::shared_ptr<AchievementData>> achievementsDict;
};

/// The main menu's records, for the achievements screen and the cloud-conflict summary, and the reset of a level's
/// flags for a new game.
class MainMenuAchievementsManager final : public Vek::Singletons::SceneSingletonBehaviour<MainMenuAchievementsManager> {
public:
    static void Describe(Engine::Type<MainMenuAchievementsManager>& type);

    const AchievementRecordList& Achievements() const { return achievements; }
    /// Nothing for a level that has no flags.
    void ResetLevelStats(std::string_view levelName);

private:
    void OnInit() override;
    void OnRelease() override;
    /// The version that the player chose may lack records that the other one had: those start afresh.
    void OnConflictResolved();

    std::shared_ptr<AchievementsStats> achievementsStats;
    AchievementRecordList achievements;
};

/// The records that the running scene shows: the level's, or else the main menu's, or none.
const AchievementRecordList* SceneAchievements();

}  // namespace Korvane::Achievements
