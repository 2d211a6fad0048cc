/*
 * Keeps each test in a run of the engine of its own and turns logged errors into test failures.
 * While the fixture lives, its sink collects warnings and errors; a test excuses those it expects
 * with TakeError, and the destructor fails the test over any errors left, while warnings do not
 * fail it. The frame helpers advance the loop by `frameSeconds`, so seconds here are simulated
 * time.
 */
#include "support/engine_test.h"

#include <cstdlib>

#include "engine/core/jobs.h"

namespace Testing {
namespace {

using namespace Engine;

// Removes every line that contains the text, not just the first, so one call excuses repeated
// messages.
bool TakeMatching(std::vector<std::string>& lines, std::string_view text) {
    return std::erase_if(lines, [&](const std::string& line) { return line.find(text) != std::string::npos; }) > 0;
}

/// Keeps the test to the threads that KORVANE_TEST_THREADS names, as tests run side by side: the software
/// rasteriser, which reads its count when the first context is made, and each run's job system. A test that sets its
/// own job limit overrides this one.
void LimitThreads() {
    const char* threads = std::getenv("KORVANE_TEST_THREADS");
    // Unset, zero, negative or not a number: atoi gives 0 for text without digits, and the limits
    // stay as they are.
    if (!threads || std::atoi(threads) <= 0) {
        return;
    }
    // The final 0 keeps a value that is already in the environment.
    setenv("LP_NUM_THREADS", threads, 0);
    Jobs::SetThreadLimit(std::atoi(threads));
}

}  // namespace

std::filesystem::path SourceFolder() {
    return KORVANE_SOURCE_DIR;
}

std::filesystem::path BuildFolder() {
    return KORVANE_BUILD_DIR;
}

void UseBakedContent() {
    Content::AddFolder(BuildFolder() / "data");
}

std::string MessageThrownBy(const std::function<void()>& action) {
    try {
        // Only exceptions derived from std::exception are turned into text; others pass through to
        // the caller.
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

EngineTest::EngineTest() {
    LimitThreads();
    outerSink = Log::SetSink([this](Log::Level level, std::string_view message) {
        if (level != Log::Level::Info) {
            (level == Log::Level::Error ? errors : warnings).emplace_back(message);
        }
    });
}

EngineTest::~EngineTest() {
    // The run ends while the sink is still in place, so errors logged during shutdown count as
    // well. The sink must be handed back before the fixture is gone, because it captures `this`.
    run.reset();
    Log::SetSink(std::move(outerSink));
    EXPECT_THAT(errors, testing::IsEmpty()) << "errors were logged that the test did not expect";
    if (!temporaryFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(temporaryFolder, ignored);
    }
}

void EngineTest::RestartEngine() {
    // Destroys the old run before it builds the new one, so the two never overlap. The job limit
    // has to be set again for the new run.
    run.emplace();
    LimitThreads();
}

void EngineTest::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        Loop::RunFrame(frameSeconds);
    }
}

void EngineTest::RunSeconds(double seconds) {
    // Rounded, because a quotient such as 29.999 would lose a frame if it were cut off.
    RunFrames(static_cast<int>(std::lround(seconds / frameSeconds)));
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, double limitSeconds) {
    // The condition is tested before the first frame and after each one, so it may hold without
    // any frame being run.
    for (double waited = 0.0; !condition(); waited += frameSeconds) {
        if (waited >= limitSeconds) {
            return false;
        }
        RunFrames();
    }
    return true;
}

Object& EngineTest::Spawn(const std::string& json, const Placement& placement) {
    // A new path for each call ("spawned1", "spawned2"), so that templates do not collide within a
    // test.
    const std::string path = fmt::format("spawned{}", ++spawnCount);
    Content::AddFile(path + ".json", json);
    return Instantiate(LoadTemplate(path), placement);
}

bool EngineTest::TakeError(std::string_view text) {
    return TakeMatching(errors, text);
}

bool EngineTest::TakeWarning(std::string_view text) {
    return TakeMatching(warnings, text);
}

const std::filesystem::path& EngineTest::TemporaryFolder() {
    if (temporaryFolder.empty()) {
        // mkdtemp writes the final name over the X's in place, so it needs a string of its own.
        std::string pattern = std::filesystem::temp_directory_path() / "korvane-test-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            throw Error("cannot make a temporary folder");
        }
        temporaryFolder = pattern;
    }
    return temporaryFolder;
}

}  // namespace Testing
