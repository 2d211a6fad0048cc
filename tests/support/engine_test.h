// The base fixture: a fresh run of the engine on a fixed clock, in which an unexpected error fails the test.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/loop.h"
#include "engine/scene/prelude.h"
#include "engine/scene/registry.h"

namespace Testing {

std::filesystem::path SourceFolder();
std::filesystem::path BuildFolder();

/// Lets this run read the game's own content, which the build has baked.
void UseBakedContent();

/// The message of the exception that `action` throws; empty if it throws none.
std::string MessageThrownBy(const std::function<void()>& action);

class EngineTest : public testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    /// Ends the run, as the end of the process would, and begins an empty one. The temporary folder stays.
    void RestartEngine();

    void RunFrames(int count = 1);
    void RunSeconds(double seconds);
    /// Runs frames until `condition` holds; false if that takes longer than `limitSeconds`.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double limitSeconds = 10.0);

    /// Loads `json` as a template and instantiates it.
    Engine::Object& Spawn(const std::string& json, const Engine::Placement& placement = {});

    /// Excuses the logged errors that contain `text`, and says whether there were any.
    [[nodiscard]] bool TakeError(std::string_view text);
    [[nodiscard]] bool TakeWarning(std::string_view text);
    /// The errors logged so far that were not excused.
    const std::vector<std::string>& LoggedErrors() const { return errors; }

    /// An empty folder that is removed after the test.
    const std::filesystem::path& TemporaryFolder();

    double frameSeconds = 1.0 / 60.0;

private:
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    Engine::Log::Sink outerSink;
    std::optional<Engine::Run> run{std::in_place};
    std::filesystem::path temporaryFolder;
    int spawnCount = 0;
};

}  // namespace Testing

namespace glm {

template <length_t N, class T>
void PrintTo(const vec<N, T>& vector, std::ostream* stream) {
    for (length_t index = 0; index < N; ++index) {
        *stream << (index == 0 ? "(" : ", ") << vector[index];
    }
    *stream << ")";
}

}  // namespace glm

/// `EXPECT_THAT(position, IsNear(Vec3(1, 2, 3), 0.01f))`
MATCHER_P2(IsNear, expected, tolerance, "") {
    return glm::distance(arg, expected) <= tolerance;
}
