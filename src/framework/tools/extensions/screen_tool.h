// Keeps UI on the screen.
#pragma once

#include "engine/render/screen.h"
#include "engine/ui/layout/rectangle.h"

namespace Vek::Tools::ScreenTool {

/// The pixels by which `item` must move to lie inside the screen. One too large goes to the left or the bottom edge.
inline Engine::Vec3 GetScreenOffset(const Engine::Ui::Rectangle& item) {
    const auto [bottomLeft, topLeft, topRight, bottomRight] = item.WorldCorners();
    const Engine::Vec2 screen = Engine::Screen::Size();
    Engine::Vec3 offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (bottomLeft[axis] < 0.0f) {
            offset[axis] = -bottomLeft[axis];
        } else if (topRight[axis] > screen[axis]) {
            offset[axis] = screen[axis] - topRight[axis];
        }
    }
    return offset;
}

}  // namespace Vek::Tools::ScreenTool
