/*
 * Answers the frontend's questions about the running level and takes its reports for analytics and
 * the tutorial. The level is looked up afresh at the time of a call, and its absence is a normal
 * case: the query comes back empty and the reset does nothing.
 */
#include "framework/services/services_manager.h"
#include "frontend/ports.h"
#include "levels/core/level_manager.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/ports.h"

namespace Korvane::Gui::FrontendPorts {

// The analytics events, the reminders and the debug panel are not part of the game yet: until they are,
// their reports have nobody to go to.

std::optional<RunningLevel> FindRunningLevel() {
    Level::LevelConfiguration* level = Level::CurrentLevel();
    if (!level) {
        return std::nullopt;
    }
    // The mode crosses by its number, so the two enumerations must keep equal values for equal
    // modes; reordering one alone would change the meaning without a compile error.
    return RunningLevel{.mode = static_cast<LevelMode>(level->Mode()),
                        .captionId = level->CaptionID(),
                        .sceneName = level->SceneName(),
                        .isAllMainObjectivesCompleted = level->MainObjectives().IsAllCompleted()};
}

void ResetRunningLevelSaves() {
    if (Level::LevelConfiguration* level = Level::CurrentLevel()) {
        level->ResetSaves();
    }
}

void ProcessExitLevelEvents(LevelExitReason) {}

void ProcessCompleteLevelEvents(LevelCompleteOffer) {}

void ProcessLoadLevelEvents() {}

void ProcessLoadLevelEvents(std::string_view) {}

void SetSettingProperty() {}

void SendLevelUpEvent(int) {}

void SendLoginEvent() {
    // The services must be up by now, since the manager is used without a test.
    Vek::Services::ServicesManager::Instance()->Analytics().LogEvent("af_complete_login");
}

void ReportTutorialAbandoned() {
    if (const auto& tutorial = Tutorial::TutorialManager::Instance()) {
        // The tutorial's own skip event goes out before the completion report, whose `false` marks
        // it as not completed. Without a tutorial manager neither is sent.
        tutorial->SendAnaliticsSkipTutorial();
        Tutorial::Ports::SendTutorialCompletion(false);
    }
}

void ScheduleReturnReminders() {}

void SetDebugParameter(DebugParameter, float) {}

}  // namespace Korvane::Gui::FrontendPorts
