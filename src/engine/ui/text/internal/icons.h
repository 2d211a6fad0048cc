// The icon font, whose glyphs go by the names in "fonts/icons.json".
#pragma once

#include <string_view>

#include "engine/ui/graphics/quad.h"

namespace Engine::Ui::Icons {

bool Exists(std::string_view name);
void Paint(std::string_view name, const Rect& square, Quads& quads);

}  // namespace Engine::Ui::Icons
