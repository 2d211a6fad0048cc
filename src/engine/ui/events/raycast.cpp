/*
 * Finds the graphics under a screen point by walking the canvases in drawing order and turning the
 * result round. Layout is rebuilt first, so that the rectangles tested are the current ones.
 */
#include "engine/ui/events/raycast.h"

#include "engine/ui/graphics/internal/canvas_walk.h"
#include "engine/ui/layout/layout.h"

namespace Engine::Ui {
namespace {

/// `point` is in the canvas's space.
bool IsHit(const Graphic& graphic, const Surroundings& around, const Vec2& point) {
    if (!graphic.BlocksRaycasts() || !around.groups.blocksRaycasts || (around.clip && !around.clip->Contains(point))) {
        return false;
    }
    const glm::mat2 axes(around.toCanvas);
    // A graphic scaled to zero on one axis has no inverse and is never hit.
    return glm::determinant(axes) != 0.0f &&
           graphic.GetRectangle().LocalRect().Contains(glm::inverse(axes) * (point - Vec2(around.toCanvas[3])));
}

}  // namespace

std::vector<Graphic*> RaycastAll(const Vec2& screenPoint) {
    Layout::RebuildChanged();
    std::vector<Canvas*> canvases = Canvas::All();
    std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->TakesPointers(); });
    // False sorts before true, so world canvases come first and, after the reversal below, screen
    // canvases are hit before them. Being stable, the sort keeps the sorting order within both
    // kinds.
    std::ranges::stable_sort(canvases, {}, &Canvas::IsOnScreen);

    std::vector<Graphic*> hits;
    for (const Canvas* canvas : canvases) {
        if (const std::optional<Vec2> point = canvas->GetRectangle().ScreenToLocal(screenPoint)) {
            WalkCanvas(*canvas, [&](Graphic& graphic, const Surroundings& around) {
                if (IsHit(graphic, around, *point)) {
                    hits.push_back(&graphic);
                }
            });
        }
    }
    std::ranges::reverse(hits);
    return hits;
}

Graphic* Raycast(const Vec2& screenPoint) {
    const std::vector<Graphic*> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace Engine::Ui
