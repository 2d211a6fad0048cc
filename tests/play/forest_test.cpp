// The proving ground's plants as a driver meets them: bushes bend, trees fall, and what fell stays fallen.
#include "engine/render/scene/camera.h"
#include "framework/services/services_manager.h"
#include "framework/shell/quality/quality_service.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "play/plants_play.h"
#include "play/player/player.h"
#include "terrain/environment/audio_manager.h"
#include "terrain/plants/grass_renderer_system.h"
#include "terrain/plants/plant_instance_system.h"
#include "terrain/plants/plant_renderer_system.h"
#include "terrain/rendering/render_components.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Physics::Trucks {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using GameTerrain::PlantComponent;
using GameTerrain::PlantStateType;
using GameTerrain::TerrainWorld;

// Drives a real truck into single plants of the proving ground and checks what becomes of them,
// then photographs the woods and checks how and where plants are drawn. A plant is followed by its
// entity, whose components hold the place and state that last; a physical copy with rigid bodies
// exists only at times, so the tests wait for it and look it up again. The driving tests run in a
// fixed order: find a plant, face it, accelerate until it gives way, back off until it is drawn
// still again. Only then are its components read or the game saved.
class Forest : public ::Testing::Player {
protected:
    Forest() { Open(); }

    /// Starts the level with its saved file, as the level manager will once it is there.
    void Open() {
        Launch("game_proving");
        // The name has to be set before Load, which reads the save that it selects. The half
        // second afterwards gives the world time to take up what was loaded before a test looks at
        // it.
        Vek::Services::ServicesManager::Instance()->SetFileSaveName("game_proving");
        Vek::Services::ServicesManager::Instance()->FileSave().Load();
        RunSeconds(0.5);
    }
    /// Saves the level and starts the game again.
    void SaveAndRestart() {
        // Saving has to come before Quit, as Open builds a new world from the level and the save.
        // References to trucks, plant copies or components from before the call must not be used
        // after it. Entity handles are used again by the felled tree's test, which relies on the
        // level giving each plant the same entity at every start.
        Vek::Services::ServicesManager::Instance()->FileSave().Save();
        Quit();
        Open();
    }

    // Fetched anew at each call and not kept in a field, so that it gives the current world after
    // a restart too.
    static Engine::EntityWorld& World() { return *TerrainWorld::Instance()->World(); }
    static TruckControl& Control() { return *TruckControl::Instance(); }

    /// The plant of that kind nearest to the yard where the trucks start, but beyond its clearing.
    static Engine::Entity NearestToTheYard(std::string_view kind) {
        // The 16 m are more than the 12 m that FacingFromTheYard steps back from the plant, so the
        // truck's place lies between the yard and the plant, and the direction between them never
        // has zero length.
        return Testing::NearestPlant(kind, Vec2(-66.0f, -62.0f), 16.0f);
    }

    static PlantStateType StateOf(Engine::Entity plant) { return World().Get<GameTerrain::PlantState>(plant).state; }
    static GameTerrain::PlantPhysicsComponent* CopyOf(Engine::Entity plant) {
        // Null as long as the plant has no physical copy, which is what the tests wait on. The
        // copy comes and goes with the truck's distance, so ask again and don't keep the pointer
        // across a BackAway.
        const auto* instance = World().Find<GameTerrain::PlantStateInstance>(plant);
        return instance ? World().Get<Engine::Ref<GameTerrain::PlantPhysicsComponent>>(instance->entity).Get()
                        : nullptr;
    }

    /// A truck 12 m from the plant, on the side of the yard, facing it.
    Truck& FacingFromTheYard(Engine::Entity plant) {
        const Vec2 target = XZ(World().Get<PlantComponent>(plant).position.Value());
        const Vec2 away = glm::normalize(Vec2(-66.0f, -62.0f) - target);
        const Vec2 place = target + away * 12.0f;
        // Headings count from +z towards +x. For a plant due east of the yard, away is (-1, 0), so
        // atan2(1, 0) gives 90 degrees and the truck looks along +x, at the plant.
        const float heading = glm::degrees(std::atan2(-away.x, -away.y));
        const Engine::Ref<Truck> truck = TrucksManager::Instance()->Instantiate(
            "kraz255", XAY(place, TerrainWorld::Instance()->GetHeight(place) + 0.3f),
            Engine::FromEuler({0.0f, heading, 0.0f}));
        TrucksManager::Instance()->SetActiveTruck(truck);
        // The truck is set down 0.3 m above the ground; this second lets it drop and settle on its
        // wheels before it is started.
        RunSeconds(1.0);
        Control().OnIgnitionPressed();
        WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
        Control().OnHandbrakePressed();
        return *truck;
    }

    void BackAway(Truck& truck, Engine::Entity plant) {
        // The tests may call this with the accelerator still held, so it is let go before braking.
        // The truck must stand before it is put into reverse.
        Control().SetAccelerating(false);
        Control().SetDecelerating(true);
        WaitUntil(
            "the truck stands", [&] { return std::abs(truck.GetForwardLinVel()) < 0.3f; }, 20.0);
        Control().SetDecelerating(false);
        // The automatic gearbox is switched off for the manual reverse to take effect; from then
        // on accelerating drives the truck backwards. Both switches are put back below, so that a
        // later SetAccelerating(true) goes forward again, as the second approach to the felled
        // tree needs.
        Control().SetRobotGearbox(false);
        Control().SetManualReverseEnabled(true);
        Control().SetAccelerating(true);
        WaitUntil(
            "the truck has left it",
            [&] {
                // Measured to the plant's component and not to its copy, which may vanish on the
                // way. It is read at each check, so a tree that has fallen counts from where it
                // now is.
                return glm::distance(truck.Owner().Position(), World().Get<PlantComponent>(plant).position.Value()) >
                       16.0f;
            },
            60.0);
        Control().SetAccelerating(false);
        Control().SetManualReverseEnabled(false);
        Control().SetRobotGearbox(true);
        // Distance alone is not enough: the plant has to be handed back from its physical copy
        // before its component can be compared or saved. A plant marked as destroyed ends the wait
        // as well, since otherwise one that snapped could hold it up until the time limit.
        WaitUntil(
            "it is drawn still again", [&] { return StateOf(plant) == PlantStateType::Renderer || IsGone(plant); },
            30.0);
    }

    /// Whether one of the level's one-shots of that kind (`Foliage` or `Break`) is playing.
    static bool Sounds(std::string_view kind) {
        // Tells only what plays at this very moment. A short sound is missed unless the caller
        // asks right at the event or polls, as the bush test does.
        const Engine::Object& pools = *Audio::AudioManager::Instance()->Owner().Find("HitSounds");
        return std::ranges::any_of(pools.Children(), [&](const std::unique_ptr<Engine::Object>& pool) {
            return pool->Name().starts_with(kind) && pool->Require<Engine::AudioSource>().IsPlaying();
        });
    }

    static bool IsGone(Engine::Entity plant) { return World().Has<GameTerrain::PlantDestroyComponent>(plant); }

    static void ShootAt(const Vec3& target, std::string_view name) {
        Engine::Object& eye = Engine::Object::Create("Eye");
        // This puts the eye about 12.7 m to the side of the target and 5 m above it, far enough to
        // show a whole lying tree.
        eye.SetPosition(target + Vec3(-9.0f, 5.0f, -9.0f));
        eye.LookAt(target + Vec3(0.0f, 1.5f, 0.0f));
        auto& camera = eye.Add<Engine::Camera>();
        camera.fieldOfView = 55.0f;
        camera.order = 1;
        Screenshot(name);
        eye.Destroy();
    }
};

TEST_F(Forest, ABushBendsUnderATruckThatDrivesIntoIt) {
    const Engine::Entity bush = NearestToTheYard("bush");
    ASSERT_TRUE(bush);
    Truck& truck = FacingFromTheYard(bush);
    Control().SetAccelerating(true);
    WaitUntil(
        "the bush is physical", [&] { return CopyOf(bush) != nullptr; }, 20.0);
    // The first child's body is what bends, while the owner stays as the reference. The reference
    // holds only while the copy exists, so it is used before BackAway and not after.
    Engine::RigidBody& stems = *CopyOf(bush)->Owner().Child(0).Get<Engine::RigidBody>();
    float mostBent = 0.0f;
    bool rustled = false;
    WaitUntil(
        "the bush bends or snaps",
        [&] {
            // The bend is the turn of the stems relative to the plant's root, so the plant's own
            // heading drops out. The largest value so far is kept, as the stems may spring back;
            // 0.2 radians are about 11 degrees.
            mostBent =
                std::max(mostBent, glm::angle(stems.Rotation() * glm::inverse(CopyOf(bush)->Owner().Rotation())));
            // Latched, because the rustle may be over by the time the bush has bent far enough.
            rustled = rustled || Sounds("Foliage");
            return mostBent > 0.2f || CopyOf(bush)->IsBroken();
        },
        20.0);
    EXPECT_TRUE(rustled) << "its leaves rustle where the truck hits them";
    BackAway(truck, bush);
}

TEST_F(Forest, AFelledTreeStaysFallenAfterDrivingAwaySavingAndRestarting) {
    const Engine::Entity tree = NearestToTheYard("spruce");
    ASSERT_TRUE(tree);
    // A copy and not a reference: the component changes when the tree falls, and the upright pose
    // is compared again after several restarts.
    const PlantComponent standing = World().Get<PlantComponent>(tree);
    Truck& truck = FacingFromTheYard(tree);
    Control().SetAccelerating(true);
    WaitUntil(
        "the tree is down", [&] { return CopyOf(tree) && CopyOf(tree)->IsBroken(); }, 30.0);
    // Has to be asked before any more time passes, or the crack may have ended.
    EXPECT_TRUE(Sounds("Break")) << "it cracks as it gives way";
    // Time for the trunk to come to rest after it broke, so that the place recorded below is the
    // final one.
    RunSeconds(3.0);
    BackAway(truck, tree);
    const PlantComponent fallen = World().Get<PlantComponent>(tree);
    // The turn between the upright and the present pose, in radians: 1.0 is about 57 degrees, and
    // a trunk flat on level ground comes to about 90.
    EXPECT_GT(glm::angle(glm::inverse(standing.rotation.Value()) * fallen.rotation.Value()), 1.0f) << "it lies";
    ShootAt(fallen.position.Value(), "forest_felled_tree");

    // Back at it: it is where it fell, and held there.
    const Vec3 lying = fallen.position.Value();
    Control().SetAccelerating(true);
    WaitUntil(
        "the tree is physical again", [&] { return CopyOf(tree) != nullptr; }, 30.0);
    Control().SetAccelerating(false);
    EXPECT_LT(glm::distance(CopyOf(tree)->Owner().Position(), lying), 0.05f);
    EXPECT_TRUE(CopyOf(tree)->GroundState()->joint);
    BackAway(truck, tree);

    // The first round shows that the fallen tree is saved and restored. The second saves a game in
    // which nobody touched the tree, so it shows that a restored tree is also written out again.
    for (int restart = 0; restart < 2; ++restart) {
        SaveAndRestart();
        const PlantComponent& restored = World().Get<PlantComponent>(tree);
        EXPECT_LT(glm::distance(restored.position.Value(), lying), 0.02f) << restart;
        EXPECT_TRUE(World().Has<GameTerrain::PlantSaveComponent>(tree));
    }

    // Another player's game knows nothing of it.
    Quit();
    // Changed between Quit and Open, so that the new game starts on a folder without a save.
    dataFolder = TemporaryFolder() / "another";
    Open();
    // Compared exactly, without a tolerance, since an untouched plant comes straight from the
    // level's own data.
    EXPECT_EQ(World().Get<PlantComponent>(tree).position.Value(), standing.position.Value());
    EXPECT_EQ(Engine::Query<const GameTerrain::PlantSaveComponent>(World()).Count(), 0);
    EXPECT_EQ(Engine::Query<const GameTerrain::PlantDestroyComponent>(World()).Count(), 0);
}

TEST_F(Forest, ShotsOfTheForestAtNoonNearAndFar) {
    const auto shoot = [&](const Vec3& from, const Vec3& to, std::string_view name) {
        Engine::Object& eye = Engine::Object::Create("Eye");
        eye.SetPosition(from);
        eye.LookAt(to);
        auto& camera = eye.Add<Engine::Camera>();
        camera.fieldOfView = 55.0f;
        camera.order = 1;
        RunFrames(2);
        Screenshot(name);
        eye.Destroy();
    };
    // With grass and wind, as the presets above the lowest have them.
    World().FindSystem<GameTerrain::GrassRendererSystem>()->SetRenderEnabled(true);
    World().FindSystem<GameTerrain::PlantRendererSystem>()->SetWindEnabled(true);
    // Puts a point on the terrain, so that the vectors added below are heights above the ground.
    const auto ground = [](float x, float z) { return Vec3(x, TerrainWorld::Instance()->GetHeight({x, z}), z); };
    shoot(ground(-40, -13) + Vec3(0, 2, 0), ground(-60, 20) + Vec3(0, 4, 0), "forest_noon_hill_road");
    shoot(ground(-58, -74) + Vec3(0, 2, 0), ground(-85, -100) + Vec3(0, 3, 0), "forest_noon_yard_edge");
    shoot(ground(-66, -62) + Vec3(0, 14, 0), ground(-10, -60) + Vec3(0, 3, 0), "forest_noon_from_above");
}

TEST_F(Forest, TreesTurnToBillboardsWithDistanceWithoutGapsAtTheLowestAndAHighPreset) {
    using namespace SimpleRender;
    Services::QualityService& quality = Vek::Services::ServicesManager::Instance()->Quality();
    const auto& renderers = *World().FindSystem<GameTerrain::PlantRendererSystem>();
    const auto ground = [](float x, float z) { return Vec3(x, TerrainWorld::Instance()->GetHeight({x, z}), z); };
    std::vector<float> meshReach;  ///< The farthest that a mesh shows, for each preset.
    for (const char* presetName : {"Low", "High"}) {
        SCOPED_TRACE(presetName);
        meshReach.push_back(0.0f);
        // Kept in a variable so that the iterator found and the end it is compared with belong to
        // the same range.
        const auto presets = quality.SupportedQualityLevels();
        const auto preset = std::ranges::find(presets, presetName, [](const auto& level) { return level->Name(); });
        ASSERT_NE(preset, presets.end());
        // The level is applied first, as UpdateQuality then carries it over to the terrain.
        quality.ApplyQualityLevel(*preset);
        TerrainWorld::Instance()->UpdateQuality();
        // From the ford's east end into the thick wood, and from the hill road over the open valley.
        for (const auto& [from, to] :
             {std::pair{ground(84, -16), ground(112, -24)}, {ground(-40, -13), ground(-60, 20)}}) {
            Engine::Object& eye = Engine::Object::Create("Eye");
            eye.SetPosition(from + Vec3(0.0f, 2.5f, 0.0f));
            eye.LookAt(to + Vec3(0.0f, 2.0f, 0.0f));
            auto& camera = eye.Add<Engine::Camera>();
            camera.fieldOfView = Engine::Camera::Main()->fieldOfView;  // The plants fade by the player's view.
            camera.order = 1;
            Screenshot(fmt::format("plant_handover_{}_{}", presetName, static_cast<int>(from.x)));
            int asMesh = 0;
            int asBillboard = 0;
            int missing = 0;
            Engine::Query<const PlantComponent, const GameTerrain::PlantRenderer>(World()).Each(
                [&](Engine::Entity entity, const PlantComponent& plant, const GameTerrain::PlantRenderer& drawn) {
                    const auto& prototype = renderers.GetPrototype(plant);
                    // A plant that something loose came near (the logs of a pile, say) stands as a live tree, which
                    // draws it instead of its meshes.
                    if (!prototype.drawFar || World().Has<GameTerrain::PlantStateInstance>(entity)) {
                        return;
                    }
                    const auto& mesh = World().Get<LodMembership>(drawn.plantMesh0);
                    const auto& billboard = World().Get<LodMembership>(drawn.billboarMesh);
                    // The levels of detail now active for this plant. Zero means that none is
                    // drawn, so such a plant counts as out of sight and not as missing.
                    const int levels = World().Get<MeshLodGroup>(mesh.group).activeMask;
                    const float distance = glm::distance(
                        Vec3(World().Get<RenderMatrix>(drawn.plantMesh0).localToWorld[3]), eye.Position());
                    const Engine::Vec4 meshFade =
                        prototype.plantMeshes.front().GetMesh(0, 0).material->GetVector("_FadeNearFar");
                    const Engine::Vec4 billboardFade =
                        prototype.billboardMesh.GetMesh(0, 0).material->GetVector("_FadeNearFar");
                    // A mesh shows nearer than its w and a billboard beyond its own. With 40 for
                    // the mesh and 35 for the billboard, a plant at 38 m has both and counts as a
                    // mesh, and one at 45 m is a billboard. Were the mesh's 30, a plant at 32 m
                    // would have neither and count as missing.
                    const bool isMesh = (levels & mesh.mask) != 0 && distance < meshFade.w;
                    const bool isBillboard = (levels & billboard.mask) != 0 && distance > billboardFade.w;
                    asMesh += isMesh;
                    asBillboard += isBillboard && !isMesh;
                    missing += levels != 0 && !isMesh && !isBillboard;
                    meshReach.back() = std::max(meshReach.back(), meshFade.w);
                });
            // With enough plants of both sorts in view, a count of zero missing means something;
            // an empty view would pass it too.
            EXPECT_GT(asMesh, 20);
            EXPECT_GT(asBillboard, 20);
            EXPECT_EQ(missing, 0) << "of " << asMesh + asBillboard << " trees and bushes in sight";
            eye.Destroy();
        }
    }
    // Index 0 is the Low preset and 1 the High one, in the order of the loop above.
    EXPECT_GT(meshReach[1], meshReach[0] + 10.0f) << "a change of preset moves where the meshes hand over";
}

TEST_F(Forest, EverySmallKindGrowsWhereItBelongsAndIsShotUpClose) {
    // Near-only kinds, and where each belongs: by the water, in the bog, or on the forest floor.
    enum class Ground { Shore, Bog, Floor };
    const std::pair<const char*, Ground> kinds[] = {
        {"cane_a", Ground::Shore},       {"cane_b", Ground::Shore},       {"cane_chunk_a", Ground::Shore},
        {"fern_a", Ground::Floor},       {"fern_chunk_a", Ground::Floor}, {"flower_a", Ground::Floor},
        {"flower_b", Ground::Floor},     {"herb_a", Ground::Floor},       {"mud_chunk_a", Ground::Bog},
        {"mud_chunk_b", Ground::Bog},    {"mushroom_a", Ground::Floor},   {"small_rock_a", Ground::Floor},
        {"small_rock_b", Ground::Floor}, {"small_rock_c", Ground::Floor}, {"small_twig_a", Ground::Floor},
        {"small_twig_b", Ground::Floor}};
    const TerrainWorld& terrain = *TerrainWorld::Instance();
    for (const auto& [kind, ground] : kinds) {
        SCOPED_TRACE(kind);
        int count = 0;
        Vec3 shown{};
        Engine::Query<const PlantComponent>(World()).Each([&](Engine::Entity, const PlantComponent& plant) {
            if (Testing::KindOf(plant) != kind) {
                return;
            }
            const Vec3 at = plant.position.Value();
            const Vec2 place = XZ(at);
            bool isWet = false;
            // Looks at eight points 2.5 m around the plant, such as (2.5, 0) at 0 degrees and (0,
            // 2.5) at 90, so a plant on dry ground beside the water still counts as being on the
            // shore.
            for (float angle = 0.0f; angle < 360.0f; angle += 45.0f) {
                const Vec2 towards(std::cos(glm::radians(angle)), std::sin(glm::radians(angle)));
                isWet = isWet || terrain.GetWaterLevel(place + towards * 2.5f) > 0.01f;
            }
            // The bog of the mud road, as the level's recipe lays it out.
            const bool isInBog = glm::distance(place, Vec2(-18.0f, -58.0f)) < 24.0f;
            // Each check binds only its own sort of ground: a shore plant must have water near and
            // a bog plant must be in the bog, while kinds of the forest floor pass both wherever
            // they stand.
            EXPECT_TRUE(ground != Ground::Shore || isWet) << place.x << ", " << place.y;
            EXPECT_TRUE(ground != Ground::Bog || isInBog) << place.x << ", " << place.y;
            // Keeps the first plant found for the close-up; later ones only raise the count.
            shown = count++ == 0 ? at : shown;
        });
        // Without a single plant the checks above would have passed unasked, and the shot would
        // look at the origin. The assertion ends the whole test, so the kinds after it are not
        // looked at.
        ASSERT_GT(count, 0) << "the proving ground has none";
        Engine::Object& eye = Engine::Object::Create("Eye");
        eye.SetPosition(shown + Vec3(-1.2f, 0.9f, -1.2f));
        eye.LookAt(shown + Vec3(0.0f, 0.15f, 0.0f));
        auto& camera = eye.Add<Engine::Camera>();
        camera.fieldOfView = 50.0f;
        camera.order = 1;
        RunFrames(2);
        Screenshot(fmt::format("near_{}", kind));
        eye.Destroy();
    }
}

}  // namespace
}  // namespace Korvane::Physics::Trucks
