/*
 * Two things happen here: types get registered for content, and functions get hooked into the
 * frame. Input and layout each run in their own phase, world canvases are submitted before
 * culling, and screen canvases are drawn in the overlay, which lays out once more first.
 */
#include "engine/ui/register.h"

#include "engine/render/graphics.h"
#include "engine/scene/loop.h"
#include "engine/scene/registry.h"
#include "engine/ui/controls/plain_button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/events/pointer_events.h"
#include "engine/ui/events/standard_input_module.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/internal/drawing.h"
#include "engine/ui/graphics/particles.h"
#include "engine/ui/layout/layout_groups.h"
#include "engine/ui/text/text.h"

namespace Engine {
namespace {

void LayOut() {
    // Canvases are fitted first, so that a changed screen size can still reach the groups in the
    // same pass.
    std::ranges::for_each(Ui::Canvas::All(), &Ui::Canvas::FitToScreen);
    Ui::Layout::RebuildChanged();
}

/// A screenshot may be taken between frames, after changes that no frame has laid out.
void DrawOverlay() {
    LayOut();
    Ui::DrawScreenCanvases();
}

}  // namespace

void RegisterUiTypes() {
    using namespace Ui;
    RegisterType<Rectangle>("Rect");
    RegisterTypes<Row, Column, Grid, SizeFitter, Canvas, CanvasGroup, Mask>();
    RegisterTypes<Sprite, Ui::Image, RawImage, Particles, Font, Text, WorldText>();
    RegisterTypes<EventSystem, StandardInputModule, PointerEvents>();
    RegisterTypes<Selectable, PlainButton, Slider, Scrollbar, ScrollView>();

    // LayOut stands for all four hooks: once it is there, a repeated call adds none of them twice.
    if (!Loop::At(Phase::Layout).Contains(&LayOut)) {
        Loop::At(Phase::UiInput).Add(&EventSystem::ProcessCurrent);
        Loop::At(Phase::Layout).Add(&LayOut);
        Graphics::OnPreCull().Add(&SubmitWorldCanvases);
        Graphics::OnOverlay().Add(&DrawOverlay);
    }
}

}  // namespace Engine
