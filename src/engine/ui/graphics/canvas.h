// The root of a tree of UI objects. Later siblings are drawn over earlier ones and are hit first.
#pragma once

#include <memory>

#include "engine/ui/layout/rectangle.h"

namespace Engine {
class Camera;
}

namespace Engine::Ui {

class CanvasMesh;

/// On the screen it is 1920 units wide and as high as the window's shape makes it (864 at 20:9, 1440 at 4:3), and the
/// world positions below it are pixels from the bottom left. In the world it is seen from its -z side, by the cameras
/// that see its object's layer.
///
/// A canvas inside another lies in the space of the outermost one, and is drawn by its own sorting order.
/// Masks outside it do not reach into it.
class Canvas final : public Element {
public:
    enum class Space { Screen, World };

    static constexpr float referenceWidth = 1920.0f;

    static void Describe(Type<Canvas>& type);
    /// The enabled canvases, in the order of drawing.
    static std::vector<Canvas*> All();
    /// Tells the nearest canvas on or above `object` that something in it looks different now.
    static void MarkChangedAround(const Object& object);

    Canvas();
    ~Canvas() override;

    Canvas& Outermost() const;
    bool IsOnScreen() const { return Outermost().space == Space::Screen; }
    void SetSpace(Space value) { space = value; }
    /// Pixels for each unit of a screen canvas.
    static float ScreenScale();

    /// Higher ones are drawn later and hit first.
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    /// In the world: nothing of the scene hides it.
    bool IsOverlay() const { return overlay; }
    void SetOverlay(bool value) { overlay = value; }

    /// By default only screen canvases do.
    bool TakesPointers() const { return takesPointers.value_or(IsOnScreen()); }
    /// Through which pointers reach a canvas in the world; the main camera unless one is set.
    Camera* EventCamera() const;
    void SetEventCamera(Camera* value);

    /// Follows the size of the window.
    void FitToScreen();
    /// Its graphics as triangles in its own space, gathered anew only after a change.
    CanvasMesh& UpToDateMesh();

    void OnEnable() override;
    void OnDisable() override;

private:
    Space space = Space::Screen;
    int sortingOrder = 0;
    bool overlay = false;
    std::optional<bool> takesPointers;
    Ref<Camera> eventCamera;

    std::unique_ptr<CanvasMesh> mesh;
    bool isChanged = true;
    float builtAlpha = 1.0f;
};

}  // namespace Engine::Ui
