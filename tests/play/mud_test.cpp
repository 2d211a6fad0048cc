// Real trucks in the proving ground's bog.
#include "engine/render/scene/camera.h"
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "play/player/player.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::GameTerrain {
namespace {

using namespace Physics::Trucks;
using Vek::Services::ServicesManager;

constexpr Vec2 beforeTheBog{-46.0f, -61.0f};
constexpr float intoTheBog = 78.0f;

class Bog : public Testing::Player {
protected:
    void Open(const std::string& savedFile = "bog") {
        Launch("game_proving");
        ServicesManager::Instance()->SetFileSaveName(savedFile);
        ServicesManager::Instance()->FileSave().Load();
    }

    Truck& SetOff(std::string_view model, Vec2 place, float heading) {
        const Engine::Ref<Truck> truck = TrucksManager::Instance()->Instantiate(
            model, XAY(place, Terrain().GetHeight(place) + 0.1f), Engine::FromEuler({0.0f, heading, 0.0f}));
        TrucksManager::Instance()->SetActiveTruck(truck);
        Control().OnIgnitionPressed();
        WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
        Control().OnHandbrakePressed();
        Control().SetAccelerating(true);
        return *truck;
    }

    static void ShootFromBehind(const Truck& truck, std::string_view name) {
        Engine::Object& eye = Engine::Object::Create("Eye");
        eye.SetPosition(truck.Owner().Position() + Vec3(-10.0f, 3.5f, -4.5f));
        eye.LookAt(truck.Owner().Position() + Vec3(-3.0f, 0.0f, -0.5f));
        auto& camera = eye.Add<Engine::Camera>();
        camera.fieldOfView = 45.0f;
        camera.order = 1;
        Screenshot(name);
    }

    /// Metres by which the drawn surface, and the collider, lie below the untouched ground.
    static Vec2 RutAt(Vec2 place) {
        Vec2 uv;
        const TerrainBlock& block = Terrain().GetBlockAndUVSimple(place, uv);
        float drawn = 0.0f;
        if (block.mudMapRenderTexture) {
            const Int2 texel(uv * 128.0f);
            drawn = 1.24f - block.mudMapRenderTexture->ToImage().At(texel.x, texel.y).r / 255.0f * 2.04f;
        }
        return {drawn, Terrain().GetHeightInterpolated(place) - Terrain().HeightMap().SampleHeight(XAY(place, 0.0f))};
    }

    static TerrainWorld& Terrain() { return *TerrainWorld::Instance(); }
    static TruckControl& Control() { return *TruckControl::Instance(); }
};

TEST_F(Bog, SpinningWheelsDigRutsThatOutlastTwoRestartsButNotANewGame) {
    Open();
    const Truck& truck = SetOff("zil130", beforeTheBog, intoTheBog);
    WaitUntil(
        "it is in the bog", [&] { return truck.Owner().Position().x > -31.0f; }, 30.0);
    const Vec2 place = XZ(truck.Wheels().back()->WheelOrg());
    RunSeconds(4.0);
    ShootFromBehind(truck, "bog_spinning");
    EXPECT_LT(truck.GetForwardLinVel(), 1.2f);
    const Vec2 dug = RutAt(place);
    EXPECT_GT(dug.y, 0.45f);
    EXPECT_NEAR(dug.x, dug.y, 0.25f);

    for (int restart = 0; restart < 2; ++restart) {
        ServicesManager::Instance()->FileSave().Save();
        Quit();
        Open();
        EXPECT_THAT(RutAt(place), IsNear(dug, 0.02f));
    }
    Quit();
    Open("new_game");
    EXPECT_EQ(RutAt(place).x, 0.0f);
    EXPECT_LT(RutAt(place).y, dug.y - 0.1f);
}

TEST_F(Bog, AllWheelDriveWadesThroughAndLeavesRutsAsDeepAsItSinks) {
    Open();
    const Truck& truck = SetOff("kraz255", beforeTheBog, intoTheBog);
    Control().SetAllWheelDrive(true);
    Control().SetDiffLock(true);
    WaitUntil(
        "it is in the bog", [&] { return truck.Owner().Position().x > -20.0f; }, 30.0);
    const Vec2 place = XZ(truck.Wheels().back()->WheelOrg());
    RunSeconds(4.0);
    ShootFromBehind(truck, "bog_wading");
    EXPECT_THAT(truck.GetForwardLinVel(), testing::AllOf(testing::Gt(0.7f), testing::Lt(2.5f)));
    EXPECT_GT(RutAt(place).x, 0.15f);
    EXPECT_NEAR(RutAt(place).x, RutAt(place).y, 0.12f);
}

TEST_F(Bog, AsphaltTakesNoRut) {
    Open();
    const Truck& truck = SetOff("zil130", {-66.0f, -42.0f}, 0.0f);
    for (int step = 0; step < 90; ++step) {
        truck.Wheels().back()->Body().SetAngularVelocity(Engine::Axis::right * 12.0f);
        RunFrames();
    }
    EXPECT_TRUE(std::ranges::none_of(Terrain().Blocks(), &TerrainBlock::needSave));
}

}  // namespace
}  // namespace Korvane::GameTerrain
