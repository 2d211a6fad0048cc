#include "debug/debug_parameters.h"
#include "framework/services/services_manager.h"
#include "frontend/ports.h"
#include "levels/core/level_manager.h"
#include "levels/core/levels_manager.h"
#include "progress/analytics/analytics_tools.h"
#include "progress/reminders/local_notifications_manager.h"

namespace Korvane::Gui::FrontendPorts {

namespace AnalyticsTools = Analytics::AnalyticsTools;

std::optional<RunningLevel> FindRunningLevel() {
    Level::LevelConfiguration* level = Level::CurrentLevel();
    if (!level) {
        return std::nullopt;
    }
    return RunningLevel{.mode = static_cast<LevelMode>(level->Mode()),
                        .captionId = level->CaptionID(),
                        .sceneName = level->SceneName(),
                        .isAllMainObjectivesCompleted = level->MainObjectives().IsAllCompleted()};
}

namespace {

/// The single-player level or challenge of that scene in the table of the open scene, or else the running level.
Level::LevelConfiguration* FindLevel(std::string_view sceneName) {
    if (const auto& levels = Level::LevelsManager::Instance()) {
        if (Level::LevelConfiguration* level = levels->Level(sceneName)) {
            return level;
        }
        if (Level::LevelConfiguration* challenge = levels->Challenge(sceneName)) {
            return challenge;
        }
    }
    Level::LevelConfiguration* running = Level::CurrentLevel();
    return running && running->SceneName() == sceneName ? running : nullptr;
}

}  // namespace

void ResetRunningLevelSaves() {
    if (Level::LevelConfiguration* level = Level::CurrentLevel()) {
        level->ResetSaves();
    }
}

void ProcessExitLevelEvents(LevelExitReason reason) {
    AnalyticsTools::ProcessExitLevelEvents(static_cast<Analytics::LevelExitEvent::Reason>(reason));
}

void ProcessCompleteLevelEvents(LevelCompleteOffer offer) {
    AnalyticsTools::ProcessCompleteLevelEvents(static_cast<Analytics::LevelCompleteEvent::OfferResult>(offer));
}

void ProcessLoadLevelEvents() {
    if (Level::LevelConfiguration* level = Level::CurrentLevel()) {
        AnalyticsTools::ProcessLoadLevelEvents(*level);
    }
}

void ProcessLoadLevelEvents(std::string_view sceneName) {
    if (Level::LevelConfiguration* level = FindLevel(sceneName)) {
        AnalyticsTools::ProcessLoadLevelEvents(*level);
    } else {
        Engine::Log::Warning("No level \"{}\" to report the start of", sceneName);
    }
}

void SetSettingProperty() {
    AnalyticsTools::SetSettingProperty();
}

void SendLevelUpEvent(int logPoints) {
    Analytics::LevelUpEvent(logPoints).LogEvent();
}

void SendLoginEvent() {
    Analytics::AppsFlyer::Login().LogEvent();
}

void ReportTutorialAbandoned() {
    if (Level::IsCurrentLevelMode(Level::LevelMode::Tutorial)) {
        Analytics::TutorialEvent skipped;
        skipped.SetSkippedStep();
        skipped.LogEvent();
        Analytics::AppsFlyer::TutorialCompletion(false).LogEvent();
    }
}

void ScheduleReturnReminders() {
    LocalNotificationsManager::ScheduleNotifications();
}

void SetDebugParameter(DebugParameter parameter, float value) {
    switch (parameter) {
        case DebugParameter::SteerSoftness:
            DebugParameters::steerSoftness = value;
            break;
        case DebugParameter::SteerMult:
            DebugParameters::steerMult = value;
            break;
        case DebugParameter::CameraSpeed:
            DebugParameters::cameraSpeed = value;
            break;
    }
}

}  // namespace Korvane::Gui::FrontendPorts
