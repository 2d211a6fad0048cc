/*
 * Merges the connected game controllers into one set of named analog controls. Device events add
 * and drop pads, and axis and button events update the state kept for each pad. After any of
 * these, the controls are worked out afresh from all pads, and those that changed are fed.
 * `fedValues` holds what was fed last, which also lets a control return to zero once its pad is
 * gone.
 */
#include "engine/platform/internal/sdl_pads.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/input/feed.h"

namespace Engine {
namespace {

constexpr float stickDeadZone = 0.2f;
// Travel beyond a dead zone is stretched back to start from 0, so nothing jumps at its edge: a
// trigger at 0.55 gives 0.5.
constexpr float triggerDeadZone = 0.1f;

constexpr std::pair<SDL_GameControllerButton, std::string_view> buttonNames[] = {
    {SDL_CONTROLLER_BUTTON_A, "pad a"},
    {SDL_CONTROLLER_BUTTON_B, "pad b"},
    {SDL_CONTROLLER_BUTTON_X, "pad x"},
    {SDL_CONTROLLER_BUTTON_Y, "pad y"},
    {SDL_CONTROLLER_BUTTON_BACK, "pad back"},
    {SDL_CONTROLLER_BUTTON_START, "pad start"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "pad left stick"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "pad right stick"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "pad left shoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "pad right shoulder"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "pad up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "pad down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "pad left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "pad right"},
};

constexpr std::pair<SDL_GameControllerAxis, std::string_view> triggerNames[] = {
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, "pad left trigger"},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "pad right trigger"},
};

// Two axes and the four controls they drive. A control has no negative side, so each direction
// needs its own.
struct Stick {
    SDL_GameControllerAxis x, y;
    std::string_view left, right, up, down;
};

constexpr Stick sticks[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, "pad left stick left", "pad left stick right",
     "pad left stick up", "pad left stick down"},
    {SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, "pad right stick left", "pad right stick right",
     "pad right stick up", "pad right stick down"},
};

}  // namespace

SdlPads::SdlPads() {
    // Pads are optional: a failure is logged and the keyboard, mouse and touches still work.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("going on without pads: {}", SDL_GetError());
    }
}

void SdlPads::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, while in the other events it is an instance id.
            Add(event.cdevice.which);
            FeedNames();
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            pads.erase(event.cdevice.which);
            FeedNames();
            break;
        case SDL_CONTROLLERAXISMOTION:
            // An event may name a pad that failed to open or has gone. Without this test,
            // `operator[]` would create an entry that has no controller.
            if (pads.contains(event.caxis.which)) {
                const float value = static_cast<float>(event.caxis.value) / SDL_JOYSTICK_AXIS_MAX;
                pads[event.caxis.which].axes.at(event.caxis.axis) = value;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (pads.contains(event.cbutton.which) && event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
                pads[event.cbutton.which].buttons[event.cbutton.button] = event.cbutton.state == SDL_PRESSED;
            }
            break;
        default:
            // Other kinds of event end up here too; they change no pad, so there is nothing to
            // feed.
            return;
    }
    FeedControls();
}

void SdlPads::ForgetHeld() {
    // The pads stay connected but count as untouched until their next events. No zeros are fed, so
    // the caller must release everything in `InputFeed` itself, as `SdlEvents` does just before.
    for (auto& [id, pad] : pads) {
        pad.axes = {};
        pad.buttons = {};
    }
    fedValues.clear();
}

void SdlPads::Add(int deviceIndex) {
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
        // Stored under the instance id, because later events carry that and not the index.
        pads[SDL_JoystickGetDeviceInstanceID(deviceIndex)].controller.reset(controller);
    }
}

void SdlPads::FeedNames() const {
    std::vector<std::string> names;
    for (const auto& [id, pad] : pads) {
        const char* name = SDL_GameControllerName(pad.controller.get());
        // SDL returns null for a controller without a name, and a string cannot be made from that.
        names.emplace_back(name ? name : "unnamed");
    }
    InputFeed::SetPads(std::move(names));
}

void SdlPads::FeedControls() {
    std::map<std::string_view, float> values;
    for (const auto& [control, value] : fedValues) {
        // Controls fed before start at zero, so those of a removed pad are let go even when no pad
        // is left to loop over.
        values[control] = 0.0f;
    }
    const auto merge = [&](std::string_view control, float value) {
        // The strongest pad wins. A new entry starts at 0, which also cuts off negative values: a
        // push of -0.5 along x gives 0.5 to the left control and 0 to the right.
        values[control] = std::max(values[control], value);
    };
    for (const auto& [id, pad] : pads) {
        for (const auto& [button, control] : buttonNames) {
            merge(control, pad.buttons[button] ? 1.0f : 0.0f);
        }
        for (const auto& [axis, control] : triggerNames) {
            merge(control, InverseLerp(triggerDeadZone, 1.0f, pad.axes[axis]));
        }
        for (const Stick& stick : sticks) {
            // SDL's y axis grows downwards, so it is turned round to make up positive.
            const Vec2 tilt(pad.axes[stick.x], -pad.axes[stick.y]);
            // The dead zone applies to the length of the tilt and not to each axis, so it is round
            // and the direction is kept: (0.6, 0) becomes (0.5, 0).
            const Vec2 push = Normalized(tilt) * InverseLerp(stickDeadZone, 1.0f, glm::length(tilt));
            merge(stick.left, -push.x);
            merge(stick.right, push.x);
            merge(stick.up, push.y);
            merge(stick.down, -push.y);
        }
    }
    for (const auto& [control, value] : values) {
        // The exchange records the new value while it compares. A control not seen before counts
        // as 0, so one that is untouched is not fed.
        if (std::exchange(fedValues[control], value) != value) {
            InputFeed::SetAnalog(control, value);
        }
    }
}

}  // namespace Engine
