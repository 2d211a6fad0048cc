// The walk over a canvas that drawing and hit testing share, so that what is seen is what is hit.
#pragma once

#include <functional>

#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/graphics/graphic.h"

namespace Engine::Ui {

/// What the objects above a graphic do to it.
struct Surroundings {
    Mat4 toCanvas{1.0f};
    CanvasGroup::Effect groups;
    std::optional<Rect> clip;  ///< In the canvas's space.
};

/// Visits the enabled, unculled graphics in the order of drawing. Those of inner canvases are left to them.
void WalkCanvas(const Canvas& canvas, const std::function<void(Graphic&, const Surroundings&)>& visit);

}  // namespace Engine::Ui
