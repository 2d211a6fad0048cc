/*
 * Sizes rectangles from the display, at the first frame and on request, or from another rectangle,
 * by polling while enabled.
 */
#include "interface/widgets/sizers.h"

#include "engine/render/screen.h"
#include "engine/ui/layout/layout.h"

namespace Korvane::Gui {

using namespace Engine;

void DPIResizer::Describe(Type<DPIResizer>& type) {
    type.Field("minDPI", &DPIResizer::minDPI)
        .Field("maxDPI", &DPIResizer::maxDPI)
        .Field("minDiagonal", &DPIResizer::minDiagonal)
        .Field("maxDiagonal", &DPIResizer::maxDiagonal)
        .Field("minWidth", &DPIResizer::minWidth)
        .Field("maxWidth", &DPIResizer::maxWidth)
        .Method("Resize", &DPIResizer::Resize);
}

void DPIResizer::Resize() {
    // With the default minimum a reported 0 dpi counts as 90, which keeps the next division
    // finite.
    dpi = Clamp(Screen::Dpi(), minDPI, maxDPI);
    diagonal = glm::length(Vec2(Screen::DisplaySize()) / dpi);
    // With the defaults, 1920 by 1440 pixels at 240 dpi measure 10 inches: InverseLerp gives 0.6,
    // smallness is 0.4 and the width becomes 522.
    const float smallness = 1.0f - InverseLerp(minDiagonal, maxDiagonal, diagonal);
    GetRectangle().SetSize(Ui::horizontal, Lerp(minWidth, maxWidth, smallness));
    Ui::Layout::RebuildNow(Owner());
}

void SizeConstraint::Describe(Type<SizeConstraint>& type) {
    type.Field("source", &SizeConstraint::source)
        .Field("offset", &SizeConstraint::offset)
        .Field("updateDelay", &SizeConstraint::updateDelay);
}

void SizeConstraint::SetSizeDelta(const Vec2& value) {
    // The offset is not compared, so a change to it shows only with the next new size.
    if (std::exchange(sizeDelta, value) != value) {
        GetRectangle().SetSize(sizeDelta + offset);
    }
}

void SizeConstraint::OnEnable() {
    following = StartRoutine(Follow());
}

Routine SizeConstraint::Follow() {
    while (true) {
        if (source) {
            SetSizeDelta(source->Size());
        }
        // The loop's one suspension point: without it the routine would never hand control back.
        co_await GameSeconds(updateDelay);
    }
}

}  // namespace Korvane::Gui
