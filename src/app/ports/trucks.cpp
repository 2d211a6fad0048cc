#include "engine/render/scene/camera.h"
#include "interface/hud/game_hud.h"
#include "interface/hud/notifications.h"
#include "interface/menus/menu_manager.h"
#include "trucks/ports.h"

namespace Korvane::Physics::Trucks::Ports {

bool HasLevel() {
    return false;
}

bool IsHardLevel() {
    return false;
}

bool IsSinglePlayerLevel() {
    return false;
}

void ShowWarningAt(const std::string& text, const Engine::Vec3& position) {
    Gui::GameNotificationsManager::ShowWarningNotification(text, position, Engine::Camera::Main(), false);
}

void ShowMessageAt(const std::string& text, const Engine::Vec3& position) {
    Gui::GameNotificationsManager::ShowMessageNotification(text, position, Engine::Camera::Main(), false);
}

bool ShowActiveMessage(const std::string& text, Truck& truck, std::function<bool()> keep, Engine::Handler<> onDestroy) {
    const auto& hud = Gui::GameHud::Instance();
    return hud && hud->ShowActiveMessage(text, truck, std::move(keep), std::move(onDestroy));
}

void ResetWinchButton() {
    if (const auto& hud = Gui::GameHud::Instance()) {
        hud->ResetWinchState(false);
    }
}

bool IsSteeringStickInUse() {
    const auto& hud = Gui::GameHud::Instance();
    return hud && hud->IsSteeringSliderControlMethod();
}

Engine::Event<const std::string&>* MenuShownEvent() {
    const auto& menus = Gui::MenuManager::Instance();
    return menus ? &menus->OnShowed : nullptr;
}

void TrackHandbrakeAchievement() {}

}  // namespace Korvane::Physics::Trucks::Ports
