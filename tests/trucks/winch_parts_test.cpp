// The ground bands of locators and the winch's drawn cable, on a flat yard.
#include "trucks/overlays/locator_overlays.h"
#include "trucks/truck_test.h"
#include "trucks/winch/rope.h"

namespace Korvane::Physics::Trucks {
namespace {

using namespace Level::Locator;

struct WinchParts : TruckTest {
    WinchParts() { OpenYard(); }

    /// An overlay on an object at `position`, built at its first frame.
    template <class T>
    static T& Overlay(const Vec3& position = {0.0f, 1.0f, -200.0f}) {
        Object& object = Object::Create("Overlay");
        object.SetPosition(position);
        object.Add<MeshRenderer>();
        T& overlay = object.Add<T>();
        return overlay;
    }

    // Takes the world's water height, while Collision samples the height map. The circle is
    // checked against the first and the rope against the second.
    static float Ground(const Vec3& at) { return GameTerrain::TerrainWorld::Instance()->GetWaterHeight({at.x, at.z}); }
    static float Collision(const Vec3& at) {
        return GameTerrain::TerrainWorld::Instance()->HeightMap().SampleHeight(at);
    }

    static bool IsFinite(const MeshData& data) {
        return std::ranges::all_of(data.positions, [](const Vec3& p) {
            return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        });
    }
};

// Vertices come in pairs, outer even and inner odd. 48 steps around need 49 pairs, or 98 vertices,
// because the last pair repeats the first at the seam; 48 quads of six indices make 288.
TEST_F(WinchParts, ACircleIsClosedAndLiesOnTheGroundAtEveryRadius) {
    for (const float radius : {0.6f, 10.0f, 40.0f}) {
        auto& circle = Overlay<CircleLocatorOverlay>();
        circle.SetRadius(radius);
        RunFrames();
        const MeshData& data = circle.Mesh()->Data();
        ASSERT_EQ(data.positions.size(), 98u);
        EXPECT_EQ(data.indices.size(), 288u);
        EXPECT_LT(glm::distance(data.positions[0], data.positions[96]), 1e-5f * radius);
        EXPECT_LT(glm::distance(data.positions[1], data.positions[97]), 1e-5f * radius);
        // Mesh positions are relative to the object, which stands at y = 1: with the ground at 0
        // the band lies at 0.2 - 1 = -0.8.
        const float height = Ground(circle.Owner().Position()) + 0.2f - 1.0f;  // Its offset, less the object's height.
        EXPECT_NEAR(glm::length(Vec2(data.positions[2].x, data.positions[2].z)), radius, 1e-4f);
        EXPECT_NEAR(glm::length(Vec2(data.positions[3].x, data.positions[3].z)), radius - 0.5f, 1e-4f);
        EXPECT_NEAR(data.positions[2].y, height, 1e-4f);
        EXPECT_EQ(data.positions[3].y, data.positions[2].y);
        EXPECT_FLOAT_EQ(data.uv0[96].x, 96.0f / 98.0f);
        circle.Owner().Destroy();
    }
}

TEST_F(WinchParts, ARectangleIsAFrameOfFourQuads) {
    // No size is set, so the default is tested: 10 x 10 m outside, with a border of 0.5 m. The
    // sides share no vertices, which gives 4 x 4 = 16 of them and 4 x 6 = 24 indices.
    auto& frame = Overlay<RectangleLocatorOverlay>();
    RunFrames();
    const MeshData& data = frame.Mesh()->Data();
    ASSERT_EQ(data.positions.size(), 16u);
    EXPECT_EQ(data.indices.size(), 24u);
    // The first quad runs down the left side: outer (-5, 5), outer (-5, -5), inner (-4.5, 4.5), inner (-4.5, -4.5).
    EXPECT_EQ(Vec2(data.positions[0].x, data.positions[0].z), Vec2(-5.0f, 5.0f));
    EXPECT_EQ(Vec2(data.positions[1].x, data.positions[1].z), Vec2(-5.0f, -5.0f));
    EXPECT_EQ(Vec2(data.positions[2].x, data.positions[2].z), Vec2(-4.5f, 4.5f));
    EXPECT_EQ(Vec2(data.positions[3].x, data.positions[3].z), Vec2(-4.5f, -4.5f));
    // Both triangles share the diagonal 1-2 and turn the same way, so they face the same side;
    // swapping two indices in one would flip it.
    EXPECT_EQ((std::vector<std::uint32_t>(data.indices.begin(), data.indices.begin() + 6)),
              (std::vector<std::uint32_t>{2, 1, 0, 3, 1, 2}));
}

TEST_F(WinchParts, ARibbonHasSixVerticesAPieceAndSkipsRepeatedPoints) {
    struct Case {
        std::vector<Vec2> points;
        size_t vertices;
    };
    // In the last case the 1 m stretch gives ten pieces, the repeated point none and the 0.35 m
    // stretch three, so 13 x 6 = 78.
    const Case cases[] = {
        {{{0.0f, 0.0f}}, 0},                               // One point: nothing to draw.
        {{{0.0f, 0.0f}, {0.05f, 0.0f}}, 6},                // Shorter than a piece: one piece.
        {{{0.0f, 0.0f}, {1.0f, 0.0f}}, 60},                // Ten pieces of 0.1 m.
        {{{0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}}, 60},  // A repeated point adds nothing, and no NaN.
        {{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.35f}}, 78},
    };
    for (const Case& test : cases) {
        auto& ribbon = Overlay<LinesLocatorOverlay>();
        for (const Vec2& point : test.points) {
            ribbon.AddLocalPoint(point, false);
        }
        RunFrames();
        const MeshData& data = ribbon.Mesh()->Data();
        EXPECT_EQ(data.positions.size(), test.vertices) << test.points.size() << " points";
        EXPECT_TRUE(IsFinite(data));
        EXPECT_EQ(data.colors.size(), test.vertices);
        ribbon.Owner().Destroy();
    }
}

TEST_F(WinchParts, ClearingARibbonKeepsItsMeshAndARebuildShowsItAll) {
    auto& ribbon = Overlay<LinesLocatorOverlay>();
    ribbon.AddLocalPoint({0.0f, 0.0f}, false);
    ribbon.AddLocalPoint({10.0f, 0.0f}, false);
    RunFrames();
    EXPECT_FLOAT_EQ(ribbon.Length(), 10.0f);
    ribbon.ClearPoints(true);
    // The 10 m ribbon has 100 pieces of six vertices. All 600 stay in the mesh after the points
    // are cleared, while the length is 0 at once.
    EXPECT_EQ(ribbon.Mesh()->Data().positions.size(), 600u);
    EXPECT_EQ(ribbon.Length(), 0.0f);
}

TEST_F(WinchParts, HidingARibbonHidesThePiecesBeforeThePointAndAboutTwoMetresOn) {
    // A straight ribbon of 100 pieces of 0.1 m along local x.
    struct Case {
        float at;
        int hiddenPieces;
    };
    // The hidden count equals the index of the piece holding the last vertex within 2 m: at 5 m
    // that is piece 69, so pieces 0 to 68 go and 69 itself stays.
    const Case cases[] = {
        {5.0f, 69},   // The last vertex within 2 m lies at 6.9 m, in the piece that starts there.
        {10.0f, 99},  // Every piece but the last.
        {-1.9f, 0},   // All vertices within 2 m are in the first piece.
    };
    for (const Case& test : cases) {
        auto& ribbon = Overlay<LinesLocatorOverlay>();
        ribbon.AddLocalPoint({0.0f, 0.0f}, false);
        ribbon.AddLocalPoint({10.0f, 0.0f}, true);
        ribbon.HideLocalPoint({test.at, 0.0f});
        const std::vector<Color32>& colors = ribbon.CachedColors();
        const auto hidden = std::ranges::count(colors, Color32{0, 0, 0, 0});
        EXPECT_EQ(hidden, test.hiddenPieces * 6) << "at " << test.at;
        EXPECT_EQ(ribbon.Mesh()->Data().colors, colors);
        ribbon.Owner().Destroy();
    }
}

TEST_F(WinchParts, TheRopeHasSixToSixteenSegmentsOfAboutAFifthOfAMetre) {
    struct Case {
        float length;
        int segments;
    };
    // The count is the length over 0.2 m, kept between 6 and 16: 0.5 m would give 2.5 and gets 6,
    // 2.9 m gives 14.5 and gets 15, 10 m would give 50 and gets 16. At the upper limit the
    // segments stretch instead, here to 10 / 16 = 0.625 m.
    const Case cases[] = {{0.5f, 6}, {2.0f, 10}, {2.9f, 15}, {10.0f, 16}};
    for (const Case& test : cases) {
        Rope& rope = Object::Create("Rope").Add<Rope>();
        const Vec3 a(0.0f, 2.0f, -200.0f);
        rope.Create(a, a + Vec3(test.length, 0.0f, 0.0f), nullptr, 0.1f, 0.0f);
        EXPECT_EQ(rope.SegmentCount(), test.segments) << test.length << " m";
        EXPECT_NEAR(rope.SegmentLength(), test.length / static_cast<float>(test.segments), 1e-5f);
        EXPECT_EQ(rope.Nodes().size(), static_cast<size_t>(test.segments + 1));
        rope.Owner().Destroy();
    }
    Rope& rope = Object::Create("Rope").Add<Rope>();
    rope.SetLength(0.05f);
    EXPECT_EQ(rope.Length(), 0.1f);
}

TEST_F(WinchParts, TheRopeLiftsABuriedAnchorAndDrapesOverARidge) {
    // A ridge of 1.5 m across the middle of a 4 m rope whose ends lie 0.5 m up.
    auto& ground = GameTerrain::TerrainWorld::Instance()->HeightMap();
    const Vec3 start(-2.0f, Collision({-2.0f, 0.0f, -200.0f}) + 0.5f, -200.0f);
    const Vec3 middle(0.0f, 0.0f, -200.0f);
    // The height map is written by sample index, so the world position is taken relative to the
    // map's origin, divided by the sample spacing and rounded to the nearest sample.
    const Int2 sample =
        Int2(glm::round((Vec2(middle.x, middle.z) - Vec2(ground.Owner().Position().x, ground.Owner().Position().z)) /
                        Vec2(ground.Scale().x, ground.Scale().z)));
    // Read before the samples are raised; afterwards the same call would include the ridge.
    const float ridge = Collision(middle) + 1.5f;
    // Three samples along x and 21 / 3 = 7 along z, centred on the middle one. Heights are stored
    // relative to the map's own y, in units of its vertical scale, hence the conversion.
    ground.SetHeights(
        sample.x - 1, sample.y - 3, 3,
        std::vector<float>(21, ridge / ground.Scale().y - ground.Owner().Position().y / ground.Scale().y));
    ASSERT_NEAR(Collision(middle), ridge, 1e-3f);

    Rope& rope = Object::Create("Rope").Add<Rope>();
    // The start is 0.5 m above the ground and this end 3 m lower, so it lies 2.5 m below the flat
    // yard.
    const Vec3 buried = start + Vec3(4.0f, -3.0f, 0.0f);
    rope.Create(start, buried, nullptr, 0.1f, 0.0f);
    const std::vector<Vec3>& nodes = rope.Nodes();
    EXPECT_NEAR(nodes.back().y, Collision(buried) + Rope::fGroundOffset, 1e-4f) << "lifted out of the ground";
    const auto peak = std::ranges::max_element(nodes, {}, &Vec3::y);
    EXPECT_NEAR(peak->y, ridge + 0.06f, 1e-3f);
    // The range runs to peak + 1 so that the peak itself is compared. Neighbours of equal height
    // pass, but a dip on the way up fails.
    EXPECT_TRUE(std::is_sorted(nodes.begin(), peak + 1, [](const Vec3& a, const Vec3& b) { return a.y < b.y; }));
    EXPECT_TRUE(std::is_sorted(peak, nodes.end(), [](const Vec3& a, const Vec3& b) { return a.y > b.y; }));
}

}  // namespace
}  // namespace Korvane::Physics::Trucks
