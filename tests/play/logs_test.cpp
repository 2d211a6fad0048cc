// The loose log bundles by the proving ground's yard, and a load of them as a bunk carries it.
#include "trucks/logs/logs.h"

#include "framework/tools/extensions/vector_extentions.h"
#include "play/player/player.h"
#include "terrain/world/terrain_world.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/logs/load_area.h"
#include "trucks/logs/manual_logs.h"

namespace Korvane::Physics::Trucks {
namespace {

using namespace Engine;

// Launches the proving ground and checks log bundles in three situations: at rest on the ground,
// as ready-made loads placed from templates, and laid by hand on a truck's bunk until they become
// its load. The tests find their bundles by scanning the scene, so a launch has to come first. The
// tests with physics let simulated time pass after a change before they measure, since positions,
// speeds and load status depend on bodies having settled.
class LooseLogs : public Testing::Player {
protected:
    /// The loose bundles at the yard's north-east corner; the level's scavenge piles hold others far from there.
    static std::vector<ManualLogs*> Bundles() {
        std::vector<ManualLogs*> yard;
        for (ManualLogs* bundle : Scenes::FindComponents<ManualLogs>()) {
            const Vec3 at = bundle->Owner().Position();
            // Only x and z count, so a bundle's height cannot exclude it. One at x -50, z -45 is
            // 8.5 and 6 metres off, about 10.4 in all, and is kept; one at exactly 15 metres is
            // not.
            if (glm::distance(Vec2(at.x, at.z), Vec2(-58.5f, -51.0f)) < 15.0f) {
                yard.push_back(bundle);
            }
        }
        return yard;
    }

    static void ShootFrom(const Vec3& eye, const Vec3& lookAt, std::string_view name) {
        ShotFrom(name, eye, lookAt, 50.0f);
    }
};

TEST_F(LooseLogs, TheBundlesByTheYardSettleOnTheGroundAndAreNotOnAnyTruck) {
    Launch("game_proving");
    RunSeconds(4.0);
    const std::vector<ManualLogs*> bundles = Bundles();
    std::map<LogsType, int> kinds;
    for (ManualLogs* bundle : bundles) {
        ++kinds[bundle->GetLogsType()];
        EXPECT_TRUE(bundle->IsScattered()) << bundle->Owner().Path() << " has not touched the ground";
        EXPECT_LT(glm::length(bundle->Body()->Velocity()), 0.05f) << bundle->Owner().Path();
        // The up vector's y is the cosine of the tilt, so 0.95 allows a lean of about 18 degrees
        // on uneven ground.
        EXPECT_GT(bundle->Owner().Up().y, 0.95f) << bundle->Owner().Path() << " rolled over";
        // No truck on the proving ground starts with a log bunk.
        EXPECT_EQ(bundle->GetLoadStatusInfo().status, ManualLogs::Status::AREA_TYPE_INCOMPATIBLE);
        EXPECT_EQ(bundle->ManualLogsButton(), nullptr);
    }
    // The maps must match exactly, so a missing bundle, an extra one or an unexpected kind fails
    // here.
    EXPECT_EQ(kinds, (std::map<LogsType, int>{{LogsType::SHORT, 4}, {LogsType::MEDIUM, 3}, {LogsType::LONG, 2}}));
    const Vec3 middle = bundles.front()->Owner().Position();
    ShootFrom(middle + Vec3(-5.0f, 3.5f, -9.0f), middle + Vec3(4.0f, 0.0f, 0.0f), "logs-by-the-yard");
}

TEST_F(LooseLogs, ALoadOfEachKindShowsItsBundles) {
    Launch("game_proving");
    RunFrames();
    const Vec3 middle = Bundles().front()->Owner().Position() + Vec3(0.0f, 0.0f, 8.0f);
    Object& stand = Object::Create("Stand");
    float x = 0.0f;
    for (const char* kind : {"short_load", "medium_load", "long_load"}) {
        Object& load = Instantiate(LoadTemplate(fmt::format("trucks/logs/{}", kind)),
                                   {.parent = &stand, .position = middle + Vec3(x, 0.6f, 0.0f)});
        load.Require<Logs>().Activate();
        // The loads get x offsets of 0, 3 and 6 metres, which sets them side by side for the
        // picture.
        x += 3.0f;
    }
    RunFrames(2);
    ShootFrom(middle + Vec3(-2.0f, 5.0f, -12.0f), middle + Vec3(4.0f, 0.5f, 0.0f), "logs-loads");
}

// The crane that lays bundles is still to come, so they are set on the bunk by hand; loading them is what is tested.
TEST_F(LooseLogs, FourShortBundlesLaidOnALorrysBunkBecomeItsLoad) {
    Launch("game_proving");
    RunFrames();
    const Vec2 place{-46.0f, -61.0f};
    const float height = GameTerrain::TerrainWorld::Instance()->GetHeight(place) + 0.1f;
    const Ref<Truck> truck =
        TrucksManager::Instance()->Instantiate("zil130", XAY(place, height), FromEuler({0.0f, 78.0f, 0.0f}));
    TrucksManager::Instance()->SetActiveTruck(truck);
    TruckAddon* bunk = nullptr;
    for (const Ref<TruckAddon>& addon : truck->AddonsManager().AddonsList()) {
        // A non-matching addon leaves the pointer as it was, so it stays null when no addon has
        // the name.
        bunk = addon->Name() == "zil_carriage" ? addon.Get() : bunk;
    }
    ASSERT_NE(bunk, nullptr);
    truck->AddonsManager().SetAddonToSlot(*bunk);
    RunSeconds(2.0);
    // Taken while the bunk is still empty, as the baseline for the mass checks after loading and
    // after removal.
    const float emptyMass = bunk->AddonMass();

    std::vector<ManualLogs*> shorts;
    std::ranges::copy_if(Bundles(), std::back_inserter(shorts),
                         [](const ManualLogs* bundle) { return bundle->GetLogsType() == LogsType::SHORT; });
    // This has to stop the test, because the loop below indexes four spots by the number of
    // bundles.
    ASSERT_EQ(shorts.size(), 4u);
    // Offsets in the bunk's own space: two columns 0.9 metres apart in two layers, the upper one
    // 0.72 metres higher.
    const Vec3 spots[] = {{-0.45f, 0.7f, 0.0f}, {0.45f, 0.7f, 0.0f}, {-0.45f, 1.42f, 0.0f}, {0.45f, 1.42f, 0.0f}};
    for (size_t index = 0; index < shorts.size(); ++index) {
        Object& bundle = shorts[index]->Owner();
        bundle.SetPosition(bunk->Owner().TransformPoint(spots[index]));
        bundle.SetRotation(bunk->Owner().Rotation());
        // Clears any speed left from before the move, so the bundle starts at rest on the bunk.
        shorts[index]->Body()->SetVelocity(Vec3(0.0f));
    }
    RunSeconds(1.5);
    ASSERT_EQ(shorts[0]->GetLoadStatusInfo().status, ManualLogs::Status::READY_TO_LOAD);
    ShootFrom(truck->Owner().TransformPoint({6.0f, 4.0f, -8.0f}), truck->Owner().TransformPoint({0.0f, 1.5f, -1.5f}),
              "logs_zil130_laid");

    // What the load button does once the bundles are ready.
    LoadArea& area = *shorts[0]->Point1()->GetLoadArea();
    area.InstaniateLogs();
    ASSERT_TRUE(bunk->IsHasPlacedLog());
    EXPECT_EQ(bunk->PlacedLogsType(), LogsType::SHORT);
    EXPECT_FLOAT_EQ(bunk->AddonMass(), emptyMass + 3600.0f);
    RunSeconds(2.0);
    EXPECT_EQ(std::ranges::count_if(Bundles(),
                                    [](const ManualLogs* bundle) { return bundle->GetLogsType() == LogsType::SHORT; }),
              0)
        << "the laid bundles became the load";
    const Logs& load = *bunk->PlacedLogs();
    EXPECT_GT(load.Owner().Up().y, 0.95f);
    // Measured in the bunk's space, so the truck's place, heading and lean drop out and only a
    // shift of 5 centimetres or more fails.
    EXPECT_LT(glm::length(bunk->Owner().InverseTransformPoint(load.Owner().Position()) - Vec3(0.0f, 0.65f, 0.0f)),
              0.05f)
        << "the load rides on the bunk";
    ShootFrom(truck->Owner().TransformPoint({6.0f, 4.0f, -8.0f}), truck->Owner().TransformPoint({0.0f, 1.5f, -1.5f}),
              "logs_zil130_loaded");

    bunk->RemovePlacedLogs();
    EXPECT_FALSE(bunk->IsHasPlacedLog());
    EXPECT_FLOAT_EQ(bunk->AddonMass(), emptyMass);
}

}  // namespace
}  // namespace Korvane::Physics::Trucks
