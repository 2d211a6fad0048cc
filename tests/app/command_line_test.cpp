/*
 * Runs the built game as a child process and judges it from outside, by its exit code, its output
 * and the folders it leaves. Run gives each child an almost empty environment with its home in the
 * test's temporary folder, so the machine's own settings cannot change the result.
 */
#include "support/engine_test.h"
#include "support/process.h"

using namespace Testing;
using testing::HasSubstr;

class CommandLine : public EngineTest {
protected:
    struct Outcome {
        int exitCode;
        std::string output;
    };

    /// Runs the game where there is no display, unless `variable` names one.
    Outcome Run(const std::vector<std::string>& arguments, const std::string& variable = "DISPLAY=") {
        // The order matters: env applies assignments from left to right, so a `variable` of
        // "HOME=" replaces the temporary home. Any `variable` also takes the place of the empty
        // DISPLAY, which is then not set at all.
        std::vector<std::string> command{"env", "-i", "HOME=" + TemporaryFolder().string(), variable};
        // The sanitizers' settings pass, so that a sanitized game is judged by the same rules as its tests.
        for (const char* setting :
             {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "ASAN_SYMBOLIZER_PATH", "LD_PRELOAD"}) {
            if (const char* value = std::getenv(setting)) {
                command.push_back(fmt::format("{}={}", setting, value));
            }
        }
        command.push_back(BuildFolder() / "bin/korvane");
        command.insert(command.end(), arguments.begin(), arguments.end());
        Process game(command);
        // A braced list is evaluated from left to right, so the output is read after the game has
        // ended.
        return {game.Wait(), game.Output()};
    }
};

TEST_F(CommandLine, WhatIsWrongIsSaidInOneLine) {
    // A plain file stands where a folder would be needed, so "file/data" cannot be created,
    // whatever the user's rights.
    Engine::Files::WriteSafely(TemporaryFolder() / "file", {});
    // Code 2 goes with arguments that are wrong or lacking, code 1 with a data folder or display
    // that cannot be used.
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::string says;
        std::string variable = "DISPLAY=";
    } cases[] = {
        {{"--bogus"}, 2, "--bogus"},
        {{"--window"}, 2, "--window"},
        {{"--window", "800"}, 2, "\"800\" is not a size"},
        {{"--window", "800x600x2"}, 2, "is not a size"},
        {{"--window", "99999999999x600"}, 2, "is not a size"},
        {{"--scene", "../nowhere"}, 2, "no scene \"../nowhere\""},
        {{"--data-dir", ""}, 2, "--data-dir"},
        {{}, 2, "--data-dir is needed", "HOME="},
        {{"--data-dir", TemporaryFolder() / "file/data"}, 1, "cannot write to the data folder"},
        {{"--data-dir", "/proc"}, 1, "cannot write to the data folder /proc"},
        {{}, 1, "there is no display"},
        {{}, 1, "cannot open the display", "DISPLAY=:9999"},
    };
    for (const auto& [arguments, exitCode, says, variable] : cases) {
        const Outcome outcome = Run(arguments, variable);
        EXPECT_EQ(outcome.exitCode, exitCode) << says;
        EXPECT_THAT(outcome.output, HasSubstr(says));
        // One line break means one message, with no usage text or second error after it.
        EXPECT_EQ(std::ranges::count(outcome.output, '\n'), 1) << outcome.output;
    }
}

TEST_F(CommandLine, HelpAndVersionNeedNoDisplayAndWriteNothing) {
    for (const auto& [option, says] : {std::pair("--help", "--cloud-dir"), {"--version", "Korvane 1."}}) {
        const Outcome outcome = Run({option});
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_THAT(outcome.output, HasSubstr(says));
    }
    // The temporary folder is also the home, so a data folder made by default would show up here.
    EXPECT_TRUE(is_empty(TemporaryFolder()));
}

TEST_F(CommandLine, TheDataFolderFollowsXdgUnlessThatIsRelative) {
    // The outcomes are ignored: without a display neither run can play, and only the folder made
    // before that matters.
    Run({}, "XDG_DATA_HOME=" + (TemporaryFolder() / "xdg").string());
    // The XDG rules have a relative path ignored, which leaves the default under the home folder.
    Run({}, "XDG_DATA_HOME=relative");
    EXPECT_TRUE(exists(TemporaryFolder() / "xdg/korvane"));
    EXPECT_TRUE(exists(TemporaryFolder() / ".local/share/korvane"));
}
