#include "framework/services/services_manager.h"
#include "frontend/ports.h"

namespace Korvane::Gui::FrontendPorts {

// The levels, the tutorial, the analytics events, the reminders and the debug panel are not part of the game yet: until
// they are, no scene is a level, and their reports have nobody to go to.

std::optional<RunningLevel> FindRunningLevel() {
    return std::nullopt;
}

void ResetRunningLevelSaves() {}

void ProcessExitLevelEvents(LevelExitReason) {}

void ProcessLoadLevelEvents() {}

void SetSettingProperty() {}

void SendLoginEvent() {
    Vek::Services::ServicesManager::Instance()->Analytics().LogEvent("af_complete_login");
}

void ReportTutorialAbandoned() {}

void ScheduleReturnReminders() {}

void SetDebugParameter(DebugParameter, float) {}

}  // namespace Korvane::Gui::FrontendPorts
