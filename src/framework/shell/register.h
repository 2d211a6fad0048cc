// The shell's share of `RegisterFrameworkTypes`.
#pragma once

namespace Korvane {

void RegisterShellTypes();

}  // namespace Korvane
