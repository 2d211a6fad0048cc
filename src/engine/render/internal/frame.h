// The drawing of whole pictures.
#pragma once

#include "engine/render/scene/camera.h"

namespace Engine {

/// Harmless when it was done before.
void HookDrawingIntoLoop();

/// Draws the cameras with targets, then those of the screen, then the overlay.
void DrawFrame();
void DrawIntoTarget(Camera& camera);

}  // namespace Engine
