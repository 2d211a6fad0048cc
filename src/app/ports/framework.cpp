#include "framework/ports.h"
#include "terrain/world/terrain_world.h"

namespace Vek::Ports {

std::optional<Services::InputBinding> FindHotkeyBinding(std::string_view) {
    return std::nullopt;
}

void ShowMessageOk(const std::string&, const Engine::Handler<>&, const std::string&) {}

void ShowMessage(const std::string&, const MessageButton&, const MessageButton&, const std::string&) {}

void ShowMenu(std::string_view) {}

Engine::Event<const std::string&>* OnMenuClosed() {
    return nullptr;
}

bool IsPrivacyPolicyShowed() {
    return false;
}

float WaterHeight(Engine::Vec2 point) {
    const auto& terrain = Korvane::GameTerrain::TerrainWorld::Instance();
    return terrain ? terrain->GetWaterHeight(point) : Engine::lowestFloat;
}

}  // namespace Vek::Ports
