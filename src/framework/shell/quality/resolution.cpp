/*
 * Picks and sets a drawing resolution, from the display's list or by scaling the present shape,
 * with (0, 0) standing for none.
 */
#include "framework/shell/quality/resolution.h"

#include "engine/render/screen.h"

namespace Korvane::Display {

using namespace Engine;

Int2 ResolutionTools::GetSupportedResolution(int minHeight) {
    Int2 best;
    for (const Int2& listed : Screen::Resolutions()) {
        // Portrait and square entries are skipped. For a minimum of 800, the list 1280x720,
        // 1600x900, 1920x1080 gives 1600x900.
        if (listed.y < listed.x && listed.y >= minHeight && (best == Int2() || listed.y < best.y)) {
            best = listed;
        }
    }
    return best;
}

Int2 ResolutionTools::GetResolotionByHeight(int height) {
    const Vec2 current = Screen::Resolution();
    // The width is cut to a whole number: 540 from 1920x1080 gives 960x540.
    return {static_cast<int>(static_cast<float>(height) / current.y * current.x), height};
}

void ResolutionTools::Apply(Int2 resolution) {
    // Also when it is the present one, which may be so only because the window is small.
    if (resolution != Int2()) {
        Screen::SetResolution(resolution);
    }
}

void ResolutionOptimizer::OnWake() {
    const Int2 listed = ResolutionTools::GetSupportedResolution(height);
    ResolutionTools::Apply(listed != Int2() ? listed : ResolutionTools::GetResolotionByHeight(height));
}

}  // namespace Korvane::Display
