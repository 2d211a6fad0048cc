// The analytics of a level's life: its start request, its scene's start, a progress report every minute of game time,
// the answer to its completion, its exit and the achievements unlocked in between; and the user properties.
//
// Between a level's load request and its exit the prepared events of that one level are kept, with its start time and
// its progress routine; outside that span there are none, and the calls that would send them send nothing.
#pragma once

#include "progress/analytics/analytics_events.h"

namespace Korvane::Achievements {
class AchievementData;
}

namespace Korvane::Analytics::AnalyticsTools {

/// Seconds of game time between two progress reports.
constexpr float progressionPeriod = 60.0f;

/// A level is about to be loaded, or loaded again.
void ProcessLoadLevelEvents(Level::LevelConfiguration& configuration);
/// The level's scene has started.
void ProcessStartLevelEvents();
/// The player answered the level's complete screen.
void ProcessCompleteLevelEvents(LevelCompleteEvent::OfferResult offerResult);
/// The level is being left.
void ProcessExitLevelEvents(LevelExitEvent::Reason reason);

/// Restarts the progress reports, when a level's are prepared.
void StartLevelProgressionEventProcessing();
void StopLevelProgressionEventProcessing();
bool IsLevelPrepared();

/// The graphics preset and the stored settings, or their defaults when none are stored.
void SetSettingProperty();
void SetProgressionPointsProperty();

void OnAchievementCompleted(Achievements::AchievementData& achievement);

/// Once, after the first scene has loaded.
void Init();

}  // namespace Korvane::Analytics::AnalyticsTools
