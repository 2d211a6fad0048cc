// Taps, drags and keys at random, as a child or a cat would give them: the game must neither crash nor log an error,
// and from wherever they leave it the player must still find the way back.
#include <random>

#include "engine/core/time.h"
#include "engine/scene/loop.h"
#include "frontend/front_end.h"

namespace Testing {
namespace {

using namespace Engine;

class RandomInput : public FrontEnd {
protected:
    /// Every key that the game's screens or its driving answer, and a few that they do not.
    static constexpr const char* keys[] = {"escape", "return", "space", "tab", "backspace", "up", "down", "left",
                                           "right",  "w",      "a",     "s",   "d",         "e",  "q",    "x",
                                           "m",      "p",      "r",     "t",   "z",         "1"};

    void Act() {
        const int kind = Pick(100);
        const Vec2 at = Anywhere();
        if (kind < 60) {
            TapAt(at);
        } else if (kind < 70) {
            Drag(at, Anywhere(), 0.1);
        } else {
            PressKey(keys[Pick(std::size(keys))]);
        }
        // The exit button may have been answered: the game closes as asked, and the player starts it again.
        if (Application::ExitCode()) {
            ASSERT_EQ(*Application::ExitCode(), 0);
            Relaunch();
            RunSeconds(1.0);
        }
    }

    /// Wherever the game stands, a few backs and answers lead to the main menu or to a level that can be paused, and
    /// there nothing stands still.
    void ExpectAWayOut() {
        for (int attempt = 0; attempt < 40; ++attempt) {
            if (Scenes::Find("Loading")) {
                RunSeconds(1.0);
                continue;
            }
            if (CanTap("ProvingBtn")) {
                return;
            }
            if (CanTap("PauseBtn")) {
                EXPECT_FALSE(IsPaused()) << "the level stands still behind no menu";
                return;
            }
            if (CanTap("AcceptBtn")) {
                Tap("AcceptBtn");
            } else if (SeesText("storage") && CanTap("OkButton")) {
                Tap("OkButton");
            } else {
                PressKey("escape");
            }
            RunSeconds(0.5);
            if (Application::ExitCode()) {
                Relaunch();
                RunSeconds(1.0);
            }
        }
        ADD_FAILURE() << "no way back from the scene \"" << Scenes::Active().Name() << "\"";
    }

    /// `count` random actions, checking the way out every so often.
    void Play(int count) {
        for (int action = 1; action <= count && !HasFatalFailure(); ++action) {
            Act();
            if (action % 500 == 0) {
                ExpectAWayOut();
            }
        }
        ExpectAWayOut();
    }

private:
    int Pick(size_t count) { return static_cast<int>(std::uniform_int_distribution<size_t>(0, count - 1)(random)); }
    Vec2 Anywhere() {
        return {std::uniform_real_distribution<float>(0.0f, static_cast<float>(screenSize.x))(random),
                std::uniform_real_distribution<float>(0.0f, static_cast<float>(screenSize.y))(random)};
    }

    std::mt19937 random{20'240'501};
};

TEST_F(RandomInput, TenThousandAcrossTheFrontEndLeaveNoCrashNoErrorAndAWayBack) {
    ReachMainMenu();
    Play(10'000);
}

TEST_F(RandomInput, TenThousandInALevelLeaveNoCrashNoErrorAndAWayBack) {
    ReachMainMenu();
    Tap("ProvingBtn");
    WaitForScene("game_proving");
    Play(10'000);
}

}  // namespace
}  // namespace Testing
