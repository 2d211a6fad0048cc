/*
 * Hands the level code's types to the engine's registry and hooks one start-up function to the
 * engine loop. The work is a straight run of RegisterTypes calls that take the types as template
 * arguments, so no object of them is made here. The includes supply the declarations that the
 * lists name. A new level type has to be added to one of the lists to be registered by this
 * function.
 */
#include "levels/register.h"

#include "engine/scene/loop.h"
#include "engine/scene/registry.h"
#include "levels/bonus/achievement_spots.h"
#include "levels/bonus/clock_goals.h"
#include "levels/bonus/driving_rules.h"
#include "levels/bonus/exploration.h"
#include "levels/bonus/vehicle_goals.h"
#include "levels/breakables/breakable_object.h"
#include "levels/challenges/delivery_goals.h"
#include "levels/challenges/destination_order.h"
#include "levels/challenges/fail_watch.h"
#include "levels/challenges/hint_steps.h"
#include "levels/challenges/map_hints.h"
#include "levels/challenges/step_goals.h"
#include "levels/core/game_logic.h"
#include "levels/core/level_manager.h"
#include "levels/core/level_rules.h"
#include "levels/core/levels_manager.h"
#include "levels/locators/active_truck_distance_tracker.h"
#include "levels/locators/attached_log_kiosk.h"
#include "levels/locators/attached_log_scavenge.h"
#include "levels/locators/blockpost.h"
#include "levels/locators/fuel_station.h"
#include "levels/locators/garage.h"
#include "levels/locators/log_scavenge_manager.h"
#include "levels/locators/log_station.h"
#include "levels/locators/lumber_mill.h"
#include "levels/locators/manual_logs_manager.h"
#include "levels/locators/night_lamp.h"
#include "levels/locators/random_truck.h"
#include "levels/locators/route_way.h"

namespace Korvane::Level {

void RegisterLevelTypes() {
    using Engine::RegisterTypes;
    RegisterTypes<LevelConfiguration, SinglePlayerConfiguration, ChallengeConfiguration, TutorialConfiguration>();
    RegisterTypes<LevelManager, LevelsManager, Game::GameLogic, Game::DriveLogic>();
    RegisterTypes<Locator::Garage, Locator::FuelStation, Locator::LogStation, Locator::LumberMill,
                  Locator::ActiveTruckDistanceTracker, Locator::RandomTruck, Locator::LockedTruck>();
    // The last four names carry no Locator:: because they are found from Korvane::Level itself,
    // although their headers lie in the locators folder.
    RegisterTypes<Locator::AttachedLogKiosk, Locator::AttachedLogScavenge, LogScavengeManager, ManualLogsManager,
                  Blockpost, NightLamp>();
    RegisterTypes<Locator::RouteWay, Locator::RouteWayGate>();
    RegisterTypes<TrailerCountLimit, TrailerWinchBlocker, Locator::NoChangeTruck>();
    RegisterTypes<BreakableObject, FenceBreakHandler, MushroomBreakHandler, PumpkinBreakHandler>();
    RegisterTypes<Locator::Meadow, Locator::VolcanoPeek, Locator::Shoreline>();
    using namespace Locator::BonusObjective;
    // The using-directive takes effect from here to the end of the function, so unqualified names
    // may now come from BonusObjective as well as from Korvane::Level. A name declared in both
    // would be ambiguous and would need its qualifier.
    RegisterTypes<Acceleration, DontDamage, DontDriveBridge, Lane, NoDifflock, NoRear, NoWinch, Fences, FinishAtNight,
                  Timer, NightSwitch, ExtraPoints>();
    RegisterTypes<Watchpoint, WatchpointWithoutObjective, Flowers, Birds, Pumpkin>();
    RegisterTypes<DeliverUaz, DoubleUaz, TrailerVagon, RescueUral>();
    RegisterTypes<Locator::DestinationOrder, Locator::Fail, Locator::DestinationTruck, Locator::DestinationTrucksGroup,
                  Locator::PackLogs, Locator::Parking, Locator::PickupLog, Locator::TrailerAttach,
                  Locator::TrailerDetach>();
    RegisterTypes<Locator::Checkpoint, Locator::DeliverLogs, Locator::Rescue, Locator::TrailerVagonSpawner,
                  Locator::LogsMapProvider>();
    RegisterTypes<Hints::ActivateAnchors, Hints::ChangeTruck, Hints::CloseMenu, Hints::CompleteAnyFromGroupLocators,
                  Hints::CompleteGroupLocators, Hints::CompleteLocator, Hints::HideMenu, Hints::HookUpTrucks,
                  Hints::RefuelAddon, Hints::RefuelTruck, Hints::RepairTruck, Hints::ShowMenu>();
    RegisterTypes<Hints::HintsOrder, Hints::AddWorldNavigationPath, Hints::MapHints>();
    // Passes the address of Init instead of calling it, so the loop decides when it runs. The
    // hook's name puts that after the first scene.
    Engine::Loop::AfterFirstScene().Add(&SinglePlayerState::Init);
}

}  // namespace Korvane::Level
