/*
 * Checks the scene queries against distances and heights worked out by hand: single rays, batched
 * rays, height field samples, and box and sphere overlaps. Each test spawns a few still colliders
 * and queries them without running a step, so the queries have to see spawns and moves at once.
 * Overlap results are written into the fixture's one buffer, which the next overlap overwrites;
 * Names copies them out first.
 */
#include "physics_test.h"

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class Queries : public PhysicsTest {
protected:
    // The layer names must be known before a test spawns an object that uses one.
    Queries() { Content::AddFile("settings/layers.json", R"(["Default", "Crate"])"); }

    static std::vector<std::string> Names(std::span<Collider*> colliders) {
        std::vector<std::string> names;
        for (const Collider* collider : colliders) {
            names.push_back(collider->Owner().Name());
        }
        return names;
    }

    std::array<Collider*, 8> buffer{};
};

TEST_F(Queries, ARayFindsTheNearestColliderThatItsFilterAllowsAtOnce) {
    MakeGround();
    Object& crate =
        Spawn(R"({"name": "Crate", "layer": "Crate", "position": [0, 2, 0], "RigidBody": {}, "BoxCollider": {}})");
    Spawn(R"({"name": "Zone", "position": [0, 5, 0], "SphereCollider": {"isTrigger": true}})");
    const Ray down{{0.0f, 10.0f, 0.0f}, -Axis::up};

    const RaycastHit hit = Physics::Raycast(down).value();
    EXPECT_EQ(&hit.collider->Owner(), &crate);
    EXPECT_THAT(hit.point, IsNear(Vec3(0, 2.5f, 0), 1e-3f));
    EXPECT_THAT(hit.normal, IsNear(Axis::up, 1e-3f));
    // The crate's top is at 2.5, so the hit lies 7.5 m down, just beyond this reach.
    EXPECT_FALSE(Physics::Raycast(down, 7.4f));
    EXPECT_NEAR(Physics::Raycast(down, 20.0f, {.triggers = Triggers::Include}).value().distance, 4.5f, 1e-3f);
    EXPECT_NEAR(Physics::Raycast(down, 20.0f, {LayerMask::Named({"Default"})}).value().distance, 10.0f, 1e-3f);
    // The ray starts inside the crate and passes out of it unreported, on to the ground 2 m below.
    EXPECT_NEAR(Physics::Raycast({crate.Position(), -Axis::up}).value().distance, 2.0f, 1e-3f);

    crate.SetPosition({9.0f, 2.0f, 0.0f});
    EXPECT_NEAR(Physics::Raycast(down).value().distance, 10.0f, 1e-3f);
}

TEST_F(Queries, BatchedRaysLandOnTheSurfaceThatIsSampled) {
    const HeightFieldCollider& ground = MakeGround(RoughHills);
    std::vector<RaycastCommand> commands;
    for (int index = 0; index < 400; ++index) {
        // Slants of 0 to 3 tilt the rays by 0°, 45°, 63° and 72° from the vertical.
        const float slant = static_cast<float>(index % 4);
        const Vec3 direction = AngleAxis(index * 7.5f, Axis::up) * Normalized(Vec3(slant, -1.0f, 0.0f));
        commands.push_back({{Vec3(index % 20 - 10, 6, 40 + index / 20), direction}});
    }
    // Far outside the field, so its slot has to come back empty while those before it are filled.
    commands.push_back({{Vec3(500, 6, 0), -Axis::up}});
    std::vector<std::optional<RaycastHit>> hits(commands.size());
    Physics::RaycastBatch(commands, hits, 16);

    EXPECT_FALSE(hits.back());
    for (size_t index = 0; index + 1 < hits.size(); ++index) {
        ASSERT_TRUE(hits[index]) << index;
        EXPECT_NEAR(hits[index]->point.y, ground.SampleHeight(hits[index]->point), 1e-3f) << index;
        EXPECT_GT(hits[index]->normal.y, 0.8f);
    }
}

TEST_F(Queries, AHeightFieldIsIndexedZThenXAndClipsPatchesAtItsEdge) {
    auto& field =
        Spawn(R"({"position": [10, 1, 20], "HeightFieldCollider": {"resolution": [3, 4], "scale": [2, 10, 1]}})")
            .Require<HeightFieldCollider>();
    field.SetHeights(1, 2, 2, std::array{0.1f, 0.2f, 0.3f, 0.4f});
    // This patch covers x 2 to 3 and z -1 to 0. Its third value alone falls on a sample, (2, 0),
    // which is index 0 · 3 + 2 = 2.
    field.SetHeights(2, -1, 2, std::array{9.0f, 9.0f, 0.5f, 9.0f});
    EXPECT_THAT(field.Heights(), ElementsAre(0, 0, 0.5f, 0, 0, 0, 0, 0.1f, 0.2f, 0, 0.3f, 0.4f));
    // Local (2, 3) divided by the scale is sample (1, 3), which holds 0.3: 0.3 · 10 + 1 = 4. A
    // point off the field takes the nearest edge sample, here 0.4, giving 5.
    EXPECT_NEAR(field.SampleHeight({12.0f, 0.0f, 23.0f}), 4.0f, 1e-5f);
    EXPECT_NEAR(field.SampleHeight({99.0f, 0.0f, 99.0f}), 5.0f, 1e-5f);
    // The middle of the cell with corners 0.1, 0.2, 0.3 and 0.4 is 0.25 whichever diagonal splits
    // it, hence 2.5 + 1.
    EXPECT_NEAR(Physics::Raycast({{13.0f, 9.0f, 22.5f}, -Axis::up}).value().point.y, 3.5f, 1e-3f);
}

TEST_F(Queries, OverlapsAreExactAndStopWhenTheBufferIsFull) {
    MakeGround();
    Spawn(R"({"name": "Crate", "layer": "Crate", "position": [2, 1, 2], "RigidBody": {}, "BoxCollider": {}})");
    Spawn(R"({"name": "Zone", "position": [0, 1, 0], "SphereCollider": {"isTrigger": true}})");
    const auto beam = [&](float yaw, float height, const QueryFilter& filter = {}) {
        return Names(Physics::OverlapBox({0, height, 0}, {0.2f, 0.5f, 4.0f}, AngleAxis(yaw, Axis::up), buffer, filter));
    };
    // The sizes are half extents, so at height 0.51 the beam clears the ground by 1 cm and at 0.49
    // it dips in by as much. A yaw of 45° points it at the crate, -45° past it.
    EXPECT_THAT(beam(45.0f, 0.51f), ElementsAre("Crate"));
    EXPECT_THAT(beam(-45.0f, 0.51f), IsEmpty());
    EXPECT_THAT(beam(-45.0f, 0.51f, {.triggers = Triggers::Include}), ElementsAre("Zone"));
    EXPECT_THAT(beam(45.0f, 0.49f), UnorderedElementsAre("Crate", "Ground"));
    EXPECT_THAT(beam(45.0f, 0.49f, {LayerMask::Named({"Crate"})}), ElementsAre("Crate"));
    // The beam is wholly below the surface here: the height field counts as solid underneath.
    EXPECT_THAT(beam(45.0f, -5.0f), ElementsAre("Ground"));

    EXPECT_THAT(Physics::OverlapSphere({2, 3, 2}, 1.45f, buffer), IsEmpty());
    EXPECT_THAT(Names(Physics::OverlapSphere({2, 3, 2}, 1.55f, buffer)), ElementsAre("Crate"));
    EXPECT_EQ(Physics::OverlapSphere({2, 3, 2}, 10.0f, std::span(buffer).first(1)).size(), 1u);
}

}  // namespace
}  // namespace Testing
