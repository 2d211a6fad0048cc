// What the interface asks of the rest of the game. Defined in src/app/ports/interface.cpp.
#pragma once

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/prelude.h"

namespace Korvane::Physics::Trucks {
class Truck;
}

namespace Korvane::Gui::Ports {

// The mode of the running level. Both are false outside a level.
bool IsTutorialLevel();
bool IsChallengeLevel();
/// A level played in hard mode.
bool IsHardLevel();

/// Opens the map over the level, which goes on meanwhile.
void ShowMap();
/// Hides the HUD and opens the pause menu.
void ShowPauseMenu();

// The add-ons of a truck, as the truck functions menu sees them. An add-on is named by its object.

/// The control kinds of a crane add-on.
enum class CraneType { None, Full, Loader, SkidderCrane, SkidderBlade, FullNoAnchors };

struct PlacedAddon {
    Engine::Ref<Engine::Object> addon;
    float repairsCapacity = 0.0f;  ///< Damage points that its catalogue entry can hold.
    float fuelCapacity = 0.0f;     ///< Litres that its catalogue entry can hold.
    bool isCrane = false;
    CraneType craneType = CraneType::None;
    bool isHasPlacedLog = false;  ///< It carries loaded logs.
    bool isCartPackHandler = false;
    std::string localizationID;  ///< Of its catalogue name.
};

/// In the order in which they were placed.
std::vector<PlacedAddon> PlacedAddons(const Physics::Trucks::Truck& truck);
/// Damage points held; 0 for an add-on that is gone.
int AddonRepair(const Engine::Object& addon);
void SetAddonRepair(Engine::Object& addon, int points);
/// Litres held; 0 for an add-on that is gone.
float AddonFuel(const Engine::Object& addon);
void SetAddonFuel(Engine::Object& addon, float litres);
/// Opens the crane menu on a crane, loader or skidder blade add-on.
void ShowCraneControl(Engine::Object& addon);

// The trailer of a truck

enum class TrailerKind { None, Plain, LogCart };

struct ActiveTrailer {
    TrailerKind kind = TrailerKind::None;
    bool isPacked = false;  ///< A folded log cart.
};

ActiveTrailer ActiveTrailerOf(const Physics::Trucks::Truck& truck);
/// Folds or unfolds the truck's log cart; nothing without one.
void PackCart(Physics::Trucks::Truck& truck, bool pack);
/// Reports the trailer's add-on as removed, then lets the trailer go.
void DetachTrailer(Physics::Trucks::Truck& truck);
/// A free trailer that the truck can take has its hitch within reach of the truck's hitch point.
bool IsAttachPointNear(const Physics::Trucks::Truck& truck);
/// Puts the hitching marker on the nearest such trailer.
void ActivateNearestAttachZone(Physics::Trucks::Truck& truck);

// Hitching, for the marker on the free trailer that the truck backs up to. A trailer is named by its object.

/// The truck's hitch point for a trailer of that kind (heavy or cart), in world space.
Engine::Vec3 HitchPointFor(const Physics::Trucks::Truck& truck, const Engine::Object& trailer);
/// Where the trailer's own hitch frame is, in world space.
Engine::Vec3 TrailerAttachFramePosition(const Engine::Object& trailer);
bool IsHeavyTrailer(const Engine::Object& trailer);
/// Metres on the ground plane: beyond the first the marker goes; within the second the trailer hitches.
float TrailerShowDistance();
float TrailerAttachDistance();
/// The body of the truck that the hitch circle rides on; null when it has none.
Engine::Object* TrailerAttachBody(Physics::Trucks::Truck& truck);
/// Gives a hitch circle the look of a heavy trailer's or a cart's.
void SetHitchCircleHeavy(Engine::Object& circle, bool isHeavy);
/// Hitches the trailer with the hitching sound, and reports its add-on as installed.
void AttachTrailerToTruck(Engine::Object& trailer, Physics::Trucks::Truck& truck);

// Log bundles lying in the world, and the load areas that they are laid across. A bundle and an area are named by
// their objects.

/// Whether a bundle can be loaded where it lies; the numbers are those of the bundle's own status.
enum class LogsLoadStatus : int {
    AREA_TYPE_INCOMPATIBLE = 0,
    NOT_IN_AREA = 1,
    LOGS_REMAINED = 2,
    TRAILER_REQUIRED = 3,
    READY_TO_LOAD = 4,
};

struct LogsLoadInfo {
    LogsLoadStatus status = LogsLoadStatus::NOT_IN_AREA;
    bool isTruckAreas = false;  ///< The active truck's own load areas are the ones to use.
};

LogsLoadInfo GetLoadStatusInfo(const Engine::Object& bundle);
/// Both of its check points lie in load areas of its kind.
bool IsCorrectPositionForLoad(const Engine::Object& bundle);
/// How many more bundles the areas need.
int RemainedPositionedManualLogs(const Engine::Object& bundle);
/// The text id of the trailer that the bundle needs, for the truck if one is given.
std::string RequiredTrailerNameID(const Engine::Object& bundle, const Physics::Trucks::Truck* truck);
/// The nearest load area of the bundle's kind, of the truck's own areas or of any; null when there is none.
Engine::Object* FindNearestLoadArea(const Engine::Object& bundle, bool isTruckAreas);
/// The area in which the bundle's first (1) or second (2) check point lies; null for none.
Engine::Object* CheckPointArea(const Engine::Object& bundle, int checkPoint);
bool IsCheckPointIncluded(const Engine::Object& area, const Engine::Object& bundle, int checkPoint);
/// The other area of a pair; null for a single one.
Engine::Object* PairArea(Engine::Object& area);
void SetLoadAreaCorrectness(Engine::Object& area, bool isCorrect);
/// Flashes the area's outline.
void FlashLoadArea(Engine::Object& area);
/// The area belongs to an add-on that is a trailer.
bool IsTrailerArea(const Engine::Object& area);
/// Raises the area's load event, on which its add-on loads a pack of that kind.
void LoadLogsInto(Engine::Object& area);
/// The truck's trailer object; null for none.
Engine::Object* ActiveTrailerObject(const Physics::Trucks::Truck& truck);

/// The player has put a winched truck back to pulling: the tracker of a small truck pulling a big one starts.
void StartWinchPullTracking();

}  // namespace Korvane::Gui::Ports
