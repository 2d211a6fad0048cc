#include "progress/register.h"

#include "engine/scene/registry.h"
#include "progress/achievements.h"

namespace Korvane::Achievements {

void RegisterProgressTypes() {
    Engine::RegisterTypes<AchievementData, AchievementsStats>();
}

}  // namespace Korvane::Achievements
