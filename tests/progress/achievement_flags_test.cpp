// A level that has no flags of its own: what needs them does nothing, the rest still counts.
#include "levels/core/level_manager.h"
#include "play/player/player.h"
#include "progress/achievements_manager.h"
#include "trucks/ports.h"

namespace Korvane::Achievements {
namespace {

using Kind = AchievementType;

// Plays a level whose scene name has no achievement flags and checks which routines an automatic
// load still starts there. The fixture adds a configuration and a scene that extends the proving
// ground, and both must be added before the launch that reads them. The test first asserts that
// the flags pointer is null in a single-player level, so the results after it come from the
// missing flags and not from the level's mode.
class WithoutFlags : public Testing::Player {
protected:
    /// The proving ground's land as a single-player level whose scene name has no flags.
    void PlayUnlisted() {
        Engine::Content::AddFile("fixtures/unlisted.json",
                                 R"({"type": "SinglePlayerConfiguration", "sceneName": "level_unlisted",
            "captionID": "level_game_proving",
            "trucks": {"configuration": {"saveKey": "unlisted_trucks", "trucks": [
                {"name": "uaz469", "fuel": 100, "active": true, "replaceY": true, "position": {"x": -66, "y": 0, "z": -62}}]}},
            "trailers": {"configuration": {"saveKey": "unlisted_trailers"}},
            "mainObjectives": {"saveKey": "unlisted_main", "descriptionID": "level_game_proving_goal", "configurations": [
                {"subObjectives": [{"completeValue": 1}]}]}})");
        Engine::Content::AddFile("scenes/unlisted.json", R"({"extends": "scenes/game_proving",
            "override": {"Level": {"LevelManager": {"configuration": "fixtures/unlisted"}}}})");
        Launch("unlisted");
        RunFrames(2);
    }

    static AchievementsManager& Manager() { return *AchievementsManager::Instance(); }
};

TEST_F(WithoutFlags, AnAutomaticLoadKeepsNoCarefulRoutineButStillWatchesTheAccelerator) {
    PlayUnlisted();
    ASSERT_EQ(Manager().LevelAchievementStats(), nullptr);
    ASSERT_EQ(Level::CurrentLevel()->Mode(), Level::LevelMode::SinglePlayer);

    Physics::Trucks::Ports::TrackLoadAchievements();
    EXPECT_FALSE(Manager().IsAchievementTrackingInProgress(Kind::DRIVE_CAREFULLY));
    EXPECT_TRUE(Manager().IsAchievementTrackingInProgress(Kind::UNSTOPPABLE));
    RunFrames(3);
    EXPECT_FALSE(Manager().IsAchievementTrackingInProgress(Kind::DRIVE_CAREFULLY));
    // The event is raised by hand once the frames have run, so this path meets the null flags
    // pointer too, and the record must still stay unearned.
    Manager().OnDriveCareFullyAchievement();
    EXPECT_FALSE(Manager().Find(Kind::DRIVE_CAREFULLY)->IsCompleted());
}

}  // namespace
}  // namespace Korvane::Achievements
