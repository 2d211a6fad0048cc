// What the front end asks of the rest of the game. Defined in src/app/ports/frontend.cpp.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Korvane::Gui::FrontendPorts {

enum class LevelMode { SinglePlayer = 0, Challenge = 1, Tutorial = 2 };

/// What the pause menu reads of the level that is being played.
struct RunningLevel {
    LevelMode mode = LevelMode::SinglePlayer;
    std::string captionId;  ///< Text id of the level's name.
    std::string sceneName;
    bool isAllMainObjectivesCompleted = false;
};

/// None outside a level scene.
std::optional<RunningLevel> FindRunningLevel();
/// Saves the progress with the running level set back to its start, and empties its own file.
void ResetRunningLevelSaves();

/// Why a level was left, for the analytics of its end.
enum class LevelExitReason { Complete = 0, Fail = 1, Drop = 2, Restart = 3 };
void ProcessExitLevelEvents(LevelExitReason reason);
/// What the player chose on a level's complete screen.
enum class LevelCompleteOffer { Continue = 0, NextMission = 1, Restart = 2, Exit = 3 };
void ProcessCompleteLevelEvents(LevelCompleteOffer offer);
/// The analytics of the running level, which begins anew.
void ProcessLoadLevelEvents();
/// The same for a level that the front end is about to load.
void ProcessLoadLevelEvents(std::string_view sceneName);
/// Sets the settings' user properties from the stored settings record.
void SetSettingProperty();
/// A first finish of a map raised the player's log points to `logPoints`.
void SendLevelUpEvent(int logPoints);
/// The player signed in: the login event.
void SendLoginEvent();
/// Reports a tutorial that is left before its end: the skipped step, then an unsuccessful completion. Does nothing
/// outside the tutorial.
void ReportTutorialAbandoned();
/// Schedules the reminders that call the player back.
void ScheduleReturnReminders();

/// The developer's tuning values that the debug panel keeps; each is 1 until set.
enum class DebugParameter { SteerSoftness, SteerMult, CameraSpeed };
void SetDebugParameter(DebugParameter parameter, float value);

}  // namespace Korvane::Gui::FrontendPorts
