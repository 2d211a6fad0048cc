/*
 * Works out a camera's flat view box, and sets one layer on a whole subtree.
 */
#include "framework/tools/extensions/component_extensions.h"

#include "engine/render/screen.h"

using namespace Engine;

Bounds ComponentExtensions::OrthographicBounds(const Camera& camera) {
    // At aspect 2 and orthographicSize 5 the vector is (10, 5, 0).
    return {camera.Owner().Position(), Vec3(Screen::Aspect(), 1.0f, 0.0f) * camera.orthographicSize};
}

void ComponentExtensions::SetLayerInChildren(Object& object, Layer layer) {
    object.Visit(Search::WithInactive, [&](Object& each) { each.SetLayer(layer); });
}
