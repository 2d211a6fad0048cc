/*
 * Carries the truck code's requests to the HUD, menus, sounds, achievements, trailers and manual
 * logs, and brings back answers about the level. The managers are looked up at each call. Where a
 * HUD or manager is absent, the functions that need it do nothing or return null, false or an
 * empty list; AttachTrailer instead attaches the trailer directly. The one state kept here is the
 * engine stall gauge, which its show, angle and hide functions share.
 */
#include "engine/render/scene/camera.h"
#include "interface/hud/game_hud.h"
#include "interface/hud/manual_logs_button.h"
#include "interface/hud/notifications.h"
#include "interface/hud/trailer_attach_zone.h"
#include "interface/hud/winch_socket_button.h"
#include "interface/hud/world_marks.h"
#include "interface/menus/menu_manager.h"
#include "interface/widgets/gui_sound_manager.h"
#include "levels/core/level_manager.h"
#include "levels/locators/manual_logs_manager.h"
#include "progress/achievements_manager.h"
#include "trucks/logs/logs_carrier.h"
#include "trucks/logs/manual_logs.h"
#include "trucks/ports.h"
#include "trucks/trailers/trailers_manager.h"
#include "trucks/vehicle/truck.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Physics::Trucks::Ports {

bool HasLevel() {
    return Level::CurrentLevel() != nullptr;
}

bool IsHardLevel() {
    return Level::IsCurrentLevelHard();
}

bool IsSinglePlayerLevel() {
    return Level::IsCurrentLevelMode(Level::LevelMode::SinglePlayer);
}

bool IsTutorialLevel() {
    return Level::IsCurrentLevelMode(Level::LevelMode::Tutorial);
}

void ShowWarningAt(const std::string& text, const Engine::Vec3& position) {
    Gui::GameNotificationsManager::ShowWarningNotification(text, position, Engine::Camera::Main(), false);
}

void ShowMessageAt(const std::string& text, const Engine::Vec3& position) {
    Gui::GameNotificationsManager::ShowMessageNotification(text, position, Engine::Camera::Main(), false);
}

// Without a HUD this returns false and drops both callbacks uncalled, so a caller that gets false
// can't count on onDestroy for its cleaning up.
bool ShowActiveMessage(const std::string& text, Truck& truck, std::function<bool()> keep, Engine::Handler<> onDestroy) {
    const auto& hud = Gui::GameHud::Instance();
    return hud && hud->ShowActiveMessage(text, truck, std::move(keep), std::move(onDestroy));
}

void ResetWinchButton(bool isNeedToInvokeHandler) {
    if (const auto& hud = Gui::GameHud::Instance()) {
        hud->ResetWinchState(isNeedToInvokeHandler);
    }
}

// Null means that there is no HUD or no parent for such buttons. A template without a
// WinchSocketButton still yields an object, but one that isn't tied to the socket.
Engine::Object* MakeWinchSocketButton(const Engine::Object& buttonTemplate, WinchSocket& socket) {
    const auto& hud = Gui::GameHud::Instance();
    if (!hud || !hud->WorldToScreenParent()) {
        return nullptr;
    }
    Engine::Object& button = Engine::Instantiate(buttonTemplate, {.parent = hud->WorldToScreenParent()});
    if (auto* offer = button.Get<Gui::WinchSocketButton>()) {
        offer->SetWinchSocket(&socket);
    }
    return &button;
}

bool IsSteeringStickInUse() {
    const auto& hud = Gui::GameHud::Instance();
    return hud && hud->IsSteeringSliderControlMethod();
}

// The event belongs to the menu manager, so the pointer is good only while that manager lives.
Engine::Event<const std::string&>* MenuShownEvent() {
    const auto& menus = Gui::MenuManager::Instance();
    return menus ? &menus->OnShowed : nullptr;
}

void SetDamageVignetteAlpha(float alpha) {
    if (const auto& hud = Gui::GameHud::Instance()) {
        if (auto* vignette = hud->Vignette()) {
            vignette->SetAlpha(alpha);
        }
    }
}

namespace {
// The one gauge on screen: only the driven truck's engine shows it.
Engine::Ref<Gui::EngineStallingMessage> stallGauge;
}  // namespace

// May be called repeatedly: while a gauge is held it returns true at once and ignores the object
// passed in, so moving the gauge to another object takes HideEngineStallGauge first. After a false
// nothing is stored, and the next call tries again.
bool ShowEngineStallGauge(Engine::Object& at) {
    if (stallGauge) {
        return true;
    }
    const auto& hud = Gui::GameHud::Instance();
    auto* gauge = hud ? hud->ShowEngineStallingMessage(at, Engine::Camera::Main()) : nullptr;
    if (!gauge) {
        return false;
    }
    gauge->Show();
    stallGauge = gauge;
    return true;
}

// An angle that arrives while no gauge is held is dropped; it neither creates a gauge nor waits
// for one.
void SetEngineStallGaugeAngle(float degrees) {
    if (auto* gauge = stallGauge.Get()) {
        gauge->UpdateArrow(degrees);
    }
}

void HideEngineStallGauge() {
    if (auto* gauge = stallGauge.Get()) {
        gauge->Hide();
    }
    // Cleared even if the hidden gauge still exists. Otherwise ShowEngineStallGauge would take it
    // for a visible one and return early without showing anything.
    stallGauge = nullptr;
}

namespace {
using Achievements::AchievementsManager;
using Achievements::AchievementType;

// Without an achievements manager the request is lost, not queued for later.
void StartTracking(AchievementType kind) {
    if (const auto& achievements = AchievementsManager::Instance()) {
        achievements->StartAchievementTracking(kind);
    }
}
}  // namespace

void TrackHandbrakeAchievement() {
    StartTracking(AchievementType::SISYPHUS);
}

void TrackDiverAchievement() {
    const auto& achievements = AchievementsManager::Instance();
    // Unlike StartTracking, this asks first whether tracking is running, so repeated calls leave a
    // run in progress alone.
    if (achievements && !achievements->IsAchievementTrackingInProgress(AchievementType::DIVER)) {
        achievements->StartAchievementTracking(AchievementType::DIVER);
    }
}

void ReportStudentDriver(int damageAdd) {
    if (const auto& achievements = AchievementsManager::Instance()) {
        achievements->OnAchievementStudentDriver(damageAdd);
    }
}

void TrackRescueAchievement() {
    StartTracking(AchievementType::RESCUE);
}

void TrackLoadAchievements() {
    StartTracking(AchievementType::DRIVE_CAREFULLY);
    StartTracking(AchievementType::UNSTOPPABLE);
}

// Expects the add-on's object to carry a TruckTrailer too. If it doesn't, this throws before
// anything has been activated or attached.
void AttachTrailer(TruckAddon& trailerCopy, Truck& truck) {
    auto* trailer = trailerCopy.Owner().Get<TruckTrailer>();
    if (!trailer) {
        throw Engine::DataError("the trailer add-on {} has no TruckTrailer", trailerCopy.Name());
    }
    // Activation comes before attaching on both paths below, so neither receives a trailer that
    // hasn't been activated.
    trailer->Activate();
    // The manager is preferred when there is one, as it holds the level's trailers; otherwise the
    // trailer attaches itself with the same final flag.
    if (const auto& manager = TrailersManager::Instance()) {
        manager->AttachTrailerToTruck(*trailer, truck, false);
    } else {
        trailer->AttachToTruck(truck, false);
    }
}

Engine::Object& MakeTrailerAttachZone(const Engine::Object& zoneTemplate, TruckTrailer& trailer,
                                      Engine::Object& parent) {
    Engine::Object& made = Engine::Instantiate(zoneTemplate, {.parent = &parent});
    auto* zone = made.Get<Gui::TrailerAttachZone>();
    if (!zone) {
        // The marker is already in the scene by now. Throwing without destroying it would leave an
        // object under the parent that no caller holds.
        made.DestroyNow();
        throw Engine::DataError("the trailer marker {} has no TrailerAttachZone", zoneTemplate.Name());
    }
    zone->InitializeData(trailer.Owner());
    // The marker follows the trailer's attach frame, not its owner. The main camera is fetched
    // once, here, and handed over.
    zone->InitializeWorldToScreen(&trailer.AttachFrame(), Engine::Camera::Main());
    return made;
}

// Returns null without a HUD or its parent for such objects. If the template has no
// AdjustHelperArrow, the object is returned without being initialised or shown here.
Engine::Object* ShowAdjustHelperArrow(const Engine::Object& arrowTemplate, Engine::Object& from, Engine::Object& to) {
    const auto& hud = Gui::GameHud::Instance();
    if (!hud || !hud->WorldToScreenParent()) {
        return nullptr;
    }
    Engine::Object& made = Engine::Instantiate(arrowTemplate, {.parent = hud->WorldToScreenParent()});
    if (auto* arrow = made.Get<Gui::AdjustHelperArrow>()) {
        // Both ends are set before Show, so the arrow doesn't appear without them.
        arrow->Initialize(&from, &to);
        arrow->Show();
    }
    return &made;
}

// A null clip is ignored, so a caller may pass on a sound that was never set.
void PlayInterfaceSound(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (const auto& sounds = Gui::GuiSoundManager::Instance(); sounds && clip) {
        sounds->Play(clip);
    }
}

// Add-ons whose reference has gone empty are left out, so the list can be shorter than the truck's
// own: three placed add-ons with one destroyed give two carriers. The raw pointers don't keep the
// add-ons alive, so use them at once.
std::vector<LogsCarrier*> PlacedLogsCarriers(const Truck& truck) {
    std::vector<LogsCarrier*> carriers;
    for (const Engine::Ref<TruckAddon>& addon : truck.AddonsManager().PlacedAddons()) {
        if (addon) {
            carriers.push_back(addon.Get());
        }
    }
    return carriers;
}

// The carrier is the trailer's add-on, not the TruckTrailer itself; null means that no trailer is
// active.
LogsCarrier* HitchedTrailer(const Truck& truck) {
    TruckTrailer* trailer = truck.GetActiveTrailer();
    return trailer ? &trailer->Addon() : nullptr;
}

std::vector<Engine::Object*> LevelTrailers() {
    std::vector<Engine::Object*> objects;
    if (const auto& manager = TrailersManager::Instance()) {
        for (const Engine::Ref<TruckTrailer>& trailer : manager->Trailers()) {
            if (trailer) {
                objects.push_back(&trailer->Owner());
            }
        }
    }
    return objects;
}

// The event is the truck's own, so this pointer isn't null, unlike those of the HUD and menu
// events.
Engine::Event<TruckTrailer*>* DetachedTrailerEvent(Truck& truck) {
    return &truck.OnDetachedTrailer();
}

bool HasManualLogsManager() {
    return static_cast<bool>(Level::ManualLogsManager::Instance());
}

// Logs offered while there is no manager are dropped and not added later; HasManualLogsManager
// tells beforehand.
void AddManualLogs(ManualLogs& logs) {
    if (const auto& manager = Level::ManualLogsManager::Instance()) {
        manager->Add(logs);
    }
}

// Does nothing once the manager is gone, so logs that outlive it can still call this.
void RemoveManualLogs(ManualLogs& logs) {
    if (const auto& manager = Level::ManualLogsManager::Instance()) {
        manager->Remove(logs);
    }
}

void AddLoadableCollision(Engine::Object& loadable) {
    if (const auto& manager = Level::ManualLogsManager::Instance()) {
        manager->AddLoadableCollision(loadable);
    }
}

void RemoveLoadableCollision(Engine::Object& loadable) {
    if (const auto& manager = Level::ManualLogsManager::Instance()) {
        manager->RemoveLoadableCollision(loadable);
    }
}

void ResetLoadableCollision(Engine::Object& loadable) {
    if (const auto& manager = Level::ManualLogsManager::Instance()) {
        manager->ResetLoadableCollision(loadable);
    }
}

// False also covers the case of no manager, so it doesn't prove that the loadable was checked.
bool HasLoadCollision(const Engine::Object& loadable) {
    const auto& manager = Level::ManualLogsManager::Instance();
    return manager && manager->HasLoadCollision(loadable);
}

// The HUD's load button and the crane's control are filled in with them.

Engine::Object* CreateManualLogsButton(const Engine::Object& buttonTemplate, ManualLogs& logs) {
    const auto& hud = Gui::GameHud::Instance();
    if (!hud || !hud->WorldToScreenParent()) {
        return nullptr;
    }
    Engine::Object& made = Engine::Instantiate(buttonTemplate, {.parent = hud->WorldToScreenParent()});
    if (auto* button = made.Get<Gui::ManualLogsButton>()) {
        // The button is tied to the logs' owner twice: as its data here, and as the point that it
        // follows on screen in the next call.
        button->Initialize(logs.Owner());
        button->InitializeWorldToScreen(&logs.Owner(), Engine::Camera::Main());
    }
    return &made;
}

// Subscriptions are made on the current HUD's own event, so a HUD created later needs a new one.
// Null means that there is no HUD to subscribe to.
Engine::Event<Engine::Object&>* CraneActivateEvent() {
    const auto& hud = Gui::GameHud::Instance();
    return hud ? &hud->OnCraneActivate : nullptr;
}

Engine::Event<Engine::Object&>* CraneDeactivateEvent() {
    const auto& hud = Gui::GameHud::Instance();
    return hud ? &hud->OnCraneDeactivate : nullptr;
}

void ReportNightOps(std::span<const Engine::Ref<LoadCheckPoint>> points) {
    if (const auto& achievements = AchievementsManager::Instance()) {
        achievements->OnAchievementNightOps(points);
    }
}

std::string LevelSceneName() {
    return Level::CurrentSceneName();
}

float LevelPlayTime() {
    return Level::CurrentPlayTime();
}

// Without a winch manager nothing can be pulling, so the answer is false.
bool IsWinchPulling() {
    const auto& winch = WinchManager::Instance();
    return winch && winch->IsWinchPulling();
}

}  // namespace Korvane::Physics::Trucks::Ports
