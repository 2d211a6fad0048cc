/*
 * Hands the component and data types of the trucks, add-ons, logs, overlays, winch and trailers to
 * the engine's registry in one function. Nothing is discovered by itself: a type is registered
 * here only if it stands in one of the lists, and its header has to be included above.
 */
#include "trucks/register.h"

#include "engine/scene/registry.h"
#include "trucks/addons/crane.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/bodies/wheel_systems.h"
#include "trucks/control/starting_trucks.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/effects/truck_effects.h"
#include "trucks/effects/truck_sound.h"
#include "trucks/logs/challenge_manual_logs.h"
#include "trucks/logs/logs.h"
#include "trucks/overlays/locator_overlays.h"
#include "trucks/overlays/navigation_lines.h"
#include "trucks/trailers/cart_pack_handler.h"
#include "trucks/trailers/trailer_circle_overlay.h"
#include "trucks/trailers/trailers_manager.h"
#include "trucks/vehicle/truck_damage.h"
#include "trucks/vehicle/truck_shafts.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Physics::Trucks {

// Each call takes its types as template arguments, grouped by the part of the trucks that they
// serve. The function has no state and no condition, so each run registers the same set.
void RegisterTruckTypes() {
    using Engine::RegisterTypes;
    RegisterTypes<Truck, TruckWheel, TruckCollision, LinkedSteering, TruckShafts, ModelAttachment, ModelAttachments>();
    RegisterTypes<TruckSound, TruckEffects, TruckDamage, Hiss, FireproofExhaust>();
    RegisterTypes<TruckData, TrucksManager, TruckControl, StartingTrucks>();
    RegisterTypes<TruckAddonData, TruckAddon, AutoInstallAddon, Crane>();
    RegisterTypes<DynamicBody::BoundWrapperBehaviour, DynamicBody::WheelSizeProxy, DynamicBody::WheelFrictionProxy,
                  Tools::Entity::SimpleConvertToEntity>();
    RegisterTypes<LoadArea, LoadCheckPoint, Logs, ManualLogs, ChallengeManualLogs>();
    // Of the navigation lines just the two final classes are listed. Their base NavigationLine
    // leaves GetHeight pure virtual, so no object can be made of it.
    RegisterTypes<Level::Locator::CircleLocatorOverlay, Level::Locator::RectangleLocatorOverlay,
                  Level::Locator::LinesLocatorOverlay, Level::Locator::NavigationMapLine,
                  Level::Locator::NavigationTerrainLine>();
    RegisterTypes<WinchManager, WinchSocket, TruckCircleOverlay, Rope>();
    RegisterTypes<TruckTrailer, TrailersManager, TrailerCircleOverlay, CartPackHandler>();
}

}  // namespace Korvane::Physics::Trucks
