/*
 * Hands the component types of the front end to the engine's registry in one call, in groups that
 * follow the screens: general menus, map, single player, level end, challenges, achievements.
 */
#include "frontend/register.h"

#include "engine/scene/registry.h"
#include "frontend/achievements/achievements_menu_handler.h"
#include "frontend/achievements/cloud_conflict_menu_handler.h"
#include "frontend/achievements/rate_me_menu_handler.h"
#include "frontend/challenges/challenge_menu_handler.h"
#include "frontend/level_end/challenge_end_menus.h"
#include "frontend/level_end/single_player_complete_menu_handler.h"
#include "frontend/main_menu/main_menu_handler.h"
#include "frontend/main_menu/privacy_policy_menu_handler.h"
#include "frontend/main_menu/start_screens.h"
#include "frontend/map/map_manager.h"
#include "frontend/map/map_markers.h"
#include "frontend/map/map_menu_handler.h"
#include "frontend/map/navigation.h"
#include "frontend/menus/debug_sliders.h"
#include "frontend/menus/game_menu_handler.h"
#include "frontend/menus/settings_menu_handler.h"
#include "frontend/single_player/mode_choose_menu_handler.h"
#include "frontend/single_player/single_player_menu_handler.h"

namespace Korvane::Gui {

// A new component class of the front end has to be added to one of these lists by hand, since
// nothing here discovers types by itself. The types are passed purely as template arguments, so a
// class that was renamed or removed stops the build instead of failing at run time.
void RegisterFrontendTypes() {
    Engine::RegisterTypes<GameMenuHandler, SettingsMenuHandler, MainMenuHandler, PrivacyPolicyMenuHandler,
                          LoadingScreenHandler, PadLockBlocker, DebugSettings, DebugSlider>();
    Engine::RegisterTypes<MapManager, UncloakMap, MapLocatorMarker, GarageMapLocatorMarker, MapTruck, MapTruckCard,
                          MapMenuHandler>();
    Engine::RegisterTypes<LumberMillMapLocatorMarker, LogScavengeMapLocatorMarker, LogsMapLocatorMarker, MapTrailer,
                          MapBlockpost, WorldNavigation, MapNavigationMarker, MapDistanceMenu, MapTrailerCard,
                          ObjectiveCard, MapMessage, RescueUralMapLocatorMarker, MapArrow>();
    // Cards and slots stand beside their screens because they are components in their own right:
    // LevelCard, for one, has its own Describe with its own fields, and the level screen copies it
    // from a template while the game runs.
    Engine::RegisterTypes<SinglePlayerMenuHandler, SinglePlayerBonusObjectiveCard, LevelCard, LevelChooseMenuHandler,
                          TruckSlot, TruckCard, TruckChooseMenuHandler, TruckHandpickItem, ModeChooseMenuHandler,
                          ModeIcon, ModeIcons, ModeSettings>();
    Engine::RegisterTypes<SinglePlayerCompleteMenuHandler, ChallengeCompleteMenuHandler, ChallengeFailMenuHandler>();
    Engine::RegisterTypes<ChallengeMenuHandler, ChallengeCard, ChallengeBonusObjectiveCard,
                          ChallengeWelcomeMenuHandler>();
    Engine::RegisterTypes<AchievementsMenuHandler, AchievementCard, CloudConflictMenuHandler, RateMeMenuHandler>();
}

}  // namespace Korvane::Gui
