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

bool IsTutorialLevel() {
    return false;
}

void ShowWarningAt(const std::string&, const Engine::Vec3&) {}

void ShowMessageAt(const std::string&, const Engine::Vec3&) {}

bool ShowActiveMessage(const std::string&, Truck&, std::function<bool()>, Engine::Handler<>) {
    return false;
}

void ResetWinchButton() {}

bool IsSteeringStickInUse() {
    return false;
}

Engine::Event<const std::string&>* MenuShownEvent() {
    const auto& menus = Gui::MenuManager::Instance();
    return menus ? &menus->OnShowed : nullptr;
}

void SetDamageVignetteAlpha(float) {}

bool ShowEngineStallGauge(Engine::Object&) {
    return false;
}

void SetEngineStallGaugeAngle(float) {}

void HideEngineStallGauge() {}

void TrackHandbrakeAchievement() {}

void TrackDiverAchievement() {}

void ReportStudentDriver(int) {}

bool IsWinchPulling() {
    return false;
}

}  // namespace Korvane::Physics::Trucks::Ports
