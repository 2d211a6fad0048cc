// The game run inside the test, in a real window of a virtual display, and worked with xdotool's mouse and keys.
#pragma once

#include "app/game.h"
#include "app/register_types.h"
#include "engine/input/feed.h"
#include "engine/platform/platform.h"
#include "engine/platform/window/window.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "engine/ui/layout/rectangle.h"
#include "support/engine_test.h"
#include "support/process.h"

namespace Testing {

/// The display comes first among the bases so that it outlives the run's window.
class GameWindow : protected VirtualDisplay, public EngineTest {
protected:
    /// Starts `scene` as `--scene` does, with the keyboard offered as a pad.
    void Open(Engine::Int2 size, const std::string& scene) {
        using namespace Engine;
        UseBakedContent();
        Platform::Open(
            {TemporaryFolder() / "data", TemporaryFolder() / "cloud", [](const std::string&) { return true; }});
        window = Window::Open({.size = size});
        id = FocusGame();
        InputFeed::OfferKeyboardAsPad(true);
        Korvane::RegisterAllTypes();
        Korvane::StartGame(scene);
    }

    /// Runs frames, pumping the window's events, until `condition` holds.
    bool Soon(const std::function<bool()>& condition) {
        return Eventually([&] {
            window->PumpEvents();
            RunFrames();
            return condition();
        });
    }

    void RunFramesWithEvents(int count = 3) {
        for (int frame = 0; frame < count; ++frame) {
            window->PumpEvents();
            RunFrames();
        }
    }

    template <class T>
    static T& On(std::string_view object) {
        using namespace Engine;
        return Ref<Object>(Scenes::FindObject(object, Search::WithInactive))->Require<T>();
    }

    /// A point of a control, as a fraction of its rectangle, in screen pixels from the bottom left.
    static Engine::Int2 ScreenPointOf(std::string_view control, Engine::Vec2 fraction = Engine::Vec2(0.5f)) {
        const auto& rectangle = On<Engine::Ui::Rectangle>(control);
        const Engine::Rect local = rectangle.LocalRect();
        return Engine::Int2(rectangle.LocalToScreen(local.min + local.size * fraction));
    }
    /// The same point in the window's pixels, which count from the top left.
    static Engine::Int2 WindowPointOf(std::string_view control, Engine::Vec2 fraction = Engine::Vec2(0.5f)) {
        const Engine::Int2 point = ScreenPointOf(control, fraction);
        return {point.x, Engine::Screen::Size().y - 1 - point.y};
    }

    void Click(Engine::Int2 point) { Xdotool(fmt::format("mousemove --sync {} {} click 1", point.x, point.y)); }

    std::shared_ptr<Engine::Window> window;
    std::string id;
};

}  // namespace Testing
