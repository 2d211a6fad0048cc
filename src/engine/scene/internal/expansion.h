// Resolves "extends", "params", "with" and "override" in content, leaving plain JSON. See docs/content.md.
#pragma once

#include <string_view>

#include "engine/serial/json.h"

namespace Engine {

/// The object in "<path>.json" with all that it and its children extend merged in.
Json ExpandObjectFile(std::string_view path);

Json ExpandDataAsset(Json fields);

}  // namespace Engine
