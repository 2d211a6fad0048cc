/*
 * Spawns spline renderers from JSON scenes, runs frames and inspects the meshes, colliders and
 * warnings they leave behind. Where a model is repeated, it is the inactive first child and the
 * renderer is the second, which names it by the path ../Model. Meshes are read after RunFrames,
 * and their positions are in the object's own space.
 */
#include "terrain/splines/spline_renderers.h"

#include "engine/physics/physics.h"
#include "terrain_support/meadow.h"
#include "terrain_test.h"

namespace Korvane::GameTerrain {
namespace {

using Engine::MeshCollider;
using Engine::MeshRenderer;
using Tools::SplineMeshCombineRenderer;
using SplineRenderers = TerrainTest;

/// A box a metre long that the renderer beside it repeats, with a box of a collider and a slippery material.
constexpr const char* boxOfAModel = R"({"name": "Model", "active": false,
    "MeshRenderer": {"mesh": "builtin:cube"},
    "MeshCollider": {"material": {"dynamicFriction": 0.1, "staticFriction": 0.1}, "mesh": {
        "points": [[-0.5, -0.5, -0.5], [0.5, -0.5, -0.5], [-0.5, 0.5, -0.5], [0.5, 0.5, -0.5],
                   [-0.5, -0.5, 0.5], [0.5, -0.5, 0.5], [-0.5, 0.5, 0.5], [0.5, 0.5, 0.5]],
        "triangles": [0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5, 2, 6, 3, 3, 6, 7,
                      0, 1, 4, 1, 5, 4]}}})";

TEST_F(SplineRenderers, ARepeatedModelGetsAColliderOfItsShapeAndItsTemplatesMaterial) {
    Engine::Object& row = Spawn(fmt::format(R"({{"children": [{}, {{"name": "Row",
        "SplineMeshCombineRenderer": {{"meshTemplate": "../Model", "positions": [[0, 0, 0], [0, 0, 3]]}}}}]}})",
                                            boxOfAModel))
                              .Child(1);
    RunFrames();
    const auto& model = *row.Parent()->Child(0).Get<MeshCollider>();
    const auto* collider = row.Get<MeshCollider>();
    ASSERT_TRUE(collider);
    EXPECT_EQ(collider->SharedMaterial(), model.SharedMaterial());
    // The row is 3 m long and the box 1 m, so three copies fit. The collider is counted apart from
    // the drawn mesh because the model gives each its own source: the points above for one,
    // builtin:cube for the other.
    EXPECT_EQ(collider->SharedMesh()->triangles.size(), 3 * model.SharedMesh()->triangles.size());
    EXPECT_EQ(row.Require<MeshRenderer>().mesh->Data().positions.size(),
              3 * model.Owner().Require<MeshRenderer>().mesh->Data().positions.size());

    // Halfway along the middle copy, 1.5 m from the start, the row has sunk by 1 - 1.5 / 4 m.
    RunFrames();
    // At x = 0 the ray would meet the diagonal shared by the two triangles of the box's top; 0.2
    // puts it inside one of them.
    const std::optional<Engine::RaycastHit> hit = Engine::Physics::Raycast({{0.2f, 5.0f, 1.5f}, -Engine::Axis::up});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), collider);
    EXPECT_NEAR(hit->point.y, 0.5f - 0.625f, 1e-4f);
}

TEST_F(SplineRenderers, OnTheGroundTheyFollowIt) {
    LoadLevel(Meadow::Blocks(), Meadow::origin);
    // Turned and moved, but at height 0, since the ground's world height becomes the mesh's own height.
    const Engine::Placement placement{.position = Vec3(-20.0f, 0.0f, 10.0f),
                                      .rotation = Engine::AngleAxis(60.0f, Engine::Axis::up)};
    Engine::Object& strip = Spawn(R"({"SplineRenderer": {"useTerrainHeight": true,
        "positions": [[0, 0, 0], [4, 0, 10], [0, 0, 20]], "widths": [3, 3, 3]}})",
                                  placement);
    Engine::Object& row = Spawn(fmt::format(R"({{"children": [{}, {{"name": "Row",
        "SplineMeshCombineRenderer": {{"useTerrainHeight": true, "meshTemplate": "../Model",
            "positions": [[0, 0, 0], [4, 0, 10], [0, 0, 20]]}}}}]}})",
                                            boxOfAModel),
                                placement)
                              .Child(1);
    RunFrames();

    const TerrainWorld& terrain = *TerrainWorld::Instance();
    // Mesh positions are local to an object that is turned by 60 degrees and moved, so they must
    // be brought into the world before the ground is sampled under them.
    const auto worldPoints = [](const Engine::Object& object) {
        std::vector<Vec3> points;
        for (const Vec3& vertex : object.Require<MeshRenderer>().mesh->Data().positions) {
            points.push_back(object.TransformPoint(vertex));
        }
        return points;
    };
    // Starting from opposite infinities, a strip without vertices would leave the difference at
    // minus infinity and fail the slope check below.
    float highest = -Engine::infinity;
    float lowest = Engine::infinity;
    for (const Vec3& point : worldPoints(strip)) {
        EXPECT_NEAR(point.y, terrain.HeightMap().SampleHeight(point), 1e-4f);
        highest = std::max(highest, point.y);
        lowest = std::min(lowest, point.y);
    }
    EXPECT_GT(highest - lowest, 0.1f);  // It has met a slope.
    // The middle copies of the box have not sunk: each corner is half a metre above or below the drawn ground.
    const std::vector<Vec3> corners = worldPoints(row);
    // Vertices are stored copy after copy and the positions span about 21.5 m, so the middle third
    // begins and ends some 7 m from the ends, beyond the 4 m over which they sink.
    for (std::size_t corner = corners.size() / 3; corner < corners.size() * 2 / 3; ++corner) {
        const Vec3& point = corners[corner];
        EXPECT_NEAR(std::abs(point.y - terrain.GetHeightInterpolated({point.x, point.z})), 0.5f, 1e-3f) << corner;
    }
}

TEST_F(SplineRenderers, AStripThatCannotBeBlendedSaysSoAndBuildsNothing) {
    Engine::Object& strip = Spawn(
        R"({"SplineRenderer": {"positions": [[0, 0, 0], [0, 0, 1], [0, 0, 2], [0, 0, 3]], "widths": [1, 1, 1]}})");
    RunFrames();
    EXPECT_TRUE(TakeWarning("Cant create mesh"));
    const auto* renderer = strip.Get<MeshRenderer>();
    // Having no renderer and having one without a mesh both count as nothing built.
    EXPECT_TRUE(!renderer || !renderer->mesh);
}

TEST_F(SplineRenderers, AWireHidesItselfAndIsBuiltOnceSomethingShowsIt) {
    Engine::Object& wire = Spawn(fmt::format(R"({{"children": [{}, {{"name": "Wire", "WireRenderer": {{
        "meshTemplate": "../Model", "positions": [[0, 4, 0], [0, 3, 10], [0, 4, 20]],
        "eulerRotations": [[0, 0, 0], [0, 0, 0], [0, 0, 0]]}}}}]}})",
                                             boxOfAModel))
                               .Child(1);
    RunFrames(2);
    EXPECT_FALSE(wire.IsActiveSelf());
    EXPECT_FALSE(wire.Get<MeshRenderer>());

    wire.SetActive(true);
    RunFrames();
    const Engine::MeshData& mesh = wire.Require<MeshRenderer>().mesh->Data();
    const std::size_t modelVertices = wire.Parent()->Child(0).Require<MeshRenderer>().mesh->Data().positions.size();
    // Three positions with three rotations make two spans, and each holds a single copy of the
    // model, here a 1 m box for about 10 m of span.
    EXPECT_EQ(mesh.positions.size(), 2 * modelVertices);
    EXPECT_TRUE(mesh.normals.empty());
    // Being shown from outside sticks: the wire does not hide itself again in the frame that
    // builds it.
    EXPECT_TRUE(wire.IsActiveSelf());
}

}  // namespace
}  // namespace Korvane::GameTerrain
