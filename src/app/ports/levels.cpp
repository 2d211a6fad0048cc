/*
 * Lets the level code drive the menus, HUD, map, hints, notifications, tutorial, achievements and
 * analytics through free functions. The menu, HUD, map, tutorial and achievement managers are
 * fetched and tested at the time of a call, so in a scene without them an order does nothing and a
 * query gives a neutral answer. The hints and notifications are used without such a test. Most
 * calls stand alone, but map markers for logs have a life cycle: `AddLogsMapMarker` subscribes a
 * marker to the map's zoom and `ReleaseLogsMapMarker` takes it off again.
 */
#include "engine/render/scene/camera.h"
#include "frontend/level_end/challenge_end_menus.h"
#include "frontend/map/map_manager.h"
#include "frontend/map/map_markers.h"
#include "frontend/map/navigation.h"
#include "interface/functions/additional_functions_menu_handler.h"
#include "interface/hud/game_hud.h"
#include "interface/hud/hints.h"
#include "interface/hud/notifications.h"
#include "interface/menus/menu_manager.h"
#include "interface/stations/garage_menu_handler.h"
#include "interface/stations/log_kiosk_menu_handler.h"
#include "interface/stations/lumber_mill_menu_handler.h"
#include "levels/bonus/achievement_spots.h"
#include "levels/core/level_manager.h"
#include "levels/locators/attached_log_kiosk.h"
#include "levels/locators/garage.h"
#include "levels/locators/lumber_mill.h"
#include "levels/ports.h"
#include "progress/achievements_manager.h"
#include "progress/analytics/analytics_tools.h"
#include "progress/analytics/event_stats.h"
#include "tutorial/controller/tutorial_manager.h"

namespace Korvane::Level::Ports {

void ShowMenu(std::string_view name) {
    const auto& menus = Gui::MenuManager::Instance();
    // A name that the scene has no menu for is passed over quietly, so level code can ask for a
    // menu without knowing which scene it runs in.
    if (menus && menus->GetMenu(std::string(name))) {
        menus->Show(std::string(name));
    }
}

bool IsMenuShowing() {
    const auto& menus = Gui::MenuManager::Instance();
    return menus && menus->IsMenuShowing();
}

bool IsMenuShowing(std::string_view name) {
    const auto& menus = Gui::MenuManager::Instance();
    return menus && menus->IsMenuShowing(name);
}

void CloseAllMenus() {
    if (const auto& menus = Gui::MenuManager::Instance()) {
        menus->CloseAll();
    }
}

void CloseMenu(std::string_view name) {
    if (const auto& menus = Gui::MenuManager::Instance()) {
        menus->Close(std::string(name));
    }
}

std::string AvailableLocatorMenuName() {
    const auto& hud = Gui::GameHud::Instance();
    // An empty name also stands for a missing HUD.
    return hud ? hud->AvailableLocatorMenuName() : "";
}

void SetAvailableLocatorMenuName(const std::string& name) {
    if (const auto& hud = Gui::GameHud::Instance()) {
        hud->SetAvailableLocatorMenuName(name);
    }
}

void ShowLocatorMenu() {
    if (const auto& hud = Gui::GameHud::Instance()) {
        hud->OnShowLocatorMenuHandler();
    }
}

void HideLocatorMenu(std::string_view name) {
    const auto& hud = Gui::GameHud::Instance();
    const auto& menus = Gui::MenuManager::Instance();
    // Both are required before anything changes: otherwise the HUD could come back over a menu
    // that stays open, or the menu could go and leave no HUD.
    if (!hud || !menus) {
        return;
    }
    // The HUD returns first, then its map and function buttons, and then the menu is hidden. The
    // HUD's own handler runs last, after these calls have been made, so keep it at the end.
    hud->Show();
    hud->SetActiveMapAndAddFuncBtn(true);
    menus->Hide(std::string(name));
    hud->OnHideLocatorMenuHandler();
}

bool IsStationOfferShowing() {
    const auto& menus = Gui::MenuManager::Instance();
    return menus && menus->IsOfferShowing();
}

void HideStationOffer() {
    if (const auto& menus = Gui::MenuManager::Instance()) {
        menus->HideOffer();
    }
}

void ShowQueuedMessageAt(const std::string& text, const Engine::Vec3& position) {
    // The last argument is the sole difference from `ShowMessageAt`: true puts the message in the
    // queue. The position is in the world, and the main camera is passed along with it.
    Gui::GameNotificationsManager::ShowMessageNotification(text, position, Engine::Camera::Main(), true);
}

void ShowMessageAt(const std::string& text, const Engine::Vec3& position) {
    Gui::GameNotificationsManager::ShowMessageNotification(text, position, Engine::Camera::Main(), false);
}

void ShowQueuedInfo(const std::string& text) {
    // The empty argument stands where the overload below passes its clip, so this text brings no
    // sound of its own.
    Gui::GameNotificationsManager::ShowInfoNotification(text, {}, true);
}

void ShowQueuedInfo(const std::string& text, const std::shared_ptr<Engine::AudioClip>& clip) {
    Gui::GameNotificationsManager::ShowInfoNotification(text, clip, true);
}

void ShowWarningAt(const std::string& text, const Engine::Vec3& position) {
    Gui::GameNotificationsManager::ShowWarningNotification(text, position, Engine::Camera::Main(), false);
}

void SetLumberMillMenuObjective(const MainSubObjective& objective) {
    if (const auto& menus = Gui::MenuManager::Instance()) {
        // The handler is found by its type and its menu's name together. If there is none, the
        // objective is dropped and not kept for later, so the menu must exist before this call.
        // `SetGarageMenuObjective` works the same way.
        if (auto* handler =
                menus->GetMenuHandler<Gui::LumberMillMenuHandler>(Locator::LumberMill::lumberMillMenuName)) {
            handler->SetObjective(objective);
        }
    }
}

void SetGarageMenuObjective(const BonusSubObjective& objective) {
    if (const auto& menus = Gui::MenuManager::Instance()) {
        if (auto* handler = menus->GetMenuHandler<Gui::GarageMenuHandler>(Locator::Garage::garageMenuName)) {
            handler->SetObjective(objective);
        }
    }
}

void SetLogKioskMenuKiosk(Locator::AttachedLogKiosk* kiosk) {
    // Written through the reference that a static accessor returns, so the kiosk can be set while
    // no menu manager exists. Null clears it.
    Gui::LogKioskMenuHandler::AttachedLogKiosk() = kiosk;
}

void UncloakMap(const Engine::Vec2& point, float radius) {
    if (const auto& map = Gui::MapManager::Instance()) {
        map->Uncloak(point.x, point.y, radius);
    }
}

bool IsMapUncloaked(const Engine::Vec2& point) {
    const auto& map = Gui::MapManager::Instance();
    // Also false when there is no map at all; `HasMap` tells the two cases apart.
    return map && map->IsUncloaked(point.x, point.y);
}

// This event and the two below belong to the menu manager. The pointer is null without a manager
// and must not be used after the manager is gone, so fetch it again rather than keep it across
// scenes.
Engine::Event<const std::string&>* MenuShowedEvent() {
    const auto& menus = Gui::MenuManager::Instance();
    return menus ? &menus->OnShowed : nullptr;
}

Engine::Event<const std::string&>* MenuHiddenEvent() {
    const auto& menus = Gui::MenuManager::Instance();
    return menus ? &menus->OnHide : nullptr;
}

Engine::Event<const std::string&>* MenuClosedEvent() {
    const auto& menus = Gui::MenuManager::Instance();
    return menus ? &menus->OnClosed : nullptr;
}

void SetChallengeFailMessage(const std::string& id) {
    if (const auto& menus = Gui::MenuManager::Instance()) {
        if (auto* handler =
                menus->GetMenuHandler<Gui::ChallengeFailMenuHandler>(Gui::ChallengeFailMenuHandler::menuName)) {
            handler->SetMessageId(id);
        }
    }
}

bool HasMap() {
    return static_cast<bool>(Gui::MapManager::Instance());
}

std::vector<Engine::Vec2> MapNavigationPoints() {
    const auto& map = Gui::MapManager::Instance();
    // The route being planned while the map shows, and the one drawn in the world otherwise.
    const Gui::WorldNavigation* route = map ? (map->IsShown() ? map->MapRoute() : map->WorldRoute()) : nullptr;
    // Without a map or a route the list is empty. The points are returned by value, so later
    // changes to the route do not reach the caller.
    return route ? route->NavigationPoints() : std::vector<Engine::Vec2>();
}

void AddPointsToMapNavigation(std::span<const Engine::Vec3> worldPoints, Engine::Component& invoker) {
    if (const auto& map = Gui::MapManager::Instance()) {
        map->AddPointsToWorldNavigation(worldPoints, invoker);
    }
}

void SetMarkersArrowActive(std::span<const Locator::Type> types, bool value) {
    if (const auto& map = Gui::MapManager::Instance()) {
        map->SetMarkersArrowActive(types, value);
    }
}

Engine::Object* AddLogsMapMarker(const Engine::Object& markerTemplate, Physics::Trucks::ChallengeManualLogs& bundle) {
    const auto& map = Gui::MapManager::Instance();
    if (!map) {
        return nullptr;
    }
    // The copy is made under the map's object, which is why a map is required before anything is
    // created.
    Engine::Object& copy = Engine::Instantiate(markerTemplate, {.parent = &map->Owner()});
    // A template without this component still gives a copy, but one that has no log attached and
    // does not follow the zoom.
    if (auto* marker = copy.Get<Gui::LogsMapLocatorMarker>()) {
        // The zoom event reports later changes, so the present zoom is applied by hand. Without
        // this the marker would keep its template's scale until the player next zooms.
        marker->OnScaleChangedHandler(map->CameraZoom());
        marker->AttachLog(bundle);
        // The marker is named as the owner of this subscription, which is how
        // `ReleaseLogsMapMarker` finds it again.
        map->OnCameraZoomChanged.Add(marker, &Gui::LogsMapLocatorMarker::OnScaleChangedHandler);
    }
    return &copy;
}

void FlipLogsMapMarker(Engine::Object& marker) {
    if (auto* logs = marker.Get<Gui::LogsMapLocatorMarker>()) {
        logs->LogStateIsChanged();
    }
}

void ReleaseLogsMapMarker(Engine::Object& marker) {
    const auto& map = Gui::MapManager::Instance();
    if (auto* logs = marker.Get<Gui::LogsMapLocatorMarker>(); map && logs) {
        // Must run while the marker's component still exists, as that component is the key to its
        // subscription. The marker's object itself is not destroyed here.
        map->OnCameraZoomChanged.RemoveOwnedBy(logs);
    }
}

void ResetWinchState(bool callHandler) {
    if (const auto& hud = Gui::GameHud::Instance()) {
        hud->ResetWinchState(callHandler);
    }
}

void ForbidTruckChange() {
    // A static flag, so it can be set before any menu handler exists and outlasts the one that
    // does. Nothing here sets it back to true.
    Gui::AdditionalFunctionsMenuHandler::truckCanBeChanged = false;
}

Level::Ports::HintHandle ShowStaticHint(const std::string& text) {
    return Gui::HintsManager::Instance().ShowStaticHint(text);
}

Level::Ports::HintHandle ShowStandardHint(const std::string& text) {
    return Gui::HintsManager::Instance().ShowStandartHint(text);
}

bool HintsExpanded() {
    return Gui::HintsManager::Instance().Expanded();
}

Engine::Event<bool>& HintsExpandToggledEvent() {
    // A reference and not a pointer, unlike the menu events, because the hints manager is used as
    // present in every hint function here.
    return Gui::HintsManager::Instance().OnExpandToggled;
}

void RemoveHint(const HintHandle& hint) {
    // An empty handle is allowed, so a caller may remove a hint that it never showed.
    if (hint) {
        // The handle hides the hint's type from the level code, and these casts restore the type
        // and then the right to change it. The type is not checked, so the handle must come from
        // `ShowStaticHint` or `ShowStandardHint`.
        Gui::HintsManager::Instance().RemoveHint(
            std::const_pointer_cast<Gui::Hint>(std::static_pointer_cast<const Gui::Hint>(hint)));
    }
}

void ShowBonusHint(bool failed, const std::string& text) {
    Gui::HintsManager::Instance().ShowBonusHint(failed, text);
}

void UpdateHudTimer(float seconds) {
    if (const auto& hud = Gui::GameHud::Instance()) {
        hud->UpdateTimer(seconds);
    }
}

void SetHudTimerActive(bool active) {
    if (const auto& hud = Gui::GameHud::Instance()) {
        hud->SetActiveTimer(active);
    }
}

void ShowNightSwitcher(Engine::Handler<> onToggled) {
    if (const auto& hud = Gui::GameHud::Instance()) {
        // The HUD's handler receives the button, while the level's takes nothing, so the lambda
        // drops the argument. It captures `onToggled` by value because the switcher is pressed
        // long after this function has returned.
        hud->ShowNightSwitcher(Engine::Handler<Gui::IToggledButton&>([onToggled] { onToggled(); }));
    }
}

void HideNightSwitcher() {
    if (const auto& hud = Gui::GameHud::Instance()) {
        hud->HideNightSwitcher();
    }
}

void ShowTutorialWarning() {
    if (const auto& tutorial = Tutorial::TutorialManager::Instance()) {
        tutorial->ShowWarningMessage();
    }
}

void HideTutorialWarning() {
    if (const auto& tutorial = Tutorial::TutorialManager::Instance()) {
        tutorial->HideWarningMessage();
    }
}

void SetLogStationNearby(bool value) {
    if (const auto& achievements = Achievements::AchievementsManager::Instance()) {
        // A state and not an event: the caller has to report leaving with false as well, or the
        // station goes on counting as near. The same holds for `SetLumberMillNearby`.
        achievements->SetIsLogStationNearby(value);
    }
}

void SetLumberMillNearby(bool value) {
    if (const auto& achievements = Achievements::AchievementsManager::Instance()) {
        achievements->SetIsLumberMillNearby(value);
    }
}

void ReportLumberMillCompleted(int mainObjectiveIndex) {
    if (const auto& achievements = Achievements::AchievementsManager::Instance()) {
        achievements->OnLumberMillCompleted(mainObjectiveIndex);
    }
}

void ReportWatchpointReached() {
    if (const auto& achievements = Achievements::AchievementsManager::Instance()) {
        achievements->OnWatchpointReached();
    }
}

void ReportMeadowReached(int meadow) {
    if (const auto& achievements = Achievements::AchievementsManager::Instance()) {
        // The number becomes an enumeration value without a check, so the caller must pass one
        // that `Meadow` defines. `ReportVolcanoPeekReached` relies on the same rule for its own
        // enumeration.
        achievements->OnMeadowReached(static_cast<Achievements::AchievementsStats::Meadow>(meadow));
    }
}

void ReportVolcanoPeekReached(int peek) {
    if (const auto& achievements = Achievements::AchievementsManager::Instance()) {
        achievements->OnVolcanoPeekReached(static_cast<Achievements::AchievementsStats::VolcanoPeek::Value>(peek));
    }
}

void BindShoreline(Locator::Shoreline& shoreline) {
    if (const auto& achievements = Achievements::AchievementsManager::Instance()) {
        // Passes on what `OnStay()` returns for the achievements to bind to, where the reports
        // above tell of a single occurrence.
        achievements->BindShorelineAction(shoreline.OnStay());
    }
}

void ReportLevelStart(std::string_view) {
    // A level opened without a load request, such as one given on the command line, records its load here.
    if (EventStats::Instance().LevelName().empty()) {
        // There may be no current level, and then no load is recorded, though the start below is
        // still reported.
        if (LevelConfiguration* level = CurrentLevel()) {
            Analytics::AnalyticsTools::ProcessLoadLevelEvents(*level);
        }
    }
    // Comes after the load record, so a start follows a load whichever way the level was opened.
    // The level's name in the argument is not used.
    Analytics::AnalyticsTools::ProcessStartLevelEvents();
}

void ReportProgressionPoints() {
    Analytics::AnalyticsTools::SetProgressionPointsProperty();
}

}  // namespace Korvane::Level::Ports
