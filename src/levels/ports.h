// What the levels ask of the folders that come after them. Defined in src/app/ports/levels.cpp.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "levels/objectives/objectives.h"

namespace Korvane::Level::Locator {
class AttachedLogKiosk;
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
/// Switches the winch control off, with `callHandler` also telling the winch.
void ResetWinchState(bool callHandler);
/// The truck functions stop offering to change the truck, until their menu wakes in another level.
void ForbidTruckChange();

// The map

/// Clears the map's fog in a circle around a ground point, in m.
void UncloakMap(const Engine::Vec2& point, float radius);
/// False without a map.
bool IsMapUncloaked(const Engine::Vec2& point);

/// A hint of the HUD's panel that stays until it is taken back.
using HintHandle = std::shared_ptr<const void>;
HintHandle ShowStaticHint(const std::string& text);
void RemoveHint(const HintHandle& hint);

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

// Analytics

/// The level's start, for the counters: its load when they hold no level yet, and the start in every case.
void ReportLevelStart(std::string_view sceneName);
/// The profile's log points were changed or loaded.
void ReportProgressionPoints();

}  // namespace Korvane::Level::Ports
