// Real trucks on the proving ground: in its bog, in its far ford and at its edge.
#include "engine/core/files.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/content.h"
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "play/player/player.h"
#include "terrain/water/water_system.h"
#include "terrain/world/terrain_world.h"
#include "terrain/world/world_borders.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::GameTerrain {
namespace {

using namespace Physics::Trucks;
using Vek::Services::ServicesManager;

// World x and z in metres; the headings are yaw in degrees. At 90 a truck drives towards +x, so 78
// points it mostly along x with a slight drift to +z.
constexpr Vec2 beforeTheBog{-46.0f, -61.0f};
constexpr float intoTheBog = 78.0f;

class ProvingGround : public Testing::Player {
protected:
    // The save name is set before Load, so that the entries read are those of `savedFile`. Opening
    // again under the same name after a Quit brings back what was saved; another name leaves it
    // aside.
    void Open(const std::string& savedFile = "bog") {
        Launch("game_proving");
        ServicesManager::Instance()->SetFileSaveName(savedFile);
        ServicesManager::Instance()->FileSave().Load();
    }

    // Drops the truck from 0.1 m above the ground and makes it the active one before touching the
    // ignition, since the controls take no truck as an argument. The accelerator is still held on
    // return, so the truck drives on while a test merely waits.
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

    /// With `atEveryShape`, at 4:3, 16:9 and 20:9.
    void ShootFromBehind(const Truck& truck, std::string_view name, bool atEveryShape = false) {
        Engine::Object& eye = Engine::Object::Create("Eye");
        // The offsets are along the world's axes, not the truck's, so this is a view from behind
        // only for a truck heading roughly towards +x.
        eye.SetPosition(truck.Owner().Position() + Vec3(-10.0f, 3.5f, -4.5f));
        eye.LookAt(truck.Owner().Position() + Vec3(-3.0f, 0.0f, -0.5f));
        auto& camera = eye.Add<Engine::Camera>();
        camera.fieldOfView = 45.0f;
        camera.order = 1;
        // The cast drops Screenshot's result, because both arms of the conditional must be void.
        atEveryShape ? ScreenshotAtEveryShape(name) : static_cast<void>(Screenshot(name));
        eye.Destroy();
    }

    // Gives 0 when no wheel is in water, as the search starts from there.
    static float DeepestWheel(const Truck& truck) {
        float deepest = 0.0f;
        for (const auto& wheel : truck.Wheels()) {
            deepest = std::max(deepest, wheel->Water().Depth());
        }
        return deepest;
    }

    /// Every wheel has sunk into the bog.
    static bool IsInMud(const Truck& truck) {
        return std::ranges::all_of(truck.Wheels(), [](const auto& wheel) { return wheel->Mud().depth > 0.3f; });
    }

    static TerrainWorld& Terrain() { return *TerrainWorld::Instance(); }
    static TruckControl& Control() { return *TruckControl::Instance(); }
};

class Bog : public ProvingGround {
protected:
    /// Metres by which the drawn surface, and the collider, lie below the untouched ground.
    static Vec2 RutAt(Vec2 place) {
        Vec2 uv;
        const TerrainBlock& block = Terrain().GetBlockAndUVSimple(place, uv);
        float drawn = 0.0f;
        // A block without a mud texture counts as undisturbed: the drawn depth stays 0.
        if (block.mudMapRenderTexture) {
            // uv runs from 0 to 1 over the block, so 0.5 falls on texel 64 of 128.
            const Int2 texel(uv * 128.0f);
            // One step of red is 2.04 / 255 = 0.008 m, and less red means a deeper rut: 155 is
            // level ground, 100 a rut of 0.44 m, and anything above 155 a raised rim.
            drawn = 1.24f - block.mudMapRenderTexture->ToImage().At(texel.x, texel.y).r / 255.0f * 2.04f;
        }
        // The collider's figure need not be 0 on undug ground: the height map lies lower by
        // TerrainTools::heightMapOffset, as the last test checks on the road. Compare it with
        // another reading rather than with 0.
        return {drawn, Terrain().GetHeightInterpolated(place) - Terrain().HeightMap().SampleHeight(XAY(place, 0.0f))};
    }
};

TEST_F(Bog, SpinningWheelsDigRutsThatOutlastTwoRestartsButNotANewGame) {
    Open();
    const Truck& truck = SetOff("zil130", beforeTheBog, intoTheBog);
    WaitUntil(
        "it bogs down", [&] { return IsInMud(truck) && truck.GetForwardLinVel() < 0.15f; }, 40.0);
    // The fastest wheel is the one that digs, so the rut is measured under it. Its place is kept
    // as plain coordinates, which remain usable after Quit.
    const auto spinning = std::ranges::max(truck.Wheels(), {}, [](const auto& wheel) { return wheel->WheelAngVel(); });
    const Vec2 place = XZ(spinning->WheelOrg());
    RunSeconds(4.0);
    ShootFromBehind(truck, "bog_spinning");
    EXPECT_LT(truck.GetForwardLinVel(), 1.2f);
    const Vec2 dug = RutAt(place);
    EXPECT_GT(dug.y, 0.45f);
    EXPECT_NEAR(dug.x, dug.y, 0.25f);

    // The second round saves what the first one loaded, so a loss in either direction shows up. No
    // truck is set off again, and both readings are held against the first one, so small errors
    // cannot add up unnoticed.
    for (int restart = 0; restart < 2; ++restart) {
        ServicesManager::Instance()->FileSave().Save();
        Quit();
        Open();
        EXPECT_THAT(RutAt(place), IsNear(dug, 0.02f));
    }
    Quit();
    Open("new_game");
    // Exactly 0 is what RutAt returns for a block without a mud texture. The collider's depth on
    // the next line is only compared with the old rut, because of its constant offset.
    EXPECT_EQ(RutAt(place).x, 0.0f);
    EXPECT_LT(RutAt(place).y, dug.y - 0.1f);
}

TEST_F(Bog, AllWheelDriveWadesThroughAndLeavesRutsAsDeepAsItSinks) {
    Open();
    const Truck& truck = SetOff("kraz255", beforeTheBog, intoTheBog);
    Control().SetAllWheelDrive(true);
    Control().SetDiffLock(true);
    WaitUntil(
        "it is in the bog", [&] { return truck.Owner().Position().x > -20.0f; }, 60.0);
    // Taken before the four seconds of driving, so that the truck moves on and leaves the rut
    // behind the spot it had reached.
    const Vec2 place = XZ(truck.Wheels().back()->WheelOrg());
    const Vec3 from = truck.Owner().Position();
    RunSeconds(4.0);
    ShootFromBehind(truck, "bog_wading");
    // Slowly, through mud over its wheels, but three times as fast as a truck that has dug itself in.
    EXPECT_THAT(glm::distance(truck.Owner().Position(), from) / 4.0f,
                testing::AllOf(testing::Gt(0.3f), testing::Lt(2.5f)));
    EXPECT_GT(RutAt(place).x, 0.15f);
    EXPECT_NEAR(RutAt(place).x, RutAt(place).y, 0.12f);
}

TEST_F(Bog, AsphaltTakesNoRut) {
    Open();
    const Truck& truck = SetOff("zil130", {-66.0f, -42.0f}, 0.0f);
    for (int step = 0; step < 90; ++step) {
        // Set anew before each frame, or friction would slow the wheel. At heading 0 the axle lies
        // along the world's x axis, which is why Axis::right serves here.
        truck.Wheels().back()->Body().SetAngularVelocity(Engine::Axis::right * 12.0f);
        RunFrames();
    }
    EXPECT_TRUE(std::ranges::none_of(Terrain().Blocks(), &TerrainBlock::needSave));
}

/// The south ford lies some 100 m from the origin, beyond the water's first span.
constexpr Vec2 beforeTheFord{-2.0f, -101.3f};
constexpr float acrossTheFord = 90.0f;

class Ford : public ProvingGround {
protected:
    static WaterSystem& Simulation() { return *Terrain().World()->FindSystem<WaterSystem>(); }

    /// The simulated water at a point: red is the height of its waves, green and blue its flow, alpha its foam.
    static Color32 WaterAt(Vec2 place) {
        // The first two components are the corner of the simulated span, the last two scale metres
        // to 0..1. A place halfway across lands in the middle of the map. Nothing clamps the
        // texel, so the place must lie within the span.
        const Vec4 span = Simulation().GetSimulationData().positionData;
        const Int2 texel((place - Vec2(span)) * Vec2(span.z, span.w) * Vec2(TerrainTools::waterSimMapSize));
        return Simulation().SimultaionMaps()[Simulation().ActualSimultaionMapIndex()]->ToImage().At(texel.x, texel.y);
    }
};

TEST_F(Ford, ATruckWadesTheFarRiverInAWakeOfWavesAndFoamAndTheHornFoamsTheWater) {
    Open("ford");
    const Truck& truck = SetOff("kraz255", beforeTheFord, acrossTheFord);
    WaitUntil("it wades", [&] { return DeepestWheel(truck) > 0.3f; });
    // The span must have moved along with the truck; otherwise WaterAt would have no water to read
    // at this ford.
    const BlocksSpan span = Simulation().GetBlocksSpan();
    const Int2 under = Terrain().GetBlockIndex(XZ(truck.Owner().Position()));
    EXPECT_TRUE(glm::all(glm::lessThanEqual(span.start, under)) && glm::all(glm::lessThanEqual(under, span.end)));
    // The river runs towards -z, and the wheels feel it.
    EXPECT_LT(truck.Wheels().front()->Water().Velocity().z, -0.3f);

    RunSeconds(0.6);
    ShootFromBehind(truck, "ford_wake", true);
    const Vec2 front = XZ(truck.Wheels().front()->WheelOrg());
    const Vec2 rear = XZ(truck.Wheels().back()->WheelOrg());
    int bowWave = 0;
    // Five samples, from 0.5 m to 1.5 m ahead of the front wheel. The highest counts, as the crest
    // may be at any of them.
    for (float ahead = 0.5f; ahead <= 1.5f; ahead += 0.25f) {
        bowWave = std::max(bowWave, int{WaterAt(front + Vec2(ahead, 0.0f)).r});
    }
    int wake = 0;
    // From 2 m behind the rear wheel up to the front one, along the rear wheel's z.
    for (Vec2 place = rear - Vec2(2.0f, 0.0f); place.x < front.x; place.x += 0.5f) {
        wake = std::max(wake, int{WaterAt(place).a});
    }
    EXPECT_GT(bowWave, WaterSystem::waterSimDefault.r + 16);
    EXPECT_GT(wake, 64);
    EXPECT_EQ(WaterAt({26.0f, -94.0f}), WaterSystem::waterSimDefault) << "upstream the water lies undisturbed";

    // The horn foams the water around the truck, out to 2 m and more. The current carries the wake the other way.
    const float patchRadius = 2.0f * truck.GetChassisMass() / 24000.0f + 2.0f;
    const Vec2 upstream = XZ(truck.Owner().Position()) + Vec2(0.0f, 0.85f * patchRadius);
    // The low reading beforehand shows that the foam found afterwards comes from the horn.
    EXPECT_LT(WaterAt(upstream).a, 16) << "only the odd fleck from the wheels";
    Tap("HornBtn");
    RunSeconds(0.4);
    EXPECT_GT(WaterAt(upstream).a, 40);
    WaitUntil("it climbs out on the far bank", [&] { return truck.Owner().Position().x > 36.0f; });
}

TEST_F(ProvingGround, TheEdgeStopsATruckShortOfTheWallThatItShows) {
    Open();
    constexpr float edge = 128.0f;
    const Truck& truck = SetOff("kraz255", {44.0f, -100.0f}, 90.0f);
    const Engine::Object& wall = *Find<WorldBorders>().Owner().Find("Right");
    EXPECT_FALSE(wall.IsActiveInTree());
    WaitUntil(
        "the wall shows", [&] { return wall.IsActiveInTree(); }, 30.0);
    // Read as soon as the wall turns active, while the truck is still near x = 64, the distance at
    // which it appears.
    EXPECT_NEAR(truck.Owner().Position().x, edge - 64.0f, 0.5f);
    // The truck is stopped dead at the line each time that it gets there, and rolls back down the rim.
    constexpr float line = edge - 14.0f;
    float farthest = 0.0f;
    // Serves twice: as the condition of the wait, and by hand in the loop below, where only its
    // update of `farthest` matters. The 90 further frames would catch a truck that creeps past x =
    // 114 after first reaching it.
    const auto watch = [&] {
        farthest = std::max(farthest, truck.Owner().Position().x);
        return farthest > line - 0.01f;
    };
    WaitUntil("it reaches the line", watch, 40.0);
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames();
        watch();
    }
    ShootFromBehind(truck, "edge_wall");
    EXPECT_LE(farthest, line + 1e-3f);
    EXPECT_NEAR(wall.Position().x, edge - 7.0f, 1e-3f);
    EXPECT_NEAR(wall.Position().z, truck.Owner().Position().z, 1e-3f);
}

/// The player's own view, HUD and all, at each shape of screen: on the road, stuck in the bog and in the ford.
TEST_F(ProvingGround, TheHudStaysClearOverATruckOnTheRoadInTheBogAndInTheFord) {
    // The short run after each resize gives the interface time to settle before the controls are
    // tried.
    const auto shootAtEveryShape = [this](const std::string& place) {
        const std::pair<const char*, Engine::Int2> screens[] = {
            {"4x3", {1024, 768}}, {"16x9", {1280, 720}}, {"20x9", {1600, 720}}};
        for (const auto& [shape, size] : screens) {
            ResizeScreen(size);
            RunSeconds(0.3);
            for (const char* control : {"AccelerateButton", "BrakeBtn", "PauseBtn", "SteeringStick/Steering"}) {
                EXPECT_TRUE(CanTap(control)) << control << " " << place << " at " << shape;
            }
            Screenshot("hud-" + place + "-" + shape);
        }
    };
    Open();
    const Truck& onTheRoad = SetOff("uaz469", {-66.0f, -42.0f}, 0.0f);
    WaitUntil("it is under way", [&] { return onTheRoad.GetForwardLinVel() > 3.0f; });
    shootAtEveryShape("road");

    // The second truck joins the first in the same level and takes over as the active one, so the
    // HUD now belongs to it. The ford needs a fresh start under its own save name.
    const Truck& inTheBog = SetOff("zil130", beforeTheBog, intoTheBog);
    WaitUntil(
        "it is in the bog", [&] { return IsInMud(inTheBog); }, 30.0);
    RunSeconds(4.0);
    EXPECT_LT(inTheBog.GetForwardLinVel(), 1.2f);
    shootAtEveryShape("bog");

    Quit();
    Open("ford");
    const Truck& inTheFord = SetOff("kraz255", beforeTheFord, acrossTheFord);
    WaitUntil("it wades", [&] { return DeepestWheel(inTheFord) > 0.3f; });
    shootAtEveryShape("ford");
}

TEST_F(ProvingGround, AHalfLevelFileIsReportedByNameAndLeadsBackToTheMainMenu) {
    constexpr std::string_view file = "game_proving/BlocksData.bin";
    Testing::UseBakedContent();
    const Engine::Bytes whole = Engine::Content::Read(file);
    // Adds the first half of the file under the same name, so that the level's load meets data
    // that ends too early.
    Engine::Content::AddFile(std::string(file), std::string(Engine::AsText(whole).substr(0, whole.size() / 2)));
    // Launched directly, since Open would go on to load a save for a level that is not expected to
    // come up.
    Launch("game_proving");
    WaitForScene("MainMenu");
    EXPECT_TRUE(TakeError(file));
    WaitUntil("the main menu can be used", [] { return CanTap("ProvingBtn"); });
}

TEST_F(ProvingGround, ADamagedSavedEntryIsLoggedAndTheLevelLoadsWithoutIt) {
    Open("damaged");
    ServicesManager::Instance()->FileSave().Save();
    // The save is edited between Quit and the next Open, which reads it again.
    Quit();
    const std::filesystem::path saved = dataFolder / "damaged";
    std::string text = Engine::Files::ReadText(saved);
    const size_t value = text.find("H4sI");  // GZip's magic number, in Base64.
    // Stops here if no compressed value was written, as replacing at npos would throw.
    ASSERT_NE(value, std::string::npos);
    // Twelve characters give way to eight: the value still starts like GZip data but is four
    // characters short and broken after its start. Only the first such value is touched.
    text.replace(value, 12, "H4sIAAAA");
    Engine::Files::WriteSafely(saved, Engine::AsBytes(text));

    Open("damaged");
    EXPECT_TRUE(TakeError("Blocks"));
    EXPECT_FALSE(Terrain().HasFailedToLoad());
    // With the entry dropped, no block may count as changed, and the height map must sit at its
    // usual offset below the ground.
    EXPECT_TRUE(std::ranges::none_of(Terrain().Blocks(), &TerrainBlock::needSave));
    constexpr Vec2 onTheRoad{-66.0f, -42.0f};
    EXPECT_NEAR(Terrain().HeightMap().SampleHeight(XAY(onTheRoad, 0.0f)),
                Terrain().GetHeightInterpolated(onTheRoad) - TerrainTools::heightMapOffset, 0.01f);
}

}  // namespace
}  // namespace Korvane::GameTerrain
