/*
 * Keeps the enabled canvases, fits the outermost screen canvas to the window, and rebuilds a
 * canvas's mesh when needed. Changes only set a flag on the nearest canvas; `UpToDateMesh` does
 * the work later, so many changes cost one build.
 */
#include "engine/ui/graphics/canvas.h"

#include "engine/render/scene/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/graphics/internal/canvas_mesh.h"

namespace Engine::Ui {
namespace {

struct EnabledCanvases {
    std::vector<Canvas*> list;
};

}  // namespace

void Canvas::Describe(Type<Canvas>& type) {
    type.Field("space", &Canvas::space)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overlay", &Canvas::overlay)
        .Field("takesPointers", &Canvas::takesPointers)
        .Field("eventCamera", &Canvas::eventCamera);
}

std::vector<Canvas*> Canvas::All() {
    std::vector<Canvas*> all = PerRun<EnabledCanvases>().list;
    // Canvases of equal order stay in the order in which they were enabled.
    std::ranges::stable_sort(all, {}, &Canvas::sortingOrder);
    return all;
}

void Canvas::MarkChangedAround(const Object& object) {
    if (auto* canvas = object.GetInParents<Canvas>()) {
        canvas->isChanged = true;
    }
}

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

// Climbs from canvas to canvas until none lies above; the space and the event camera are read from
// that one.
Canvas& Canvas::Outermost() const {
    const Canvas* outer = Owner().Parent() ? Owner().Parent()->GetInParents<Canvas>() : nullptr;
    return outer ? outer->Outermost() : const_cast<Canvas&>(*this);
}

float Canvas::ScreenScale() {
    // The lower bound of one pixel keeps the scale above zero, because `FitToScreen` divides by
    // it.
    return static_cast<float>(std::max(Screen::Width(), 1)) / referenceWidth;
}

Camera* Canvas::EventCamera() const {
    const Ref<Camera>& chosen = Outermost().eventCamera;
    return chosen ? chosen.Get() : Camera::Main();
}

void Canvas::SetEventCamera(Camera* value) {
    eventCamera = value;
}

void Canvas::FitToScreen() {
    if (space != Space::Screen || &Outermost() != this) {
        return;
    }
    const Vec2 pixels(Screen::Size());
    const Vec3 center(pixels * 0.5f, 0.0f);
    if (Owner().LocalPosition() != center || Owner().LocalScale() != Vec3(ScreenScale())) {
        Owner().SetLocalScale(Vec3(ScreenScale()));
        Owner().SetLocalPosition(center);
    }
    // The height is in canvas units: a 2400 by 1080 window has scale 1.25, which gives 1920 by
    // 864.
    GetRectangle().SetSizeDelta({referenceWidth, pixels.y / ScreenScale()});
}

CanvasMesh& Canvas::UpToDateMesh() {
    if (!mesh) {
        mesh = std::make_unique<CanvasMesh>();
    }
    // A group above it cannot know of the canvases below, so this one looks for itself.
    const float alpha = CanvasGroup::EffectOn(Owner()).alpha;
    // A fade above a nested canvas marks only the canvas nearest to the group, so comparing the
    // alpha is what makes this one rebuild.
    if (isChanged || alpha != builtAlpha) {
        mesh->Build(*this);
        isChanged = false;
        builtAlpha = alpha;
    }
    return *mesh;
}

void Canvas::OnEnable() {
    PerRun<EnabledCanvases>().list.push_back(this);
    isChanged = true;
    FitToScreen();
}

void Canvas::OnDisable() {
    std::erase(PerRun<EnabledCanvases>().list, this);
}

}  // namespace Engine::Ui
