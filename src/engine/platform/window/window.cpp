#include "engine/platform/window/window.h"

#include <cstdlib>

#include <SDL.h>

#include "engine/core/error.h"
#include "engine/core/time.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/internal/sdl_events.h"
#include "engine/platform/platform.h"
#include "engine/platform/system_info.h"
#include "engine/platform/window/frame_pacer.h"
#include "engine/scene/loop.h"

namespace Engine {
namespace {

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// Left to itself SDL would settle for a window that nobody can see.
void ChooseVideoDriver() {
    if (!Environment("SDL_VIDEODRIVER").empty()) {
        return;
    }
    const bool hasX11 = !Environment("DISPLAY").empty();
    const bool hasWayland = !Environment("WAYLAND_DISPLAY").empty();
    if (!hasX11 && !hasWayland) {
        throw Error("there is no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, !hasWayland ? "x11" : (hasX11 ? "x11,wayland" : "wayland"));
}

void DescribeSystem() {
    SystemInfo& info = SystemInfo::Current();
    info.memoryMegabytes = SDL_GetSystemRAM();
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const std::string_view locale = Environment(variable); !locale.empty()) {
            info.language = LanguageOfLocale(locale);
            break;
        }
    }
}

struct SdlLibrary {
    SdlLibrary() {
        ChooseVideoDriver();
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            throw Error("cannot open the display: {}", SDL_GetError());
        }
        SDL_StopTextInput();  // An input method would swallow held keys.
    }
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
    ~SdlLibrary() { SDL_Quit(); }
};

SDL_Window* CreateWindow(const WindowOptions& options) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.isFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = SDL_CreateWindow(std::string(BuildSettings::productName).c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y, flags);
    if (!window) {
        throw Error("cannot open a window: {}", SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window, WindowOptions::smallestSize.x, WindowOptions::smallestSize.y);
    return window;
}

class SdlWindow final : public Window {
public:
    explicit SdlWindow(const WindowOptions& options)
        : window(CreateWindow(options), SDL_DestroyWindow),
          context(SDL_GL_CreateContext(window.get()), SDL_GL_DeleteContext) {
        if (!context) {
            throw Error("the display has no OpenGL ES 3.0: {}", SDL_GetError());
        }
        constexpr int syncUnlessLate = -1;
        if (SDL_GL_SetSwapInterval(syncUnlessLate) != 0) {
            SDL_GL_SetSwapInterval(1);
        }
    }

    void PumpEvents() override {
        Int2 points;
        SDL_GetWindowSize(window.get(), &points.x, &points.y);
        events.Pump(points, PixelSize());
    }

    Int2 PixelSize() const override {
        Int2 size;
        SDL_GL_GetDrawableSize(window.get(), &size.x, &size.y);
        return glm::max(size, Int2(1));
    }

    void Present() override { SDL_GL_SwapWindow(window.get()); }

    Int2 DisplaySize() const override {
        SDL_DisplayMode mode;
        return SDL_GetDesktopDisplayMode(Display(), &mode) == 0 ? Int2(mode.w, mode.h) : PixelSize();
    }

    std::vector<Int2> DisplayModes() const override {
        std::vector<Int2> sizes;
        for (int index = SDL_GetNumDisplayModes(Display()) - 1; index >= 0; --index) {
            if (SDL_DisplayMode mode; SDL_GetDisplayMode(Display(), index, &mode) == 0) {
                sizes.emplace_back(mode.w, mode.h);
            }
        }
        sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());  // Each is listed for every refresh rate.
        return sizes.empty() ? Window::DisplayModes() : sizes;
    }

    float Dpi() const override {
        float dpi = 0.0f;
        return SDL_GetDisplayDPI(Display(), &dpi, nullptr, nullptr) == 0 && dpi > 0.0f ? dpi : Window::Dpi();
    }

private:
    int Display() const { return SDL_GetWindowDisplayIndex(window.get()); }

    SdlLibrary library;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
    std::unique_ptr<void, void (*)(SDL_GLContext)> context;
    SdlEvents events;
};

}  // namespace

std::shared_ptr<Window> Window::Open(const WindowOptions& options) {
    const auto window = std::make_shared<SdlWindow>(options);
    Graphics::OpenWindow(window);
    DescribeSystem();
    window->PumpEvents();  // Finds the pads before anything asks for their names.
    return window;
}

bool Window::OpenInBrowser(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

void Window::RunUntilQuit() {
    FramePacer pacer;
    while (!Application::ExitCode()) {
        const double seconds = pacer.WaitForFrame(Time::TargetFrameRate());
        PumpEvents();
        if (Application::IsPaused()) {
            Platform::FinishRequests();      // Pausing saves the game, and no frame will see that through.
            Loop::At(Phase::Audio).Raise();  // Lets the sounds fall silent.
            SDL_WaitEventTimeout(nullptr, 200);
            pacer.Restart();
        } else if (!Application::ExitCode()) {
            Loop::RunFrame(seconds);
        }
    }
}

}  // namespace Engine
