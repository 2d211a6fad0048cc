#include "progress/register.h"

#include "engine/scene/registry.h"
#include "progress/achievements.h"
#include "progress/achievements_manager.h"

namespace Korvane::Achievements {

void RegisterProgressTypes() {
    Engine::RegisterTypes<AchievementData, AchievementsStats, AchievementsManager, MainMenuAchievementsManager>();
}

}  // namespace Korvane::Achievements
