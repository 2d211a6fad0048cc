// How the game begins, the same in a window and in the whole-game tests.
#pragma once

#include <string>
#include <string_view>

namespace Korvane {

constexpr std::string_view firstScene = "Startup";

/// Wakes `scene`; any but the first one finds the services up and the stores loaded. Before this the content must be
/// added, the types registered and the platform open. Throws `DataError` if the scene cannot be loaded.
void StartGame(const std::string& scene);

}  // namespace Korvane
