// What stands along the proving ground's roads: a gravel path, a kerb of logs and a power line.
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/mesh_renderer.h"
#include "play/player/player.h"
#include "terrain/world/terrain_world.h"

namespace Korvane::GameTerrain {
namespace {

using Engine::MeshRenderer;

class Roadside : public Testing::Player {
protected:
    static Engine::Object& Prop(std::string_view name) {
        Engine::Object* prop = Engine::Scenes::FindObject(name, Engine::Search::WithInactive);
        if (!prop) {
            throw Engine::Error("the level has no prop {}", name);
        }
        return *prop;
    }

    /// The mesh's vertices in the world.
    static std::vector<Vec3> WorldVertices(const Engine::Object& object) {
        std::vector<Vec3> points;
        for (const Vec3& vertex : object.Require<MeshRenderer>().mesh->Data().positions) {
            points.push_back(object.TransformPoint(vertex));
        }
        return points;
    }

    /// From `eye` metres above the ground under it, at `lookAt` above the ground under that; both in `object`'s space.
    static void ShootFrom(const Engine::Object& object, const Vec3& eye, const Vec3& lookAt, std::string_view name) {
        const auto aboveGround = [&](const Vec3& local) {
            const Vec3 point = object.TransformPoint(local);
            return Vec3(point.x, TerrainWorld::Instance()->GetHeightInterpolated({point.x, point.z}) + local.y,
                        point.z);
        };
        Engine::Object& camera = Engine::Object::Create("Eye");
        camera.SetPosition(aboveGround(eye));
        camera.LookAt(aboveGround(lookAt));
        auto& lens = camera.Add<Engine::Camera>();
        lens.fieldOfView = 50.0f;
        lens.order = 1;
        Screenshot(name);
        camera.Destroy();
    }
};

TEST_F(Roadside, ThePathTheKerbAndThePowerLineStandOnTheGround) {
    Launch("game_proving");
    RunFrames();
    const TerrainWorld& terrain = *TerrainWorld::Instance();

    // The path lies just above the drawn ground.
    for (const Vec3& point : WorldVertices(Prop("GravelPath"))) {
        EXPECT_NEAR(point.y - terrain.GetHeightInterpolated({point.x, point.z}), 0.03f, 0.025f);
    }

    // The kerb's logs are half sunk, and its collider stops what drives into it.
    const Engine::Object& kerb = Prop("LogKerb");
    const Vec3 middle = kerb.TransformPoint({0.3f, 0.0f, 8.0f});
    const float ground = terrain.GetHeightInterpolated({middle.x, middle.z});
    const std::optional<Engine::RaycastHit> side =
        Engine::Physics::Raycast({Vec3(middle.x - 4.0f, ground + 0.1f, middle.z), Engine::Axis::right}, 8.0f);
    ASSERT_TRUE(side);
    EXPECT_EQ(side->collider.Get(), kerb.Get<Engine::MeshCollider>());
    EXPECT_NEAR(side->point.x, middle.x - 0.25f, 0.1f);

    // The wire has hidden itself, with its poles standing; shown, it hangs between their crossarms.
    Engine::Object& wire = *Prop("PowerLine").Find("Wire");
    EXPECT_FALSE(wire.IsActiveSelf());
    wire.SetActive(true);
    RunFrames();
    const std::vector<Vec3> cable = WorldVertices(wire);
    ASSERT_FALSE(cable.empty());
    float lowest = Engine::infinity;
    float highest = -Engine::infinity;
    for (const Vec3& point : cable) {
        lowest = std::min(lowest, point.y);
        highest = std::max(highest, point.y);
    }
    const float poleFoot = wire.Parent()->Position().y;
    EXPECT_NEAR(highest - poleFoot, 5.78f, 0.05f);
    EXPECT_NEAR(lowest - poleFoot, 5.06f, 0.05f);

    ShootFrom(kerb, {-3.5f, 2.0f, -3.0f}, {0.0f, 1.5f, 12.0f}, "roadside-kerb");
    ShootFrom(Prop("GravelPath"), {6.0f, 3.5f, -8.0f}, {-7.0f, 0.0f, 10.0f}, "roadside-path");
}

}  // namespace
}  // namespace Korvane::GameTerrain
