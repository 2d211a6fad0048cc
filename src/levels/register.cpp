#include "levels/register.h"

#include "engine/scene/loop.h"
#include "engine/scene/registry.h"
#include "levels/core/game_logic.h"
#include "levels/core/level_manager.h"
#include "levels/core/levels_manager.h"
#include "levels/locators/garage.h"

namespace Korvane::Level {

void RegisterLevelTypes() {
    using Engine::RegisterTypes;
    RegisterTypes<LevelConfiguration, SinglePlayerConfiguration, ChallengeConfiguration, TutorialConfiguration>();
    RegisterTypes<LevelManager, LevelsManager, Game::GameLogic, Game::DriveLogic, Locator::Garage>();
    Engine::Loop::AfterFirstScene().Add(&SinglePlayerState::Init);
}

}  // namespace Korvane::Level
