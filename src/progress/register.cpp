/*
 * Registers the achievement types with the engine and queues two calls for after the first scene:
 * one sends the settings as analytics properties, the other creates the reminders' manager.
 */
#include "progress/register.h"

#include "engine/scene/loop.h"
#include "engine/scene/registry.h"
#include "progress/achievements.h"
#include "progress/achievements_manager.h"
#include "progress/analytics/analytics_tools.h"
#include "progress/reminders/local_notifications_manager.h"

namespace Korvane::Achievements {

void RegisterProgressTypes() {
    Engine::RegisterTypes<AchievementData, AchievementsStats, AchievementsManager, MainMenuAchievementsManager>();
    Engine::Loop::AfterFirstScene().Add(&Analytics::AnalyticsTools::Init);
    Engine::Loop::AfterFirstScene().Add(&LocalNotificationsManager::InstantiateSingleton);
}

}  // namespace Korvane::Achievements
