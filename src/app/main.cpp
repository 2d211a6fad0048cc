/*
 * Turns the command line into a running game, and the way the game ends into an exit status.
 * `Play` adds the content, opens the platform, window and audio, registers the types, starts the
 * scene and then stays in the window's loop until the player quits. Failures travel up as
 * exceptions to `main`, which prints them to stderr and returns 2 for a bad command line and 1 for
 * other standard exceptions.
 */
#include <cstdio>
#include <random>

#include "app/options.h"
#include "app/register_types.h"
#include "engine/audio/audio.h"
#include "engine/input/feed.h"
#include "engine/math/random.h"
#include "engine/platform/platform.h"
#include "engine/scene/content.h"
#include "engine/scene/loop.h"
#include "engine/scene/scenes.h"

namespace Korvane {
namespace {

using namespace Engine;

constexpr int failureCode = 1;
constexpr int usageCode = 2;

/// The program is bin/korvane, and its content lies in data/ beside that folder.
std::filesystem::path ContentFolder() {
    // Found from the running program and not from the working directory: /opt/korvane/bin/korvane
    // loses its file name, then bin, and gives /opt/korvane/data.
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "data";
    if (!std::filesystem::is_directory(folder)) {
        throw Error("the game's content is missing from {}", folder.string());
    }
    return folder;
}

int Play(const Options& options) {
    const Run run;
    Content::AddFolder(ContentFolder());
    // Tested before the platform and the window open, so a mistyped name ends in a usage error
    // with no window shown.
    if (!Scenes::Exists(options.scene)) {
        throw UsageError("there is no scene \"{}\"", options.scene);
    }
    Platform::Open({options.dataFolder, options.cloudFolder, Window::OpenInBrowser});
    const std::shared_ptr<Window> window = Window::Open(options.window);
    Audio::OpenDevice();
    InputFeed::OfferKeyboardAsPad(!options.isTouchOnly);
    Random() = RandomStream(std::random_device()());

    RegisterAllTypes();
    StartGame(options.scene);
    window->RunUntilQuit();
    Application::AnnounceExit();
    return Application::ExitCode().value_or(0);
}

}  // namespace
}  // namespace Korvane

int main(int count, char** arguments) {
    using namespace Korvane;
    // Handlers are tried in order, so the one for `UsageError` stands first to keep its own exit
    // code and the hint at --help.
    try {
        const std::optional<Options> options = ParseOptions(count, arguments);
        return options ? Play(*options) : 0;
    } catch (const UsageError& error) {
        std::fprintf(stderr, "korvane: %s (try --help)\n", error.what());
        return usageCode;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "korvane: %s\n", error.what());
        return failureCode;
    }
}
