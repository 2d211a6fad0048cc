// The names of the menu controls that the tutorial's guidance looks for. Where the game's menus name a control in
// their own way, that name is listed beside the guidance's own, so that both are found.
#pragma once

#include <array>
#include <string_view>

namespace Korvane::Tutorial::MenuNames {

constexpr std::string_view backBtn = "BackBtn";
constexpr std::string_view backButton = "BackButton";
constexpr std::string_view okButton = "OkButton";
constexpr std::string_view okBtn = "OkBtn";
/// A station menu's way out.
constexpr std::string_view stationCloseBtn = "CloseBtn";
/// The map's way out.
constexpr std::string_view mapCloseBtn = "CloseMapBtn";
/// Part of the object name of the truck that the map lesson switches to.
constexpr std::string_view mapTargetTruck = "kraz";

constexpr std::array<std::string_view, 2> okButtons{okButton, okBtn};
constexpr std::array<std::string_view, 2> iconNormals{"IconNormal", "Normal"};
constexpr std::array<std::string_view, 1> closeButtons{"CloseBtn"};
constexpr std::array<std::string_view, 2> actionButtons{"ActionBtn", "Action"};
constexpr std::array<std::string_view, 2> trucksTabs{"TrucksTabBtn", "TrucksTab"};
constexpr std::array<std::string_view, 2> recoveryButtons{"RecoveryInGarageBtn", "RecoverBtn"};

}  // namespace Korvane::Tutorial::MenuNames
