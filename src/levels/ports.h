// What the levels ask of the folders that come after them. Defined in src/app/ports/levels.cpp.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/math.h"
#include "levels/objectives/objectives.h"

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
/// Hands the lumber mill's menu the sub-objective that its deliveries fill. Nothing without that menu.
void SetLumberMillMenuObjective(const MainSubObjective& objective);
/// Switches the winch control off, with `callHandler` also telling the winch.
void ResetWinchState(bool callHandler);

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

}  // namespace Korvane::Level::Ports
