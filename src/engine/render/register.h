// Makes the renderer's components and assets known to content, and hooks drawing into the frame.
#pragma once

namespace Engine {

/// Calling it again in one run is harmless.
void RegisterRenderTypes();

}  // namespace Engine
