// What the trucks ask of the folders that come after them. Defined in src/app/ports/trucks.cpp.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/math/math.h"
#include "engine/scene/prelude.h"

namespace Korvane::Physics::Trucks {

class LoadCheckPoint;
class LogsCarrier;
class ManualLogs;
class Truck;
class WinchSocket;
class TruckAddon;
class TruckTrailer;

namespace Ports {

// The level

bool HasLevel();
/// These two are false outside a level.
bool IsHardLevel();
bool IsSinglePlayerLevel();
bool IsTutorialLevel();

// The interface

/// Toasts that hang over a place in the world, as the main camera sees it. They do not wait their turn.
void ShowWarningAt(const std::string& text, const Engine::Vec3& position);
void ShowMessageAt(const std::string& text, const Engine::Vec3& position);
/// Shows `text` over the truck for as long as `keep` holds, and says whether it is shown.
bool ShowActiveMessage(const std::string& text, Truck& truck, std::function<bool()> keep, Engine::Handler<> onDestroy);
/// Puts the winch button back to rest, calling its handler only if asked to.
void ResetWinchButton(bool isNeedToInvokeHandler = false);
/// A button over `socket` on the HUD, made of `buttonTemplate`; null without a HUD.
Engine::Object* MakeWinchSocketButton(const Engine::Object& buttonTemplate, WinchSocket& socket);
bool IsSteeringStickInUse();
/// The red veil of a hit over the whole screen, 0..1.
void SetDamageVignetteAlpha(float alpha);
/// The gauge of a straining engine, shown over `at` for the main camera. Says whether it is shown.
bool ShowEngineStallGauge(Engine::Object& at);
/// Degrees of the gauge's needle.
void SetEngineStallGaugeAngle(float degrees);
void HideEngineStallGauge();
/// Null in a scene without menus.
Engine::Event<const std::string&>* MenuShownEvent();

// Achievements

void TrackHandbrakeAchievement();
/// Starts following a dive unless one is being followed.
void TrackDiverAchievement();
/// One bite of collision damage, in points.
void ReportStudentDriver(int damageAdd);
/// Starts following the rescue of a winched truck.
void TrackRescueAchievement();
/// Starts following a load of logs on its way to a mill: driven with care, and without a stop.
void TrackLoadAchievements();

// Trailers

/// Hooks the fresh copy of a trailer add-on to the truck that installed it.
void AttachTrailer(TruckAddon& trailerCopy, Truck& truck);
/// The marker made from `zoneTemplate` under `parent` that offers the trailer for hooking, kept over its hitch frame.
Engine::Object& MakeTrailerAttachZone(const Engine::Object& zoneTemplate, TruckTrailer& trailer,
                                      Engine::Object& parent);

/// Shows the arrow made from `arrowTemplate` from one point to the other; null without an interface.
Engine::Object* ShowAdjustHelperArrow(const Engine::Object& arrowTemplate, Engine::Object& from, Engine::Object& to);
/// The interface's own sound player plays the clip, where there is one.
void PlayInterfaceSound(const std::shared_ptr<Engine::AudioClip>& clip);

// Add-ons and trailers

/// The add-ons placed on the truck, in the order that they were placed.
std::vector<LogsCarrier*> PlacedLogsCarriers(const Truck& truck);
/// The add-on of the trailer that the truck tows, or null.
LogsCarrier* HitchedTrailer(const Truck& truck);
/// The objects of the level's trailers, free or hooked: a bundle that leans on one counts against the trailer.
std::vector<Engine::Object*> LevelTrailers();
/// Raised with the trailer when the truck lets it go.
Engine::Event<TruckTrailer*>* DetachedTrailerEvent(Truck& truck);

// Loose log bundles

/// The level's keeper of loose bundles, which saves them and knows which trucks they lean on.
bool HasManualLogsManager();
void AddManualLogs(ManualLogs& logs);
void RemoveManualLogs(ManualLogs& logs);
void AddLoadableCollision(Engine::Object& loadable);
void RemoveLoadableCollision(Engine::Object& loadable);
/// Forgets the bundles that lean on the truck or trailer, once they have been cleared out of a load's way.
void ResetLoadableCollision(Engine::Object& loadable);
/// A loose bundle lies on the truck or trailer.
bool HasLoadCollision(const Engine::Object& loadable);
/// The HUD's load button over the bundle, made from `buttonTemplate`; null in a scene without a HUD.
Engine::Object* CreateManualLogsButton(const Engine::Object& buttonTemplate, ManualLogs& logs);
/// Raised with the crane's object when its control opens and when it closes; null in a scene without a HUD.
Engine::Event<Engine::Object&>* CraneActivateEvent();
Engine::Event<Engine::Object&>* CraneDeactivateEvent();
/// The bundles of a load that was just made.
void ReportNightOps(std::span<const Engine::Ref<LoadCheckPoint>> points);
/// The running level's scene name and seconds of play; empty and 0 outside a level.
std::string LevelSceneName();
float LevelPlayTime();

// The winch

bool IsWinchPulling();

}  // namespace Ports

}  // namespace Korvane::Physics::Trucks
