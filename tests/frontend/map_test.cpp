#include "engine/render/screen.h"
#include "frontend/front_end.h"
#include "frontend/map/map_manager.h"
#include "frontend/map/map_markers.h"
#include "interface/hud/game_hud.h"
#include "trucks/control/trucks_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using Korvane::Gui::GameHud;
using Korvane::Gui::MapManager;
using Korvane::Physics::Trucks::TrucksManager;

class Map : public FrontEnd {
protected:
    void OpenTheProvingGround() {
        Launch("game_proving");
        RunSeconds(1.0);
    }

    static MapManager& TheMap() { return *MapManager::Instance(); }
    static bool MapShows() { return MapManager::Instance()->IsShown() && Shows("MapMenu"); }
    static Vec3 CameraAt() { return TheMap().MapCamera()->Owner().LocalPosition(); }
};

TEST_F(Map, OpensFromTheHudByTouchAndByKeyPansZoomsAndCloses) {
    OpenTheProvingGround();
    ASSERT_FALSE(MapShows());
    Tap("MapBtn");
    ASSERT_TRUE(MapShows());
    EXPECT_FALSE(GameHud::Instance()->IsShow());
    PhotographAtEveryShape("map");

    const Vec2 centre = Vec2(Screen::Size()) * Vec2(0.65f, 0.5f);
    const Vec3 before = CameraAt();
    Drag(centre, centre + Vec2(-200.0f, 0.0f));
    EXPECT_GT(CameraAt().x, before.x + 0.05f) << "dragging the ground to the left shows what lies east";

    const float zoom = TheMap().CameraZoom();
    Pinch(centre, 100.0f, 300.0f);
    EXPECT_LT(TheMap().CameraZoom(), zoom) << "spreading the fingers brings the camera closer";
    Screenshot("map-near");

    PressKey("m");
    EXPECT_FALSE(MapShows());
    EXPECT_TRUE(GameHud::Instance()->IsShow());
    PressKey("m");
    EXPECT_TRUE(MapShows());
    PressKey("escape");
    EXPECT_FALSE(MapShows());
}

}  // namespace
}  // namespace Testing
