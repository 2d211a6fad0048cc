// The size of the screen, and the resolution at which cameras draw onto it.
#pragma once

#include <vector>

#include "engine/math/math.h"

namespace Engine::Screen {

/// Pixels of the window; the space of touches, the UI and screen points. 1280 x 720 until something sets it.
Int2 Size();
inline int Width() {
    return Size().x;
}
inline int Height() {
    return Size().y;
}
float Aspect();
/// Sets the size of a screen that has no window. It needs no device.
void SetOffscreenSize(Int2 size);

/// What cameras draw at, before the picture is stretched over the window.
Int2 Resolution();
/// Only the height is kept: the width follows the window's shape, and the window's own height is the limit.
/// A height of 0 means the window's.
void SetResolution(Int2 resolution);

/// Of the display that shows the window.
Int2 DisplaySize();
std::vector<Int2> Resolutions();
float Dpi();

}  // namespace Engine::Screen
