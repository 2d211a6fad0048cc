// The game's window: what the renderer draws onto, and where real input comes from.
#pragma once

#include <memory>
#include <string>

#include "engine/render/graphics.h"

namespace Engine {

struct WindowOptions {
    static inline const Int2 smallestSize{320, 180};

    Int2 size{1280, 720};
    bool isFullscreen = false;
};

class Window : public WindowSurface {
public:
    /// Opens it for the rest of the run, hands it to `Graphics` and fills in `SystemInfo`.
    /// Throws an `Error` that says why there can be none.
    static std::shared_ptr<Window> Open(const WindowOptions& options);
    /// For `Platform::Settings::openUrl`.
    static bool OpenInBrowser(const std::string& url);

    /// Passes on what has happened since the last call: to `InputFeed`, and pause, focus and quit to `Application`.
    virtual void PumpEvents() = 0;

    /// Runs frames at the target rate, and none while it is minimised, until `Application::Quit`. Closing the window,
    /// SIGTERM and SIGINT ask for that too.
    void RunUntilQuit();
};

}  // namespace Engine
