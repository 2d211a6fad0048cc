// Turns SDL's events into calls of `InputFeed` and `Application`.
#pragma once

#include <SDL.h>

#include "engine/math/math.h"
#include "engine/platform/internal/sdl_pads.h"

namespace Engine {

class SdlEvents {
public:
    /// The window's size in the units of mouse events, and in pixels: they differ on a dense display.
    void Pump(Int2 sizeInPoints, Int2 sizeInPixels);

private:
    void Handle(const SDL_Event& event);
    void HandleWindow(const SDL_WindowEvent& event);
    void HandleFinger(const SDL_TouchFingerEvent& event) const;
    void MoveMouse(int x, int y) const;

    Vec2 points;
    Vec2 pixels;
    SdlPads pads;
};

}  // namespace Engine
