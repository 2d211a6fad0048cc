// A run with the UI toolkit, the game's theme and a screen on which one unit is one pixel.
#pragma once

#include "engine/input/feed.h"
#include "engine/input/register.h"
#include "engine/render/register.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/layout/rectangle.h"
#include "engine/ui/register.h"
#include "support/engine_test.h"

namespace Testing {

using namespace Engine;

// Positions and sizes in these tests are pixels of the 1920 by 1080 screen set in the constructor.
// Objects are found by path, and the input helpers run frames themselves, so a test can check the
// result as soon as they return.
class UiTest : public EngineTest {
protected:
    UiTest() {
        UseBakedContent();
        // The types are registered before the event system's template is loaded, so that the
        // template can name them.
        RegisterRenderTypes();
        RegisterInputTypes();
        RegisterUiTypes();
        Screen::SetOffscreenSize({1920, 1080});
        Instantiate(LoadTemplate("ui/event_system"));
    }

    /// Puts `children`, a JSON list without its brackets, on a new canvas and runs a frame.
    Object& Show(const std::string& children) {
        Object& canvas = Spawn(R"({"name": "Canvas", "extends": "ui/canvas", "children": [)" + children + "]}");
        RunFrames();
        return canvas;
    }

    // Searches inactive objects too, so a test can reach a hidden one by its path.
    static Object& Named(std::string_view path) { return *Ref<Object>(Scenes::FindObject(path, Search::WithInactive)); }

    template <class T = Ui::Rectangle>
    static T& The(std::string_view path) {
        return Named(path).Require<T>();
    }

    /// Left, bottom, width and height on the screen.
    static Vec4 BoxOf(std::string_view path) {
        const auto corners = The(path).WorldCorners();
        // Corners 0 and 2 are opposite: (100, 50) and (300, 150) give the box (100, 50, 200, 100).
        return {Vec2(corners[0]), Vec2(corners[2] - corners[0])};
    }

    static Vec2 CenterOf(std::string_view path) { return The(path).LocalToScreen(The(path).LocalRect().Center()); }

    // Gives an empty name when nothing is selected.
    static std::string Selection() {
        const Object* selected = Ui::EventSystem::Current()->Selected();
        return selected ? selected->Name() : "";
    }

    void Down(int finger, const Vec2& position) {
        InputFeed::TouchDown(finger, position);
        RunFrames();
    }
    void Move(int finger, const Vec2& position) {
        InputFeed::TouchMove(finger, position);
        RunFrames();
    }
    // Runs two frames, so the frame after the release has passed too.
    void Up(int finger) {
        InputFeed::TouchUp(finger);
        RunFrames(2);
    }
    void Tap(const Vec2& position) {
        Down(0, position);
        Up(0);
    }
    void Press(std::string_view key) {
        for (const bool isDown : {true, false}) {
            InputFeed::SetKey(key, isDown);
            RunFrames();
        }
    }
};

MATCHER_P4(IsBox, left, bottom, width, height, "") {
    // The four differences count together: left and width each off by 0.008 give about 0.0113 and
    // fail.
    return glm::distance(arg, Vec4(left, bottom, width, height)) < 0.01f;
}

}  // namespace Testing
