// Makes the UI toolkit known to content and gives it its places in the frame.
#pragma once

namespace Engine {

void RegisterUiTypes();

}  // namespace Engine
