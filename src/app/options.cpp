/*
 * Reads the arguments with CLI11 into an `Options`, then fills in the data folder if none was
 * named. Bad input leaves as a `UsageError`, whether CLI11 or a check written here refuses it,
 * while a request for help or the version ends in an empty result.
 */
#include "app/options.h"

#include <charconv>

#include <CLI/CLI.hpp>

#include "engine/platform/build_settings.h"

namespace Korvane {
namespace {

using namespace Engine;

/// 0 for anything but a whole number.
int ParseSide(std::string_view text) {
    int side = 0;
    // Parsing stops at the first character that is not a digit, so "1280px" ends early and gives
    // 0. A number too big for an int leaves `side` at 0. A minus sign is accepted, and the range
    // check in `ParseWindowSize` deals with it.
    return std::from_chars(text.begin(), text.end(), side).ptr == text.end() ? side : 0;
}

Int2 ParseWindowSize(std::string_view text) {
    const Int2 smallest = WindowOptions::smallestSize;
    const Int2 largest(8192);
    const size_t cross = text.find('x');
    // Without an 'x' the first part is the whole text and the height is 0. In "1280x720x2" the
    // second part is "720x2", which also gives 0.
    const Int2 size(ParseSide(text.substr(0, cross)), cross == text.npos ? 0 : ParseSide(text.substr(cross + 1)));
    // Clamping changes a size if either side is out of range, so one comparison tests both:
    // 9000x720 becomes 8192x720 and is refused.
    if (size != glm::clamp(size, smallest, largest)) {
        throw UsageError("--window: \"{}\" is not a size from {}x{} to {}x{}", text, smallest.x, smallest.y, largest.x,
                         largest.y);
    }
    return size;
}

std::filesystem::path DefaultDataFolder() {
    // A relative path here is ignored, as the XDG rules ask, and HOME is tried next.
    if (const char* shared = std::getenv("XDG_DATA_HOME"); shared && shared[0] == '/') {
        return std::filesystem::path(shared) / "korvane";
    }
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        return std::filesystem::path(home) / ".local/share/korvane";
    }
    throw UsageError("HOME is not set, so --data-dir is needed");
}

}  // namespace

std::optional<Options> ParseOptions(int count, const char* const* arguments) {
    Options options;
    const auto setSize = [&](const std::string& text) { options.window.size = ParseWindowSize(text); };
    // A validator reports failure by a text that is not empty. Since `--data-dir ""` is refused
    // here, an empty folder after parsing means that the option was not given.
    const CLI::Validator notEmpty([](const std::string& text) { return text.empty() ? "the name is empty" : ""; }, "");

    CLI::App line("An off-road truck game: heavy trucks, mud that takes ruts, and flowing water.", "korvane");
    line.set_version_flag("--version", fmt::format("{} {}", BuildSettings::productName, BuildSettings::version));
    line.add_option("--data-dir", options.dataFolder, "Where to save (default: korvane in your XDG data folder)")
        ->type_name("DIR")
        ->check(notEmpty);
    line.add_option("--cloud-dir", options.cloudFolder, "The folder that stands for the cloud (default: in --data-dir)")
        ->type_name("DIR")
        ->check(notEmpty);
    line.add_option_function<std::string>("--window", setSize, "The window's size (default: 1280x720)")
        ->type_name("WxH");
    line.add_flag("--fullscreen", options.window.isFullscreen, "Fill the display");
    line.add_flag("--touch", options.isTouchOnly, "Play as on a phone: the keyboard is not offered as a pad");
    line.add_option("--scene", options.scene, "Start in this scene, with the saved game loaded")->type_name("NAME");

    try {
        // CLI11 throws for --help and --version too. `Success` derives from `ParseError`, so its
        // handler must come first, or asking for help would be reported as a usage error.
        line.parse(count, arguments);
    } catch (const CLI::Success& request) {
        line.exit(request);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw UsageError("{}", error.what());
    }
    // Worked out after parsing, so a missing HOME matters only when --data-dir is absent.
    if (options.dataFolder.empty()) {
        options.dataFolder = DefaultDataFolder();
    }
    return options;
}

}  // namespace Korvane
