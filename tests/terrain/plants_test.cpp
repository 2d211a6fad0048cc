/*
 * Checks how plants change between being drawn as static meshes and standing in the world as
 * physical copies. A truck's box that reaches a plant sends it through PrepareToInstance to
 * Instance, with a copy taken from a pool; once the truck has gone and the plant is at rest, it
 * returns through PrepareToRenderer to Renderer and gives the copy back. Broken plants are either
 * destroyed for good or stay where they fell, and both outcomes have to survive saves and
 * restarts. Further tests cover damaged save records, plants placed by hand, levels of detail, and
 * the switches for wind and grass. State changes take whole frames, so the frame counts in the
 * tests matter.
 */
#include "engine/physics/rigid_body.h"
#include "engine/serial/compression.h"
#include "framework/services/services_manager.h"
#include "terrain/plants/grass_renderer_system.h"
#include "terrain/plants/plant_instance_system.h"
#include "terrain/plants/plant_proxy.h"
#include "terrain/plants/plant_renderer_system.h"
#include "terrain/plants/plant_save_system.h"
#include "terrain_test.h"

namespace Korvane::GameTerrain {
namespace {

using State = DynamicBody::BoundState::State;
using SimpleRender::LodMembership;

// Puts the middle of the four by four blocks of 16 m at the world's zero point.
constexpr Vec2 origin{-32.0f, -32.0f};

// The values are indices into the plantPrototypes that LoadForest writes, so both lists must keep
// the same order.
enum Kind : std::uint16_t { spruce, bush, fern };

PlantComponent Plant(Vec3 position, Kind kind, float yaw = 0.0f) {
    return {{position, Engine::FromEuler({0.0f, yaw, 0.0f}), 1.0f, kind}};
}

Vek::Services::ISaveService& FileSave() {
    return Vek::Services::ServicesManager::Instance()->FileSave();
}

/// A flat level of 64 m with the game's own spruce, bush and fern.
class Plants : public TerrainTest {
protected:
    // The level file is written first and then loaded. The two frames afterwards let the systems
    // set the plants up before a test reads their state.
    void LoadForest(std::vector<PlantComponent> plants, std::vector<GrassComponent> grass = {}) {
        WriteTestLevel(PlainBlocks({4, 4}), origin, {},
                       {.plants = std::move(plants),
                        .grass = std::move(grass),
                        .plantPrototypes = {{"plants/spruce_a", "plants/billboards/spruce_a"},
                                            {"plants/bush_a", "plants/billboards/bush_a"},
                                            {"plants/fern_a", "plants/billboards/fern_a"}},
                        .grassPrototypes = {"plants/grass/grass_a"}});
        LoadLevel();
        RunFrames(2);
    }

    static Engine::EntityWorld& World() { return *TerrainWorld::Instance()->World(); }
    static PlantInstanceSystem& Instances() { return *World().FindSystem<PlantInstanceSystem>(); }
    static PlantRendererSystem& Renderers() { return *World().FindSystem<PlantRendererSystem>(); }

    /// The world file gives the plants the first entities, in their order.
    static Engine::Entity PlantEntity(int index) {
        // The index is the plant's place in the list given to LoadForest. It holds for destroyed
        // plants too, since they keep their entity and are only marked.
        const Engine::Query<const PlantComponent> plants(World());
        return plants.Entities()[index];
    }
    static PlantStateType StateOf(Engine::Entity plant) { return World().Get<PlantState>(plant).state; }
    // Looks at the first mesh only. Each bit is a level of detail: 3 means the two nearest levels,
    // and 0 means that the mesh is hidden.
    static int MeshMask(Engine::Entity plant) {
        return World().Get<LodMembership>(World().Get<PlantRenderer>(plant).plantMesh0).mask;
    }
    /// The physical copy that stands in for the plant.
    static PlantPhysicsComponent& Copy(Engine::Entity plant) {
        // The copy is kept in a different component while the plant waits to become static again,
        // so both are tried. A plant that is in neither state has no copy, and this must not be
        // called for it.
        const Engine::Entity copy = World().Has<PlantStateInstance>(plant)
                                        ? World().Get<PlantStateInstance>(plant).entity
                                        : World().Get<PlantStatePrepareToRenderer>(plant).entity;
        return *World().Get<Engine::Ref<PlantPhysicsComponent>>(copy);
    }

    /// A truck's body as the body systems leave it.
    static Engine::Entity AddTruck(const Vec3& center, State state = State::Active) {
        // The box has half extents of 1.2, 1.5 and 3 m, and plants react to it grown by a further
        // 0.5 m on each side. There is no rigid body, so a truck wakes plants but does not push
        // them.
        return World().Create(DynamicBody::WorldBounds{{center, Vec3(1.2f, 1.5f, 3.0f)}},
                              DynamicBody::BoundState{.state = state}, DynamicBody::BoundPlantExtent{Vec3(0.5f)});
    }
    static void Drive(Engine::Entity truck, const Vec3& center) {
        // Moves the box in one jump; its size stays, and nothing in between is touched.
        World().Get<DynamicBody::WorldBounds>(truck).aabb.center = center;
    }

    /// Pushes a tree over at its crown until its ground joint gives.
    void Fell(Engine::Entity tree) {
        // The tree must already be physical, or there is no copy to push. The impulse acts 6 m
        // above the trunk's position, so it turns the tree over instead of only shifting it.
        Engine::RigidBody& trunk = *Copy(tree).Body();
        trunk.AddImpulseAt({3000.0f, 0.0f, 0.0f}, trunk.Position() + Vec3(0.0f, 6.0f, 0.0f));
        RunFrames(1);
    }

    /// Drives the truck off, and waits until the plant has come to rest and is drawn statically again.
    void LeaveAlone(Engine::Entity truck, Engine::Entity plant) {
        Drive(truck, {20.0f, 1.0f, 20.0f});
        // A destroyed plant counts as finished as well, so tests check afterwards which of the two
        // happened. A failed ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(RunUntil([&] { return StateOf(plant) == PlantStateType::Renderer || IsDestroyed(plant); }, 30.0));
    }
    static bool IsDestroyed(Engine::Entity plant) { return World().Has<PlantDestroyComponent>(plant); }
};

TEST_F(Plants, EveryKindHasTenIdleCopiesFromTheFirstUpdate) {
    LoadForest({Plant({0, 0, 0}, spruce)});
    // The level holds a single spruce, yet each kind has its ten copies: the pool goes by the
    // prototypes and not by the plants placed.
    for (const Kind kind : {spruce, bush, fern}) {
        EXPECT_EQ(Instances().CachedCount(kind), 10) << kind;
    }
    EXPECT_EQ(StateOf(PlantEntity(0)), PlantStateType::Renderer);
}

TEST_F(Plants, OnlyAPresentBodyThatReachesAPlantMakesItPhysicalUntilItLeaves) {
    LoadForest({Plant({0, 0, 0}, bush), Plant({16, 0, 16}, bush)});
    const Engine::Entity near = PlantEntity(0);
    const Engine::Entity far = PlantEntity(1);
    const Engine::Bounds bounds = World().Get<PlantWorldBounds>(near).value;

    // The truck's box, grown by half a metre, just touches the bush's.
    const Vec3 touching = bounds.center + Vec3(bounds.extents.x + 1.2f + 0.5f, 0.0f, 0.0f);
    // The ghost's box is in the right place, so its state alone must keep the plant static. It is
    // destroyed before the next one is added.
    for (const State absent : {State::None, State::Inactive}) {
        const Engine::Entity ghost = AddTruck(touching, absent);
        RunFrames(2);
        EXPECT_EQ(StateOf(near), PlantStateType::Renderer);
        World().Destroy(ghost);
    }
    const Engine::Entity truck = AddTruck(touching, State::Kinematic);
    // The change takes two frames: the first only marks the plant, and the second gives it a copy.
    RunFrames(1);
    EXPECT_EQ(StateOf(near), PlantStateType::PrepareToInstance);
    RunFrames(1);
    EXPECT_EQ(StateOf(near), PlantStateType::Instance);
    // The static mesh is hidden while the copy stands in its place, but the billboard keeps all
    // four level bits.
    EXPECT_EQ(MeshMask(near), 0);
    EXPECT_EQ(World().Get<LodMembership>(World().Get<PlantRenderer>(near).billboarMesh).mask, 7 + 8);
    EXPECT_EQ(Copy(near).Owner().Position(), World().Get<PlantComponent>(near).position.Value());
    EXPECT_TRUE(Copy(near).Owner().IsActiveInTree());
    EXPECT_EQ(Instances().CachedCount(bush), 9);
    // The second bush is 16 m away on both axes and must not react.
    EXPECT_EQ(StateOf(far), PlantStateType::Renderer);

    LeaveAlone(truck, near);
    EXPECT_EQ(MeshMask(near), 3);
    // The copy is back in the pool, and the mesh is drawn again at its two levels.
    EXPECT_EQ(Instances().CachedCount(bush), 10);
    EXPECT_FALSE(IsDestroyed(near));
}

TEST_F(Plants, TouchingBoxesOverlap) {
    const Engine::Bounds unit{Vec3(), Vec3(1.0f)};
    for (const auto& [center, overlaps] : std::initializer_list<std::pair<Vec3, bool>>{
             {{2, 0, 0}, true}, {{2, 2, -2}, true}, {{2.001f, 0, 0}, false}, {{0, -2.001f, 0}, false}}) {
        // Both boxes reach 1 from their centres, so at a distance of 2 they touch, which counts as
        // overlapping, also at a mere corner. At 2.001 on one axis they are apart.
        EXPECT_EQ(PlantInstanceSystem::Intersect(unit, {center, Vec3(1.0f)}), overlaps) << center.x << center.y;
    }
}

TEST_F(Plants, AnEmptyPoolMakesThePlantWaitForANewCopy) {
    std::vector<PlantComponent> ferns;
    // The ferns stand from x = 0 to x = 2.2. The truck at x = 1 reaches from -0.7 to 2.7 with its
    // added half metre, so all twelve are wanted at once, two more than the pool holds.
    for (int index = 0; index < 12; ++index) {
        ferns.push_back(Plant({static_cast<float>(index) * 0.2f, 0, 0}, fern));
    }
    LoadForest(ferns);
    const Engine::Entity truck = AddTruck({1, 0.5f, 0});
    RunFrames(2);
    EXPECT_EQ(StateOf(PlantEntity(9)), PlantStateType::Instance);
    // The first ten got the idle copies. The other two keep their state and are served one frame
    // later, which empties the pool again.
    EXPECT_EQ(StateOf(PlantEntity(10)), PlantStateType::PrepareToInstance);
    EXPECT_EQ(Instances().CachedCount(fern), 2);  // Made for the two that wait.
    RunFrames(1);
    EXPECT_EQ(StateOf(PlantEntity(11)), PlantStateType::Instance);
    EXPECT_EQ(Instances().CachedCount(fern), 0);
    World().Destroy(truck);
}

TEST_F(Plants, ABushBendsBackButOnceSnappedIsGoneForGood) {
    LoadForest({Plant({0, 0, 0}, bush)});
    const Engine::Entity plant = PlantEntity(0);
    const Engine::Entity truck = AddTruck({2, 1, 0});
    RunFrames(2);
    PlantPhysicsComponent& copy = Copy(plant);
    // A bush bends at the body of its first child, while the owner above it marks where the plant
    // stands.
    Engine::RigidBody& stems = *copy.Owner().Child(0).Get<Engine::RigidBody>();

    stems.AddAngularImpulse({0.0f, 0.0f, 120.0f});  // Bends it, within its limit.
    RunFrames(10);
    // The angle is in radians, so the stems must lean by about 3 degrees. Bending this far is not
    // yet a break.
    EXPECT_GT(glm::angle(stems.Rotation()), 0.05f);
    EXPECT_EQ(copy.Breaks().brokenCount, 0);
    LeaveAlone(truck, plant);
    EXPECT_FALSE(IsDestroyed(plant));

    Drive(truck, {2, 1, 0});
    RunFrames(2);
    // The copy is fetched again, because the earlier one went back to the pool and the plant need
    // not get the same one.
    Engine::RigidBody& again = *Copy(plant).Owner().Child(0).Get<Engine::RigidBody>();
    again.AddAngularImpulse({0.0f, 0.0f, -4000.0f});
    RunFrames(2);
    EXPECT_EQ(Copy(plant).Breaks().brokenCount, 1);
    EXPECT_TRUE(Copy(plant).IsBroken());
    // For a broken bush the wait ends with its destruction, not with a return to the static mesh.
    LeaveAlone(truck, plant);
    EXPECT_TRUE(IsDestroyed(plant));
    // The billboard has to go as well, or the bush would still be seen from afar. Its copy returns
    // to the pool all the same.
    EXPECT_EQ(World().Get<LodMembership>(World().Get<PlantRenderer>(plant).billboarMesh).mask, 0);
    EXPECT_EQ(Instances().CachedCount(bush), 10);

    // However near a truck comes, it never returns.
    Drive(truck, {2, 1, 0});
    RunFrames(3);
    EXPECT_EQ(Instances().CachedCount(bush), 10);
}

TEST_F(Plants, AFelledTreeLiesWhereItCameToRestAndIsFoundThere) {
    LoadForest({Plant({0, 0, 0}, spruce)});
    int felled = 0;
    // The callback holds a reference to the local counter, so it must not be called after this
    // test has ended.
    TreeBreakHandler::OnGroundJointBreak().Add(TerrainWorld::Instance().Get(), [&] { ++felled; });
    const Engine::Entity tree = PlantEntity(0);
    const Engine::Entity truck = AddTruck({2, 1, 0});
    RunFrames(2);
    Fell(tree);
    EXPECT_EQ(felled, 1);
    EXPECT_TRUE(Copy(tree).IsBroken());

    // Dragged away before it comes to rest, as a winch would, into another cell of the map.
    Engine::Object& trunk = Copy(tree).Owner();
    // The move of -20 and 12 takes the tree out of the cell in which it was planted, so the lists
    // of both cells have to change.
    trunk.SetPosition(trunk.Position() + Vec3(-20.0f, 0.0f, 12.0f));
    LeaveAlone(truck, tree);
    // A broken tree stays in the world, unlike a snapped bush. Its new pose is written into its
    // PlantComponent.
    ASSERT_FALSE(IsDestroyed(tree));
    const Vec3 lying = World().Get<PlantComponent>(tree).position.Value();
    EXPECT_LT(lying.x, -15.0f);
    // 0.5 radians is almost 29 degrees, far more than a standing tree would lean.
    EXPECT_GT(glm::angle(World().Get<PlantComponent>(tree).rotation.Value()), 0.5f);  // It lies, not stands.
    EXPECT_TRUE(World().Has<PlantSaveComponent>(tree));
    // The tree has to leave the old cell's list and be in the new one exactly once. A truck near
    // the place where it lies could not wake it otherwise.
    EXPECT_THAT(Instances().PlantsIn(Instances().CellOf({0, 0, 0})), testing::IsEmpty());
    EXPECT_THAT(Instances().PlantsIn(Instances().CellOf(lying)), testing::ElementsAre(tree));

    // Come back: it is solid where it lies, held there anew.
    Drive(truck, lying + Vec3(2.0f, 0.0f, 0.0f));
    RunFrames(2);
    ASSERT_EQ(StateOf(tree), PlantStateType::Instance);
    EXPECT_LT(glm::distance(Copy(tree).Owner().Position(), lying), 0.05f);
    // The new copy is jointed to the ground again. The 30 frames after this show that it neither
    // rolls nor sinks by more than 5 cm.
    EXPECT_TRUE(Copy(tree).GroundState()->joint);
    RunFrames(30);
    EXPECT_LT(glm::distance(Copy(tree).Owner().Position(), lying), 0.05f);
}

TEST_F(Plants, ATreeHeldByTheWinchStaysPhysical) {
    LoadForest({Plant({0, 0, 0}, spruce)});
    const Engine::Entity tree = PlantEntity(0);
    const Engine::Entity truck = AddTruck({2, 1, 0});
    RunFrames(2);
    // The one physical tree offers one socket for the winch.
    ASSERT_EQ(Engine::PerRun<TruckSide>().winchSockets.size(), 1u);
    TruckSide& side = Engine::PerRun<TruckSide>();
    // Both the body and the rope are set, as they would be with a winch attached to this trunk.
    side.winchedBody = Copy(tree).Body();
    side.hasWinchRope = true;
    Drive(truck, {20, 1, 20});
    RunFrames(10);
    // The truck has gone, but the tree stays in the waiting state for as long as the rope holds
    // it.
    EXPECT_EQ(StateOf(tree), PlantStateType::PrepareToRenderer);
    // Clearing the rope is enough: winchedBody still points at the trunk, and the tree turns
    // static within two frames.
    side.hasWinchRope = false;
    RunFrames(2);
    EXPECT_EQ(StateOf(tree), PlantStateType::Renderer);
}

TEST_F(Plants, FallenAndDestroyedPlantsOutliveARestartAndASecondSave) {
    LoadForest({Plant({0, 0, 0}, spruce), Plant({-16, 0, -16}, bush), Plant({16, 0, -16}, fern)});
    const Engine::Entity truck = AddTruck({2, 1, 0});
    RunFrames(2);
    Fell(PlantEntity(0));
    // Dragged into another cell, so that the restored tree must be listed where it now lies.
    Copy(PlantEntity(0)).Owner().SetPosition({-12.0f, 0.0f, 12.0f});
    LeaveAlone(truck, PlantEntity(0));
    // Only now is the bush reached. The tree has already come to rest, so each plant is handled on
    // its own.
    Drive(truck, {-14, 1, -16});
    RunFrames(2);
    Copy(PlantEntity(1)).Owner().Child(0).Get<Engine::RigidBody>()->AddAngularImpulse({0, 0, 4000});
    RunFrames(2);
    LeaveAlone(truck, PlantEntity(1));
    ASSERT_TRUE(IsDestroyed(PlantEntity(1)));
    // A copy of the component, since the world that holds it is gone after the restart.
    const PlantComponent fallen = World().Get<PlantComponent>(PlantEntity(0));
    SaveLevel();

    // The first round loads what was saved after the plants were broken. The second loads what the
    // first round saved without touching a plant, so records must be carried over and not only
    // written for new changes.
    for (int round = 0; round < 2; ++round) {
        RestartGame();
        // The same plants in the same order give the same entities, by which the saved records
        // find their plants.
        LoadForest({Plant({0, 0, 0}, spruce), Plant({-16, 0, -16}, bush), Plant({16, 0, -16}, fern)});
        const PlantComponent& restored = World().Get<PlantComponent>(PlantEntity(0));
        // Exact equality is possible because the pose is held in half precision from the start, so
        // saving it rounds nothing further.
        EXPECT_EQ(restored.position.Value(), fallen.position.Value()) << round;
        EXPECT_EQ(restored.rotation.Value(), fallen.rotation.Value());
        // The mesh has a matrix of its own, which must be worked out again from the restored pose.
        // Otherwise the tree would be drawn upright at its old place.
        EXPECT_EQ(
            World().Get<SimpleRender::RenderMatrix>(World().Get<PlantRenderer>(PlantEntity(0)).plantMesh0).localToWorld,
            restored.Matrix() * Renderers().GetPrototype(restored).plantMatrix);
        EXPECT_THAT(Instances().PlantsIn(Instances().CellOf(restored.position.Value())),
                    testing::Contains(PlantEntity(0)));
        EXPECT_THAT(Instances().PlantsIn(Instances().CellOf({0, 0, 0})),
                    testing::Not(testing::Contains(PlantEntity(0))));
        EXPECT_TRUE(IsDestroyed(PlantEntity(1)));
        EXPECT_EQ(MeshMask(PlantEntity(1)), 0);
        // The fern was never touched and must come back unharmed.
        EXPECT_FALSE(IsDestroyed(PlantEntity(2)));
        SaveLevel();  // Untouched, the second save still holds them.
    }
}

TEST_F(Plants, ANewGameAndAnUntouchedLevelSaveNoPlants) {
    LoadForest({Plant({0, 0, 0}, spruce)});
    SaveLevel();
    // With nothing fallen or destroyed, not even an empty record is written.
    EXPECT_FALSE(FileSave().HasKey(PlantSaveSystem::saveKey));
    // An older record stays when there is nothing new to write.
    FileSave().SetString(PlantSaveSystem::saveKey, "older");
    SaveLevel();
    EXPECT_EQ(FileSave().GetString(PlantSaveSystem::saveKey), "older");
}

TEST_F(Plants, ADamagedRecordAppliesItsWholeEntriesAndLoadsOn) {
    // Builds a valid record with one moved and one destroyed plant, then falsifies its counts and
    // cuts bytes off its end.
    const auto record = [](int movedCount, int destroyedCount, size_t cut) {
        const TransformSave moved{{0, 1}, HalfVec3(Vec3(5, 0, 5)), HalfQuat(Engine::FromEuler({90, 0, 0}))};
        Engine::Bytes bytes = PlantSaveSystem::Encode(std::vector{moved}, std::vector{Engine::Entity{1, 1}});
        std::memcpy(bytes.data(), &movedCount, 4);
        // The record is a 4-byte count, the moved entries of 22 bytes, a second 4-byte count and
        // the destroyed entities. With one moved entry, the second count starts at byte 26.
        std::memcpy(bytes.data() + 4 + 22, &destroyedCount, 4);
        bytes.resize(bytes.size() - cut);
        return Engine::ToBase64(bytes);
    };
    struct Case {
        std::string text;
        bool isMoved;
        bool isDestroyed;
    };
    // Whole entries count and the rest is dropped. Four bytes off the end spoil only the destroyed
    // entry, and a count that is too large still yields the one entry present. A huge first count
    // takes the remaining bytes for moved plants, so the destroyed one is not found. A negative
    // count or text that cannot be decoded changes nothing.
    for (const auto& [text, isMoved, isDestroyed] :
         {Case{record(1, 1, 0), true, true}, Case{record(1, 1, 4), true, false},
          Case{record(1, 99999999, 0), true, true}, Case{record(-5, 1, 0), false, false},
          Case{record(1 << 30, 1, 0), true, false}, Case{"not base64!", false, false}}) {
        LoadForest({Plant({0, 0, 0}, fern), Plant({0, 0, 0}, fern), Plant({0, 0, 0}, fern)});
        FileSave().SetString(PlantSaveSystem::saveKey, text);
        // The record is handed to the loaded level directly, without a restart between the cases.
        TerrainWorld::Instance()->OnAfterLoadFileSave(FileSave());
        RunFrames(1);
        EXPECT_EQ(World().Get<PlantComponent>(PlantEntity(0)).position.Value() == Vec3(5, 0, 5), isMoved) << text;
        EXPECT_EQ(IsDestroyed(PlantEntity(1)), isDestroyed) << text;
        // Only the intact record may load without an error. For each of the others one is
        // expected, even where some entries were applied.
        EXPECT_EQ(TakeError("Plants"), text != record(1, 1, 0)) << text;
    }
}

TEST_F(Plants, APlantPlacedByHandTakesItsObjectsPoseToHalfPrecision) {
    LoadForest({});
    Engine::Object& placed =
        Spawn(R"({"position": [3.3, 1, -2], "rotation": [0, 90, 0], "scale": 1.5, "PlantProxy": {"prototype": 1}})");
    // Registering the object makes a plant entity from its pose, without any plant in the level
    // file.
    const Engine::Entity entity = World().Register(placed);
    const PlantComponent& plant = World().Get<PlantComponent>(entity);
    // 3.3 times 512 is 1689.6, which rounds to 1690, and 1690 / 512 is 3.30078125. The other two
    // coordinates fit exactly.
    EXPECT_EQ(plant.position.Value(), Vec3(3.30078125f, 1.0f, -2.0f));  // Steps of 1/512 between 2 and 4.
    // A turn of 90 degrees about the upright axis takes z to x.
    EXPECT_THAT(plant.rotation.Value() * Vec3(0, 0, 1), IsNear(Vec3(1, 0, 0), 1e-3f));
    EXPECT_EQ(plant.scale.Value(), 1.5f);
    EXPECT_EQ(plant.prototype, bush);
    RunFrames(2);
    EXPECT_TRUE(World().Has<PlantRenderer>(entity));
    EXPECT_EQ(StateOf(entity), PlantStateType::Renderer);
}

TEST_F(Plants, EachMaterialHasAMeshEntityAndFarPlantsAFarBillboard) {
    LoadForest({Plant({0, 0, 0}, spruce), Plant({4, 0, 4}, fern), Plant({-4, 0, -4}, bush)});
    const PlantRenderer& tree = World().Get<PlantRenderer>(PlantEntity(0));
    const PlantRenderer& small = World().Get<PlantRenderer>(PlantEntity(1));
    // The spruce needs one mesh entity and the bush two, one for each of its materials.
    EXPECT_FALSE(tree.plantMesh1);
    EXPECT_TRUE(World().Get<PlantRenderer>(PlantEntity(2)).plantMesh1) << "the bush's stems and leaves";
    // A billboard stands at the nearest level too, so that the far plants of a near block are not lost.
    EXPECT_EQ(World().Get<LodMembership>(tree.billboarMesh).mask, 15);
    EXPECT_EQ(World().Get<LodMembership>(small.billboarMesh).mask, 7);
    // The mesh follows the level of detail of the block on which the plant stands.
    EXPECT_EQ(World().Get<LodMembership>(tree.plantMesh0).group,
              World().FindSystem<BlockLodSystem>()->GetLodGroupEntity(Vec2(0, 0)));

    // The tree casts a shadow, so its mesh's bounds reach out along the shadow; its billboard's do not.
    const Engine::Bounds& bounds = World().Get<PlantWorldBounds>(PlantEntity(0)).value;
    const Engine::Bounds& drawn = World().Get<SimpleRender::WorldRenderBounds>(tree.plantMesh0).aabb;
    // The centre moves by the reach and the extents grow by the same amount, so the box keeps its
    // top and its -x side and grows by twice the reach towards +x and down. With a half height of
    // 5 m the reach is 7 m and the box grows by 14 m. Without it, a tree just out of view would
    // lose its visible shadow.
    const float reach = 1.4f * bounds.extents.y;
    EXPECT_THAT(drawn.center, IsNear(bounds.center + Vec3(reach, -reach, 0), 1e-4f));
    EXPECT_THAT(drawn.extents, IsNear(bounds.extents + Vec3(reach, reach, 0), 1e-4f));
    EXPECT_EQ(World().Get<SimpleRender::WorldRenderBounds>(tree.billboarMesh).aabb, bounds);
}

TEST_F(Plants, ATreeAndItsBillboardOverlapAtEveryDistance) {
    LoadForest({Plant({0, 0, 0}, spruce)});
    const PlantRendererSystemParameters& parameters = Renderers().Parameters();
    // By level of detail: the mesh at the first two, the billboard at every one.
    EXPECT_EQ(parameters.lodMask | parameters.lodMaskBillboardFar, 0b1111);
    EXPECT_NE(parameters.lodMask & parameters.lodMaskBillboardFar, 0);
    // By distance: the billboard has dithered in before the mesh dithers out.
    const Vec4 mesh = parameters.plantFadeNearFar;
    const Vec4 billboard = parameters.billboardFarFadeNearFar;
    // For the billboard w is the nearer distance, where it starts to appear, and z the one where
    // it is complete. For the mesh it is the reverse, with z the start of its fading and w the
    // end. The order billboard w, billboard z, mesh z, mesh w leaves no distance at which both are
    // partly gone.
    EXPECT_LT(billboard.w, billboard.z);
    EXPECT_LE(billboard.z, mesh.z);
    EXPECT_LT(mesh.z, mesh.w);
}

TEST_F(Plants, WindAndGrassFollowTheirSwitches) {
    LoadForest({Plant({0, 0, 0}, spruce)}, {GrassComponent{{Vec3(2, 0, 2), Quat(), 1.0f, 0}}});
    const auto foliage = Engine::Assets::Load<Engine::Material>("materials/plants/foliage");
    // Switching off twice must be the same as once. The keyword sits on a material that the plants
    // share, so one check is enough.
    Renderers().SetWindEnabled(false);
    Renderers().SetWindEnabled(false);
    EXPECT_FALSE(foliage->IsKeywordEnabled(PlantRendererSystem::windOnKeyword));

    auto& grass = *World().FindSystem<GrassRendererSystem>();
    const auto drawnTufts = [] {
        // Counts only the entities made for drawing. The tuft from the level file has a
        // GrassComponent and is left out.
        return Engine::Query<const GrassRendererComponent>(World(), Engine::Without<GrassComponent>()).Count();
    };
    grass.SetRenderEnabled(true);
    RunFrames(1);
    EXPECT_EQ(drawnTufts(), 1);
    // The entities for drawing are removed and made anew by the switch. The count of 1 after the
    // second time on shows that none were left over or doubled.
    grass.SetRenderEnabled(false);
    RunFrames(1);
    EXPECT_EQ(drawnTufts(), 0);
    grass.SetRenderEnabled(true);
    RunFrames(1);
    EXPECT_EQ(drawnTufts(), 1);

    // Loads the level already written, without changing it. The material outlives the level, so
    // loading has to switch the wind on again after it was switched off above.
    LoadLevel();
    RunFrames(1);
    EXPECT_TRUE(foliage->IsKeywordEnabled(PlantRendererSystem::windOnKeyword));
}

}  // namespace
}  // namespace Korvane::GameTerrain
