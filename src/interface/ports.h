// What the interface asks of the rest of the game. Defined in src/app/ports/interface.cpp.
#pragma once

#include <string>
#include <vector>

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
    bool isHasPlacedLog = false;   ///< It carries loaded logs.
    bool isCartPackHandler = false;
    std::string localizationID;    ///< Of its catalogue name.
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

/// The player has put a winched truck back to pulling: the tracker of a small truck pulling a big one starts.
void StartWinchPullTracking();

}  // namespace Korvane::Gui::Ports
