/*
 * Fits a layout to a point count by destroying the children past the first `kept` and adding
 * copies: with 3 children, kept 1 and count 4, two go and three come.
 */
#include "frontend/single_player/point_icons.h"

namespace Korvane::Gui {

using namespace Engine;

std::vector<Object*> FillPointIcons(Object* layout, const Object* icon, int count, int kept) {
    std::vector<Object*> made;
    if (!layout || !icon) {
        return made;
    }
    int index = 0;
    for (const auto& child : layout->Children()) {
        if (index++ >= kept) {
            child->Destroy();
        }
    }
    for (int shown = std::min(kept, index); shown < count; ++shown) {
        made.push_back(&Instantiate(*icon, {.parent = layout, .active = true}));
    }
    return made;
}

}  // namespace Korvane::Gui
