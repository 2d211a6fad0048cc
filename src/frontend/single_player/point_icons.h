// The row of small icons that shows a truck's or a level's points.
#pragma once

#include "engine/scene/prelude.h"

namespace Korvane::Gui {

/// Leaves the first `kept` children of `layout` and adds copies of `icon` until it holds `count`. The icon is a
/// template or a live child; a missing layout or icon does nothing.
/// Gives back the copies that it made.
std::vector<Engine::Object*> FillPointIcons(Engine::Object* layout, const Engine::Object* icon, int count,
                                            int kept = 0);

}  // namespace Korvane::Gui
