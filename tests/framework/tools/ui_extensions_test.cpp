/*
 * Checks the shift that brings an overhanging rectangle back on screen, and broadcasts whose
 * handlers reorder the tree while it is being walked. The handlers append their owners' names to
 * one shared string, so a single comparison covers the order of both broadcasts.
 */
#include "framework/tools/extensions/component_extensions.h"
#include "framework/tools/extensions/execute_events.h"
#include "framework/tools/extensions/screen_tool.h"
#include "support/engine_test.h"

namespace {

using namespace Engine;
using namespace Vek::Tools;
using UiExtensions = Testing::EngineTest;

TEST_F(UiExtensions, TheScreenOffsetBringsARectangleBackInside) {
    Screen::SetOffscreenSize({1000, 500});
    // Sizes extend half to each side of the centre: (970, 45) with 100 by 100 spans 920 to 1020
    // and -5 to 95, hence (-20, 5). A width of 1200 cannot fit into 1000, so the left edge wins
    // and moves from -100 to 0.
    const struct {
        Vec2 centre, size, offset;
    } cases[] = {
        {{500, 250}, {100, 100}, {0, 0}}, {{970, 45}, {100, 100}, {-20, 5}}, {{500, 490}, {1200, 100}, {100, -40}}};
    for (const auto& [centre, size, offset] : cases) {
        Ui::Rectangle& item = Ui::Rectangle::Of(Object::Create("Hint"));
        item.SetSize(size);
        item.Owner().SetPosition({centre, 0.0f});
        EXPECT_EQ(ScreenTool::GetScreenOffset(item), Vec3(offset, 0.0f));
    }

    Camera& camera = Object::Create("Camera").Add<Camera>();
    // The width follows the 1000 by 500 screen set above: height 10 at aspect 2 gives 20.
    EXPECT_EQ(OrthographicBounds(camera).Size(), Vec3(20.0f, 10.0f, 0.0f));
}

struct Quitter : Component, Ui::ICancel {
    void OnCancel(Ui::UiEvent&) override {
        PerRun<std::string>() += Owner().Name();
        Owner().SetAsLastSibling();
    }
};

TEST_F(UiExtensions, ABroadcastReachesEachActiveObjectOnceWhileTheTreeChanges) {
    RegisterTypes<Quitter>();
    Object& root = Spawn(R"({"name": "a", "Quitter": {}, "children": [
        {"name": "b", "Quitter": {}}, {"name": "c", "Quitter": {}, "active": false}, {"name": "d", "Quitter": {}}]})");
    Spawn(R"({"name": "e", "Quitter": {}})");
    Ui::UiEvent event;
    // This gives "abd" and leaves a behind e, so the next broadcast gives "eabd"; the inactive c
    // hears neither.
    ExecuteEvents::ExecuteHierarchyAll(root, event, &Ui::ICancel::OnCancel);
    ExecuteEvents::ExecuteAll(event, &Ui::ICancel::OnCancel);
    EXPECT_EQ(PerRun<std::string>(), "abdeabd");

    // Unlike the broadcasts, the layer also reaches inactive children.
    SetLayerInChildren(root, Layer{3});
    EXPECT_EQ(root.Find("c")->GetLayer().index, 3);
}

}  // namespace
