/*
 * Shows small trees of rectangles and checks where they end up, from anchors and margins to rows,
 * columns, grids and fitted panels. Boxes are given as x, y, width and height from the lower left
 * corner, in screen pixels; until a test resizes the screen, one pixel is one canvas unit. After a
 * layout group's content changes, a test runs a frame or calls RebuildNow before it reads the
 * boxes again.
 */
#include "engine/ui/layout/layout.h"

#include "engine/ui/text/text.h"
#include "ui_test.h"

namespace Testing {
namespace {

using UiLayout = UiTest;

TEST_F(UiLayout, ShorthandsPlaceARectangle) {
    // The canvas is 1920 x 1080. Centred, a width of 200 starts at 960 - 100 = 860. A stretched
    // side ignores its size: along the bottom edge 999 gives way to 1920 - 2 x 40 = 1840. Four
    // margins are left, top, right and bottom, so the height is 1080 - 20 - 40 = 1020. Four anchor
    // numbers are the lower left and then the upper right corner, as fractions of the parent.
    const std::pair<std::string, Vec4> cases[] = {
        {R"({})", {0, 0, 1920, 1080}},
        {R"({"size": [200, 100], "at": [0, 50]})", {860, 540, 200, 100}},
        {R"({"anchor": "TopRight", "margin": 20, "size": [200, 100]})", {1700, 960, 200, 100}},
        {R"({"anchor": "BottomEdge", "margin": [40, 10], "size": [999, 100]})", {40, 10, 1840, 100}},
        {R"({"margin": [10, 20, 30, 40], "pivot": [0, 1]})", {10, 40, 1880, 1020}},
        {R"({"anchor": [0.5, 0, 1, 0.5]})", {960, 0, 960, 540}},
    };
    for (const auto& [fields, box] : cases) {
        Object& canvas = Show(R"({"name": "Group", "children": [{"name": "Box", "Rect": )" + fields + "}]}");
        EXPECT_THAT(BoxOf("Box"), IsNear(box, 0.01f)) << fields;
        // A copy under the same parent must land on the same spot, which shows that the placement
        // is copied whole.
        Instantiate(Named("Box"), {.parent = &canvas}).SetName("Clone");
        EXPECT_THAT(BoxOf("Clone"), IsNear(box, 0.01f)) << fields;
        canvas.DestroyNow();
    }
    EXPECT_THAT(MessageThrownBy([&] { Show(R"({"name": "Box", "Rect": {"anchor": "Up"}})"); }),
                testing::HasSubstr("no anchor \"Up\""));
}

TEST_F(UiLayout, TheCanvasFollowsTheWindowAndInactiveObjectsFollowIt) {
    Show(R"({"name": "Box", "active": false, "Rect": {"anchor": "TopRight", "size": [200, 100]}})");
    EXPECT_THAT(BoxOf("Box"), IsBox(1720, 980, 200, 100));
    Screen::SetOffscreenSize({960, 720});
    RunFrames();
    // The canvas keeps its width of 1920 and takes its height from the window's shape: 1920 x 720
    // / 960 = 1440.
    EXPECT_THAT(The("Canvas").Size(), IsNear(Vec2(1920, 1440), 0.01f));
    // One unit is now half a pixel, so the box of 200 x 100 covers 100 x 50 and starts at 960 -
    // 100 and 720 - 50.
    EXPECT_THAT(BoxOf("Box"), IsBox(860, 670, 100, 50));
}

TEST_F(UiLayout, WritingThePoseOrChangingParentsMovesTheRectangle) {
    Show(R"({"name": "Small", "Rect": {"size": 400}},
            {"name": "Box", "Rect": {"anchor": "BottomLeft", "size": 50}})");
    Named("Box").SetPosition({300, 200, 7});
    EXPECT_THAT(The("Box").AnchoredPosition(), IsNear(Vec2(300, 200), 0.01f));

    Named("Box").SetParent(&Named("Small"), Keep::WorldPose);
    // The parent's corner is at (760, 340), so the anchored position has to change for the box to
    // stay where it was.
    EXPECT_THAT(BoxOf("Box"), IsBox(300, 200, 50, 50));

    The("Box").SetAnchoredPosition({10, 20});
    Named("Box").SetActive(false);
    Named("Box").SetParent(&Named("Canvas"), Keep::LocalPose);
    Named("Box").SetActive(true);
    // The same (10, 20) now counts from the canvas's corner, although the parent changed while the
    // object was inactive. The depth of 7 from the first move is still there.
    EXPECT_THAT(Named("Box").Position(), IsNear(Vec3(10, 20, 7), 0.01f));
}

TEST_F(UiLayout, OffsetsMoveOneCornerEach) {
    Show(R"({"name": "Box", "Rect": {"pivot": [0.25, 1]}})");
    The("Box").SetOffsetMax({-20, -80});
    The("Box").SetOffsetMin({100, 200});
    // The upper right corner is at (1900, 1000) and the lower left at (100, 200).
    EXPECT_THAT(BoxOf("Box"), IsBox(100, 200, 1800, 800));
    The("Box").SetSize(Ui::horizontal, 1000);
    // Resizing keeps the pivot in place. It is at 100 + 0.25 x 1800 = 550, so the new left side is
    // 550 - 0.25 x 1000 = 300.
    EXPECT_THAT(BoxOf("Box"), IsBox(300, 200, 1000, 800));
}

TEST_F(UiLayout, ARowSharesItsRoomAndClosesRanks) {
    Show(R"({"name": "Row", "Rect": {"anchor": "BottomLeft", "size": [1000, 100]}, "Row": {"padding": 10, "gap": 20},
             "children": [{"name": "A", "Rect": {"size": [100, 40]}}, {"name": "B", "Rect": {"grow": 1}},
                          {"name": "Free", "Rect": {"ignoreLayout": true}}, {"name": "C", "Rect": {"grow": 3}}]})");
    EXPECT_THAT(BoxOf("A"), IsBox(10, 30, 100, 40));
    // Padding, two gaps and A leave 1000 - 20 - 40 - 100 = 840, shared 1 to 3 as 210 and 630.
    // "Free" takes no share and no gap.
    EXPECT_THAT(BoxOf("B"), IsBox(130, 10, 210, 80));
    EXPECT_THAT(BoxOf("C"), IsBox(360, 10, 630, 80));
    EXPECT_THAT(BoxOf("Free"), IsBox(0, 0, 1000, 100));

    Named("B").Destroy();
    Ui::Layout::RebuildNow(Named("Row"));
    // No frame has run since Destroy, yet B no longer takes room: 980 - 100 - 20 = 860.
    EXPECT_THAT(BoxOf("C"), IsBox(130, 10, 860, 80));
    Named("A").SetActive(false);
    RunFrames();
    EXPECT_THAT(BoxOf("C"), IsBox(10, 10, 980, 80));
}

TEST_F(UiLayout, AControlCanBeLiftedOutOfAGroupAndPutBack) {
    Show(R"({"name": "Column", "Rect": {"anchor": "BottomLeft", "size": [300, 200]}, "Column": {"justify": "End"},
             "children": [{"name": "A", "Rect": {"size": [0, 50]}}]})");
    // The column stands in the canvas's corner with A at its lower end, so the box must be the
    // same outside the group and back in it.
    for (const char* parent : {"Canvas", "Column"}) {
        Named("A").SetParent(&Named(parent), Keep::WorldPose);
        RunFrames();
        EXPECT_THAT(BoxOf("A"), IsBox(0, 0, 300, 50)) << parent;
    }
}

TEST_F(UiLayout, AFittedPanelGrowsWithItsWrappedText) {
    Show(R"({"name": "Panel", "Rect": {"size": [220, 0], "minSize": [0, 50]}, "Column": {"padding": 10},
             "SizeFitter": {"height": "Preferred"},
             "children": [{"name": "Row", "Row": {}, "children": [{"name": "Words", "Text": {"size": 50, "text": "mud"}}]}]})");
    EXPECT_FLOAT_EQ(The("Panel").Size().y, 80);  // A line is 1.2 sizes high.
    The<Ui::Text>("Words").SetText("muddy muddy muddy");
    RunFrames();
    // Each word needs its own line in the 200 units between the paddings: 3 x 60 + 20 = 200.
    EXPECT_FLOAT_EQ(The("Panel").Size().y, 200);
    The<Ui::SizeFitter>("Panel").SetFit(Ui::vertical, Ui::Fit::Min);
    Ui::Layout::RebuildNow(Named("Panel"));
    // The minimum height comes from "minSize" and not from the text.
    EXPECT_FLOAT_EQ(The("Panel").Size().y, 50);
}

TEST_F(UiLayout, AGridFillsRowsFromTheTop) {
    Show(R"({"name": "Grid", "Rect": {"anchor": "BottomLeft", "size": [250, 0]}, "SizeFitter": {"height": "Preferred"},
             "Grid": {"cell": [100, 40], "gap": 10, "justify": "Center"},
             "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})");
    // Two cells and a gap take 210 of the 250, and a third cell does not fit. Centring leaves 20
    // at the left, so B starts at 20 + 110 = 130. The two rows are 90 high, with the first at 50.
    EXPECT_THAT(BoxOf("B"), IsBox(130, 50, 100, 40));
    // The unfinished row starts at the left column and is not centred by itself.
    EXPECT_THAT(BoxOf("C"), IsBox(20, 0, 100, 40));
}

}  // namespace
}  // namespace Testing
