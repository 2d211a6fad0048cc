// The game controllers that are plugged in, fed to the input as one pad.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include <SDL.h>

namespace Engine {

class SdlPads {
public:
    SdlPads();

    /// Ignores the events that are not about pads.
    void Handle(const SDL_Event& event);
    /// For when the input has let go of everything.
    void ForgetHeld();

private:
    struct Pad {
        std::unique_ptr<SDL_GameController, void (*)(SDL_GameController*)> controller{nullptr, SDL_GameControllerClose};
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
    };

    void Add(int deviceIndex);
    void FeedNames() const;
    void FeedControls();

    std::map<SDL_JoystickID, Pad> pads;  ///< The ids rise in the order of plugging in.
    std::map<std::string_view, float> fedValues;
};

}  // namespace Engine
