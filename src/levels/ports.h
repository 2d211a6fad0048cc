// What the levels ask of the folders that come after them. Defined in src/app/ports/levels.cpp.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "levels/locators/base.h"
#include "levels/objectives/objectives.h"

namespace Korvane::Level::Locator {
class AttachedLogKiosk;
class Shoreline;
}  // namespace Korvane::Level::Locator

namespace Korvane::Physics::Trucks {
class ChallengeManualLogs;
}

namespace Korvane::Level::Ports {

// The interface

/// Each of these does nothing, or answers false, in a scene without menus.
void ShowMenu(std::string_view name);
bool IsMenuShowing();
bool IsMenuShowing(std::string_view name);
void CloseAllMenus();
void CloseMenu(std::string_view name);
/// The menu that the HUD's locator button opens; empty for none, also without a HUD.
std::string AvailableLocatorMenuName();
void SetAvailableLocatorMenuName(const std::string& name);
/// Opens the announced menu, as the HUD's locator button does.
void ShowLocatorMenu();
/// Hides that menu and brings the HUD back.
void HideLocatorMenu(std::string_view name);
/// A station's offer in the message box, which the driver may drive away from.
bool IsStationOfferShowing();
void HideStationOffer();
/// A toast over a place in the world, for the main camera, queued behind those that wait.
void ShowQueuedMessageAt(const std::string& text, const Engine::Vec3& position);
/// The same, playing at once beside any toasts that are showing.
void ShowMessageAt(const std::string& text, const Engine::Vec3& position);
/// An info toast without a sound, queued behind those that wait.
void ShowQueuedInfo(const std::string& text);
/// An info toast that plays `clip` when it shows, queued behind those that wait.
void ShowQueuedInfo(const std::string& text, const std::shared_ptr<Engine::AudioClip>& clip);
/// A warning over a place in the world, for the main camera, at once.
void ShowWarningAt(const std::string& text, const Engine::Vec3& position);
/// Hands the lumber mill's menu the sub-objective that its deliveries fill. Nothing without that menu.
void SetLumberMillMenuObjective(const MainSubObjective& objective);
/// Hands the garage menu the unlock goal of the locked garage that the truck has reached.
void SetGarageMenuObjective(const BonusSubObjective& objective);
/// Tells the log kiosk's menu which kiosk the truck stands at; null when it has left.
void SetLogKioskMenuKiosk(Locator::AttachedLogKiosk* kiosk);
/// The menus' announcements, with the menu's name; null in a scene without menus.
Engine::Event<const std::string&>* MenuShowedEvent();
Engine::Event<const std::string&>* MenuHiddenEvent();
Engine::Event<const std::string&>* MenuClosedEvent();
/// The text id that the challenge's fail screen gives as the reason; empty for none. Nothing without that screen.
void SetChallengeFailMessage(const std::string& id);
/// Switches the winch control off, with `callHandler` also telling the winch.
void ResetWinchState(bool callHandler);
/// The truck functions stop offering to change the truck, until their menu wakes in another level.
void ForbidTruckChange();

// The map

/// Clears the map's fog in a circle around a ground point, in m.
void UncloakMap(const Engine::Vec2& point, float radius);
/// False without a map.
bool IsMapUncloaked(const Engine::Vec2& point);
bool HasMap();
/// The planned route's points, world X and Z, its start first; empty without a map.
std::vector<Engine::Vec2> MapNavigationPoints();
/// Replaces the planned route by one from the driven truck through these points. Nothing without a map.
void AddPointsToMapNavigation(std::span<const Engine::Vec3> worldPoints, Engine::Component& invoker);
/// Points the map's hint arrows at the stations of these kinds, or takes them away.
void SetMarkersArrowActive(std::span<const Locator::Type> types, bool value);
/// A marker made from `markerTemplate` on the map, following the bundle and keeping its size with the zoom; null
/// without a map.
Engine::Object* AddLogsMapMarker(const Engine::Object& markerTemplate, Physics::Trucks::ChallengeManualLogs& bundle);
/// Shows a hidden marker, and hides a shown one.
void FlipLogsMapMarker(Engine::Object& marker);
/// It no longer follows the zoom.
void ReleaseLogsMapMarker(Engine::Object& marker);

/// A hint of the HUD's panel that stays until it is taken back.
using HintHandle = std::shared_ptr<const void>;
HintHandle ShowStaticHint(const std::string& text);
/// A hint of the panel's usual kind, which stays until it is taken back.
HintHandle ShowStandardHint(const std::string& text);
void RemoveHint(const HintHandle& hint);
/// Whether the hint panel is unfolded, and its announcement of each fold or unfold.
bool HintsExpanded();
Engine::Event<bool>& HintsExpandToggledEvent();
/// The five-second hint of a bonus goal reached or missed, above the goal's description.
void ShowBonusHint(bool failed, const std::string& text);

// The HUD's challenge widgets; each does nothing without a HUD

/// The countdown, in seconds left.
void UpdateHudTimer(float seconds);
void SetHudTimerActive(bool active);
/// The toggle that turns the clock to midnight; `onToggled` runs when the player uses it.
void ShowNightSwitcher(Engine::Handler<> onToggled);
void HideNightSwitcher();

// The tutorial

/// The tutorial's warning that the player has left the way it shows, and its end. Nothing outside the tutorial.
void ShowTutorialWarning();
void HideTutorialWarning();

// Achievements

/// Flags that the achievement trackers read while the truck stands at a log station or a lumber mill.
void SetLogStationNearby(bool value);
void SetLumberMillNearby(bool value);
/// The mill at that index of the level's main objectives is complete.
void ReportLumberMillCompleted(int mainObjectiveIndex);
/// A watchpoint's sub-objective has just been completed.
void ReportWatchpointReached();
/// The spots that only the achievements count: a meadow (1 or 2) and a volcano peak (1, 2 or 4), as bits of a mask.
void ReportMeadowReached(int meadow);
void ReportVolcanoPeekReached(int peek);
/// Hands the shoreline to the achievements, which listen to the truck staying by it.
void BindShoreline(Locator::Shoreline& shoreline);

// Analytics

/// The level's start, for the counters: its load when they hold no level yet, and the start in every case.
void ReportLevelStart(std::string_view sceneName);
/// The profile's log points were changed or loaded.
void ReportProgressionPoints();

}  // namespace Korvane::Level::Ports
