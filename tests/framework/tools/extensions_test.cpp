/*
 * Helpers for filtering, hierarchy searches, rotations and colours are checked against values
 * worked out by hand, mostly at their limits: coordinates outside the texture, objects that are
 * not related, and alpha.
 */
#include "framework/tools/extensions/color_extentions.h"
#include "framework/tools/extensions/transform_extensions.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "framework/tools/math.h"
#include "support/engine_test.h"

namespace {

using namespace Engine;
using namespace Korvane::Extentions;
using namespace Korvane::Tools;
using Extensions = Testing::EngineTest;

TEST_F(Extensions, BilinearCoordinatesStayBetweenTheOuterTexelCentres) {
    // The position is u * 8 - 0.5, held between 0 and 7: 3.25 / 8 gives 2.75, so base 2 and delta
    // 0.75. At the right edge the base stops at 6 with delta 1, so that base + 1 is still a texel;
    // NaN ends there too.
    const std::tuple<float, int, float> cases[] = {
        {-1.0f, 0, 0.0f},    {0.03125f, 0, 0.0f}, {3.5f / 8, 3, 0.0f}, {3.25f / 8, 2, 0.75f},
        {7.5f / 8, 6, 1.0f}, {1.0f, 6, 1.0f},     {NAN, 6, 1.0f},
    };
    for (const auto& [u, expectedBase, expectedDelta] : cases) {
        Int2 base;
        Vec2 delta;
        Math::CalculateBiFilterCoords({u, 0.5f}, {8, 4}, base, delta);
        EXPECT_EQ(base, Int2(expectedBase, 1)) << u;
        EXPECT_EQ(delta, Vec2(expectedDelta, 0.5f)) << u;
    }
    // The rows mix to 2 and 12 at 0.25, and halfway between them lies 7.
    EXPECT_EQ(Math::BiFilter(0.25f, 0.5f, 0.0f, 8.0f, 16.0f, 0.0f), 7.0f);
    EXPECT_EQ(Math::Herp01(2.0f), -4.0f);
    EXPECT_EQ(Math::Herp(1.0f, 3.0f, 2.0f), 1.0f);
}

TEST_F(Extensions, SearchesPreferADirectChildAndPathsNeedAnAncestor) {
    Object& top = Spawn(R"({"name": "A", "rotation": [0, 0, 40], "children": [
        {"name": "B", "rotation": [0, 90, 0], "children": [{"name": "D", "rotation": [90, 0, 0]}, {"name": "E"}]},
        {"name": "E"}]})");
    Object& deep = *FindChildRecursively(top, "D");
    // The E below B comes first in the tree, but the direct child wins.
    Object& shallow = *FindChildRecursively(top, "E");
    EXPECT_EQ(FindChildRecursively(top, "A"), nullptr);
    EXPECT_EQ(PathToChilderen(top, deep), "B/D");
    EXPECT_EQ(PathToChilderen(top, shallow), "E");
    EXPECT_EQ(PathToChilderen(top, top) + PathToChilderen(shallow, deep), "");
    // The 40 degrees of the top object are left out: D's pitch turns up into forward, and B's yaw
    // turns that into right. Unrelated objects give the identity.
    EXPECT_THAT(RotationInParentSpace(deep, top) * Axis::up, IsNear(XAY(Vec2(1, 0), 0), 1e-5f));
    EXPECT_EQ(RotationInParentSpace(deep, shallow), Quat());

    RemoveAllChildren(top);
    RunFrames();
    EXPECT_EQ(top.ChildCount(), 0);
}

TEST_F(Extensions, ColourSpacesLeaveAlphaAlone) {
    // These values fit a plain power of 2.2; the piecewise sRGB curve would give 55 and 188.
    EXPECT_EQ(ToLinear(Color32{128, 0, 255, 77}), (Color32{56, 0, 255, 77}));
    EXPECT_EQ(ToGamma(Color32{128, 0, 255, 77}), (Color32{186, 0, 255, 77}));
    EXPECT_FLOAT_EQ(GetLuminance(Color32{255, 0, 255, 0}), 0.413f);
}

}  // namespace
