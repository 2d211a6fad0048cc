// Carrying a small car on a lorry's flatbed on the plains: the six-wheeler stands with its deck at the loading ramp in
// the depot's yard, the little saloon is driven up the ramp and onto the deck, and the player takes the lorry, which
// earns CARRIER once it has carried the car far enough.
#include "engine/render/scene/camera.h"
#include "engine/scene/scenes.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "interface/menus/menu_manager.h"
#include "play/player/player.h"
#include "progress/achievements_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Achievements {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckControl;
using Physics::Trucks::TrucksManager;

/// Along the ramp from its foot: where its landing ends, and how far the flatbed's deck reaches forward of the lorry's
/// back end.
constexpr float landingEnd = 9.5f;
constexpr float deckBehindOrigin = 4.85f;

class Carrier : public Testing::Player {
protected:
    Carrier() {
        frameSeconds = 1.0 / 30.0;
        Launch("level_plains");
    }

    static AchievementData& Record() { return *AchievementsManager::Instance()->Find(AchievementType::CARRIER); }
    static Truck& Driven() { return *TrucksManager::Instance()->ActiveTruck(); }
    static TruckControl& Control() { return *TruckControl::Instance(); }

    static const Engine::Object& Ramp() {
        const Engine::Object* ramp = Engine::Scenes::FindObject("LoadingRamp", Engine::Search::WithInactive);
        if (!ramp) {
            throw Engine::Error("the plains have no loading ramp");
        }
        return *ramp;
    }
    /// A point `along` the ramp from its foot, on the ground.
    static Vec3 OnRamp(float along) {
        const Vec3 point = Ramp().TransformPoint({0.0f, 0.0f, along});
        return XAY(XZ(point), GameTerrain::TerrainWorld::Instance()->GetHeight(XZ(point)) + 0.1f);
    }
    static float Along(const Truck& truck) { return Ramp().InverseTransformPoint(truck.Owner().Position()).z; }

    /// The ground under each wheel is at least half a metre below its tyre.
    static bool IsClearOfTheGround(const Truck& truck) {
        const auto& terrain = *GameTerrain::TerrainWorld::Instance();
        return std::ranges::all_of(truck.Wheels(), [&](const auto& wheel) {
            const Vec3 hub = wheel->WheelOrg();
            return hub.y >= terrain.GetHeight(XZ(hub)) + wheel->Radius() + 0.5f;
        });
    }

    void StartDriving() {
        if (!Control().IsEngineStarted()) {
            PressKey("e");
            WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
        }
        if (Control().IsHanbrakeEnabled()) {
            PressKey("space");
        }
    }
    void Park() {
        HoldKey("s");
        WaitUntil("it stops", [] { return std::abs(Driven().GetForwardLinVel()) < 0.1f; });
        ReleaseKey("s");
        PressKey("space");
    }

    /// Takes the wheel of a truck where it stands, through the map's trucks and the prompt that the card opens.
    void ChangeTo(std::string_view name) {
        PressKey("m");
        WaitUntil("the map shows", [] { return Gui::MenuManager::Instance()->IsMenuShowing("MapMenu"); });
        Tap("TrucksTab");
        Tap(fmt::format("MapMenu/{}", name));
        WaitUntil("the truck is taken or the prompt shows",
                  [&] { return CanTap("MessageMenu/NoButton") || Driven().Owner().Name() == name; });
        if (CanTap("MessageMenu/NoButton")) {
            Tap("MessageMenu/NoButton");
        }
        WaitUntil("the truck is taken", [&] { return Driven().Owner().Name() == name; });
        RunSeconds(0.5);
    }

    void Shoot(std::string_view name, const Truck& truck) {
        Engine::Object& eye = Engine::Object::Create("Eye");
        eye.SetPosition(truck.Owner().TransformPoint({-7.0f, 4.0f, -8.0f}));
        eye.LookAt(truck.Owner().TransformPoint({0.0f, 1.5f, -1.5f}));
        auto& camera = eye.Add<Engine::Camera>();
        camera.fieldOfView = 50.0f;
        camera.order = 1;
        Screenshot(name);
        eye.Destroy();
    }
};

TEST_F(Carrier, TheSaloonDrivenUpTheRampRidesOnTheFlatbedAndEarnsIt) {
    TrucksManager& trucks = *TrucksManager::Instance();
    // The level's old six-wheeler, locked at the old depot, comes with the flatbed.
    const auto withFlatbed = std::ranges::count_if(trucks.Trucks(), [](const auto& truck) {
        return std::ranges::any_of(truck->AddonsManager().PlacedAddons(),
                                   [](const auto& addon) { return addon->Name() == "flatbed"; });
    });
    EXPECT_EQ(withFlatbed, 1);
    trucks.DestroyAllTrucks();
    RunFrames();

    const Engine::Quat facing = Ramp().Rotation();
    // The lorry stands with its deck's back edge at the landing, and the flatbed is fitted.
    const Engine::Ref<Truck> lorry =
        trucks.Instantiate("kraz255", OnRamp(landingEnd + 0.1f + deckBehindOrigin), facing);
    RunSeconds(1.0);
    auto& addons = lorry->AddonsManager();
    const auto flatbed =
        std::ranges::find_if(addons.AddonsList(), [](const auto& addon) { return addon->Name() == "flatbed"; });
    ASSERT_NE(flatbed, addons.AddonsList().end());
    addons.SetAddonToSlot(**flatbed);
    trucks.SetActiveTruck(lorry);
    RunFrames();
    const Engine::Ref<Truck> saloon = trucks.Instantiate("zaz968m", OnRamp(-5.0f), facing);
    trucks.SetActiveTruck(saloon);  // The lorry is left with its park brake on.
    RunSeconds(2.0);

    // Up the ramp, over the landing and onto the deck, and stopped short of the headboard.
    StartDriving();
    HoldKey("w");
    WaitUntil(
        "the saloon is on the deck", [&] { return Along(*saloon) > landingEnd + 1.8f; }, 40.0);
    ReleaseKey("w");
    Park();
    RunSeconds(2.0);
    Shoot("carrier_loaded", *lorry);
    ASSERT_TRUE(IsClearOfTheGround(*saloon)) << "at " << Along(*saloon) << " m along the ramp";
    EXPECT_FALSE(Record().IsCompleted());

    // The player takes the lorry and drives off to the log station and on along the safe road. It comes round onto
    // the yard's road short of the log station, so that it enters the lane straight and not against the gantry's leg.
    ChangeTo(lorry->Owner().Name());
    StartDriving();
    const auto isEarned = [] { return Record().IsCompleted(); };
    const std::array<Vec2, 4> toTheRoad{Vec2{-170.0f, -152.5f}, Vec2{-176.0f, -158.5f}, Vec2{-180.0f, -161.5f},
                                        Vec2{-184.0f, -162.0f}};
    DriveThrough(lorry->Owner(), toTheRoad, 4.0f, 60.0);
    DriveAlong(lorry->Owner(), "to_logs", 5.0f, 120.0, isEarned);
    if (!isEarned()) {
        DriveAlong(lorry->Owner(), "safe", 4.0f, 300.0, isEarned);
    }
    Shoot("carrier_earned", *lorry);
    EXPECT_TRUE(isEarned()) << Record().Value() << " m carried";
    EXPECT_TRUE(IsClearOfTheGround(*saloon)) << "the saloon stays on the deck";
    EXPECT_LT(glm::distance(saloon->Owner().Position(), lorry->Owner().Position()), 8.0f);
}

}  // namespace
}  // namespace Korvane::Achievements
