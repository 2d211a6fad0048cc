// The command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/game.h"
#include "engine/core/error.h"
#include "engine/platform/window/window.h"

namespace Korvane {

struct Options {
    std::filesystem::path dataFolder;
    std::filesystem::path cloudFolder;  ///< Empty for the default.
    Engine::WindowOptions window;
    bool isTouchOnly = false;
    std::string scene{firstScene};
};

class UsageError : public Engine::Error {
public:
    using Error::Error;
};

/// Nothing if all that was asked for is the help or the version, which it then prints. Throws `UsageError`.
std::optional<Options> ParseOptions(int count, const char* const* arguments);

}  // namespace Korvane
