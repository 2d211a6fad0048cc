// The pieces of routes that work by themselves: a leg's ribbon, and a marked way's nearest point.
#include "levels/locators/route_way.h"
#include "play/player/player.h"
#include "trucks/overlays/navigation_lines.h"

namespace Korvane::Level {
namespace {

using Engine::Vec2;

// Tests two route pieces on the proving ground without a whole route around them: the ribbon drawn
// along a leg, and the search for the nearest point of a marked way. Each test spawns its object
// from JSON and calls it directly, after the level has run its first frames.
class RouteParts : public Testing::Player {
protected:
    void SetUp() override {
        Launch("game_proving");
        RunFrames();
    }
};

TEST_F(RouteParts, ALegIsCutIntoPiecesAndItsStartMovesWithoutARebuild) {
    Engine::Object& object = Spawn(R"({"NavigationTerrainLine": {"segmentSize": 1, "border": 0.5, "rayLength": 0},
                                       "MeshRenderer": {}})",
                                   {.position = Engine::Vec3(-66.0f, 0.0f, -62.0f)});
    auto& line = *object.Get<Locator::NavigationTerrainLine>();
    RunFrames();
    // Six vertices make one piece, and only whole segments of 1 count: 1.5 gives one piece and
    // 10.5 gives ten, so 60. The order matters, as the first short leg has no ribbon to keep and
    // the last one keeps the 60 before it.
    const struct {
        float length;
        size_t vertices;
    } cases[] = {{0.5f, 0}, {1.5f, 6}, {10.5f, 60}, {0.5f, 60}};  // A leg too short to draw keeps the last ribbon.
    for (const auto& [length, vertices] : cases) {
        line.SetPoints({0.0f, 0.0f}, {length, 0.0f});
        EXPECT_EQ(line.Vertices().size(), vertices) << length;
    }
    ASSERT_EQ(line.Length(), 0.5f);
    line.SetPoints({0.0f, 0.0f}, {10.5f, 0.0f});
    // The ten pieces now share the 5.5 that is left, 0.55 each instead of being cut anew.
    line.SetStartPoint({5.0f, 0.0f}, false);
    ASSERT_EQ(line.Vertices().size(), 60u) << "the pieces shrink, their count stays";
    EXPECT_NEAR(line.Vertices().front().x, 5.0f, 1e-4f);
    EXPECT_NEAR(line.Vertices().back().x, 10.5f, 1e-4f);
    EXPECT_EQ(line.Mesh()->Data().positions, line.Vertices()) << "the moved ribbon is drawn";
    EXPECT_NEAR(line.Vertices()[0].z, 0.5f, 1e-4f) << "half the width to each side";
    EXPECT_NEAR(line.Vertices()[2].z, -0.5f, 1e-4f);

    line.ClearVertices();
    EXPECT_TRUE(line.Vertices().empty());
    EXPECT_TRUE(line.Mesh()->Data().positions.empty());
    // Moving the start must not bring back a ribbon that was cleared.
    line.SetStartPoint({1.0f, 0.0f}, false);
    EXPECT_TRUE(line.Vertices().empty()) << "nothing to move";
}

TEST_F(RouteParts, AMarkedWaysNearestPointLiesBetweenItsTwoNearestPoints) {
    Engine::Object& object =
        Spawn(R"({"LinesLocatorOverlay": {"points": [[0, 0], [0, 10], [10, 10]]}, "RouteWay": {}})",
              {.position = Engine::Vec3(100.0f, 0.0f, 200.0f)});
    const auto& way = *object.Get<Locator::RouteWay>();
    // The way's points are local to its object, so queries and answers are shifted by the object's
    // x and z.
    const Vec2 origin{100.0f, 200.0f};
    // For (6, 12) the points (10, 10) and (0, 10) are nearest, about 4.5 and 6.3 away, so the
    // answer falls on the second leg at (6, 10). Beyond either end the answer stays on the end
    // point.
    const struct {
        Vec2 truck;
        Vec2 nearest;
        Vec2 direction;
    } cases[] = {
        {{3.0f, 2.0f}, {0.0f, 2.0f}, {0.0f, 1.0f}},      // Beside the first leg.
        {{-5.0f, -5.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}},    // Before the start.
        {{6.0f, 12.0f}, {6.0f, 10.0f}, {0.0f, 0.0f}},    // Nearest the last point: no direction.
        {{20.0f, 10.0f}, {10.0f, 10.0f}, {0.0f, 0.0f}},  // Past the end.
    };
    for (const auto& [truck, nearest, direction] : cases) {
        const auto found = way.GetNearestRoutePoint(origin + truck);
        EXPECT_LT(glm::distance(found.nearestPoint, origin + nearest), 1e-4f) << truck.x << " " << truck.y;
        EXPECT_LT(glm::distance(found.direction, direction), 1e-4f) << truck.x << " " << truck.y;
    }
    // Unlike the search above, which gives no direction at the last point, this call uses the leg
    // from (0, 10) to (10, 10).
    EXPECT_EQ(way.GetRouteDirectionAtPoint(2), Vec2(1.0f, 0.0f)) << "the last point looks back along its leg";
}

}  // namespace
}  // namespace Korvane::Level
