// What lies under a point of the screen.
#pragma once

#include <vector>

#include "engine/ui/graphics/graphic.h"

namespace Engine::Ui {

/// The graphics that would stop a pointer there, the topmost first. Those of locked controls count too.
std::vector<Graphic*> RaycastAll(const Vec2& screenPoint);
/// The topmost of them, or null.
Graphic* Raycast(const Vec2& screenPoint);

}  // namespace Engine::Ui
