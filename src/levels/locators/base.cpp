/*
 * Puts a locator on the ground as it wakes and gathers the locators below an object. With no
 * terrain world at that moment, the locator keeps its height.
 */
#include "levels/locators/base.h"

#include "framework/tools/extensions/vector_extentions.h"
#include "terrain/world/terrain_world.h"

namespace Korvane::Level::Locator {

void Base::OnWake() {
    if (const auto& terrain = GameTerrain::TerrainWorld::Instance()) {
        const Engine::Vec2 place = XZ(Owner().Position());
        Owner().SetPosition(XAY(place, terrain->GetHeightInterpolated(place)));
    }
}

std::vector<Base*> FindLocators(const Engine::Object& root) {
    return root.GetAllInChildren<Base>(Engine::Search::ActiveOnly);
}

}  // namespace Korvane::Level::Locator
