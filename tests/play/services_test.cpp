/*
 * Plays the first minutes of the game on a fresh profile: a key or tap gets past the opening
 * screen, then come the storage prompt, the privacy policy and the load into the main menu. One
 * test starts again on the same profile and expects no policy, another spoils the stored answers
 * between two starts, and the last answers the policy with a pad. The loading values gathered in
 * `progress` show when a load runs and that it only moves forward.
 */
#include "engine/core/files.h"
#include "engine/input/feed.h"
#include "framework/services/services_manager.h"
#include "framework/shell/loading/loading_manager.h"
#include "play/player/player.h"
#include "trucks/control/trucks_manager.h"

namespace Testing {
namespace {

using namespace Engine;

/// The start of the game as a newcomer sees it, and what it keeps for the next start.
class Starting : public Player {
protected:
    /// Records what the loading screen is told, from the start of the next load.
    void WatchLoading() {
        // Old values go first, so a check after a second call speaks of the new load alone. The
        // listener holds `this` and hangs on the running game's manager, so the game must be
        // launched before this is called.
        progress.clear();
        Korvane::LoadingManager::Instance()->OnProgress.Add([this](float value) { progress.push_back(value); });
    }

    /// A fresh profile: skips a splash screen, allows the storage and accepts the privacy policy.
    void AnswerTheFirstStart() {
        RunSeconds(1.0);
        PressKey("space");
        WaitUntil("the storage is asked for", [] { return SeesText("storage"); });
        Tap("OkButton");
        WaitUntil("the privacy policy is shown", [] { return CanTap("AcceptBtn"); });
        Tap("AcceptBtn");
    }

    std::vector<float> progress;
};

TEST_F(Starting, AFreshProfileIsAskedOnceAndTheNextStartGoesStraightIn) {
    Launch();
    WatchLoading();
    RunSeconds(1.0);
    PressKey("space");
    WaitUntil("the storage is asked for", [] { return SeesText("storage"); });
    Tap("OkButton");
    WaitUntil("the privacy policy is shown", [] { return CanTap("AcceptBtn"); });
    EXPECT_TRUE(SeesText("Your data"));
    // The shape listed last stays on for the rest of the test, here 1280 by 720.
    const std::pair<const char*, Int2> screens[] = {{"4x3", {1024, 768}}, {"20x9", {1600, 720}}, {"16x9", {1280, 720}}};
    for (const auto& [shape, size] : screens) {
        ResizeScreen(size);
        Screenshot(fmt::format("startup-privacy-{}", shape));
        EXPECT_TRUE(CanTap("AcceptBtn")) << shape;
    }
    // Watched since the launch, the loading screen has been told nothing: the load waits for the
    // policy to be accepted.
    EXPECT_TRUE(progress.empty());
    Tap("AcceptBtn");
    WaitForScene("MainMenu");
    // Three values mean at least one between the opening 0 and the closing 1. The sort check lets
    // a value repeat but not fall.
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(std::ranges::is_sorted(progress)) << testing::PrintToString(progress);

    Relaunch();
    WatchLoading();
    WaitForScene("MainMenu");
    EXPECT_FALSE(progress.empty());
    EXPECT_FALSE(SeesText("Your data"));

    Tap("ProvingBtn");
    WaitForScene("game_proving");
    WaitUntil("the level's trucks are there",
              [] { return !Korvane::Physics::Trucks::TrucksManager::Instance()->Trucks().empty(); });
}

TEST_F(Starting, ADamagedDeviceStoreIsKeptAsideAndOnlyCostsTheAnswers) {
    Launch();
    AnswerTheFirstStart();
    WaitForScene("MainMenu");
    Quit();

    const std::filesystem::path store = dataFolder / "device-store.json";
    // The array is never closed, so this cannot be read as JSON. The game has quit before the
    // write, so the next launch is what meets it.
    Files::WriteSafely(store, AsBytes(std::string_view("{\"ints\": [")));
    Launch();
    EXPECT_TRUE(TakeError("device-store.json"));
    EXPECT_EQ(Files::ReadText(store.string() + ".damaged"), "{\"ints\": [");
    // Nothing is pressed or tapped before this, unlike on a fresh profile: the policy has to come
    // up by itself.
    WaitUntil(
        "the privacy policy is asked again", [] { return CanTap("AcceptBtn"); }, 15.0);
    Tap("AcceptBtn");
    WaitForScene("MainMenu");
}

TEST_F(Starting, APadPluggedInAtAPromptAnswersItWithinFiveSeconds) {
    isTouchOnly = true;
    Launch();
    RunSeconds(1.0);
    TapAt({640, 360});
    WaitUntil("the storage is asked for", [] { return SeesText("storage"); });
    Tap("OkButton");
    WaitUntil("the privacy policy is shown", [] { return CanTap("AcceptBtn"); });
    // No pad is plugged in yet, so this press must leave the policy standing.
    PressKey("pad a");
    RunSeconds(0.5);
    EXPECT_TRUE(CanTap("AcceptBtn")) << "a pad that nobody has plugged in answered";

    InputFeed::SetPads({"Gamepad: Test pad"});
    // The whole five seconds pass before the press, the longest the game may take to notice the
    // pad.
    RunSeconds(5.0);
    PressKey("pad a");
    WaitForScene("MainMenu");
}

}  // namespace
}  // namespace Testing
