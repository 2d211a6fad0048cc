// Makes the framework known to the engine.
#pragma once

namespace Vek {

/// Registers the framework's content types and its start-up hooks.
void RegisterFrameworkTypes();

}  // namespace Vek
