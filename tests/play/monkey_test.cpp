// Seeded random play from a fresh profile: taps on whatever a person could reach, the game's keys and pad buttons,
// across the front end and the levels. After every action no error may have been logged, and the game may not be
// stuck: within a while some key or tap must change what is shown, and with keys at hand a few backs and answers lead
// to the main menu or to a level that runs (a lesson of the driving school asks for its answer instead).
#include <array>
#include <cstdlib>
#include <deque>
#include <random>
#include <set>

#include "engine/core/time.h"
#include "engine/input/controls.h"
#include "engine/render/screen.h"
#include "engine/scene/content.h"
#include "engine/scene/loop.h"
#include "engine/serial/json.h"
#include "interface/menus/menu_manager.h"
#include "play/player/player.h"

namespace Testing {
namespace {

using namespace Engine;

/// The controls that the game binds, escape among them, which is always "back".
struct Bindings {
    std::vector<std::string> keys{"escape"};
    std::vector<std::string> padButtons;
    std::vector<std::string> padAnalogs;
};

Bindings ReadBindings() {
    Bindings bindings;
    std::set<std::string, std::less<>> seen(bindings.keys.begin(), bindings.keys.end());
    const Json table = Content::ReadJson("settings/input");
    for (const auto& [input, sides] : table.Find("inputs")->AsObject()) {
        for (const std::string_view side : {"positive", "negative"}) {
            const Json* controls = sides.Find(side);
            for (const Json& control : controls ? controls->AsArray() : Json::Array()) {
                const std::string& name = control.AsString();
                if (!seen.insert(name).second) {
                    continue;
                }
                const int number = Controls::Find(name).value();
                auto& kind = !Controls::IsOnPad(number)   ? bindings.keys
                             : Controls::IsAnalog(number) ? bindings.padAnalogs
                                                          : bindings.padButtons;
                kind.push_back(name);
            }
        }
    }
    return bindings;
}

/// So many actions in a row that change nothing that is shown, with no load under way, mean that the player is stuck.
constexpr int stuckActions = 150;
/// Actions spent in the main menu before a case that plays a level goes back into it.
constexpr int frontEndActionsOfALevel = 120;

/// What the player has at hand besides the screen.
enum class Hands { keyboard, pad, touchOnly };

struct MonkeyCase {
    const char* name;
    /// Empty to start in the front end.
    const char* level;
    std::uint64_t seed;
    int actions;
    Hands hands;
    /// Menus that the run must have shown at some time, so that it is known to have played with them.
    std::array<const char*, 2> reaches{};
    /// It lasts `SoakSeconds` of game time instead of `actions`, and some of its actions are long drives.
    bool isSoak = false;
};

/// KORVANE_SOAK_SECONDS of game time, as the soak's own test sets; by default a few minutes of it.
double SoakSeconds() {
    const char* seconds = std::getenv("KORVANE_SOAK_SECONDS");
    return seconds && std::atof(seconds) > 0.0 ? std::atof(seconds) : 240.0;
}

// 25,000 actions in all. A seed that once found a fault stays here.
constexpr MonkeyCase monkeyCases[] = {
    {"front_end_1", "", 1, 2500, Hands::keyboard},
    {"front_end_2", "", 2, 2500, Hands::pad},
    {"front_end_3", "", 3, 2500, Hands::keyboard},
    {"front_end_4_touch", "", 4, 2500, Hands::touchOnly},
    {"proving_1", "game_proving", 11, 2500, Hands::keyboard},
    {"proving_2", "game_proving", 12, 2500, Hands::pad},
    {"plains_1", "level_plains", 21, 2500, Hands::keyboard},
    {"plains_2_touch", "level_plains", 22, 2500, Hands::touchOnly},
    {"tutorial_1", "game_tutorial", 31, 2500, Hands::keyboard, {"TutorialMessageMenu", "GameMenu"}},
    {"challenge_1_touch", "chlg_road", 41, 2500, Hands::touchOnly, {"ChallengeWelcomeMenu", "MapMenu"}},
};

class Monkey : public Player, public testing::WithParamInterface<MonkeyCase> {
protected:
    /// From a fresh profile past the splash, the storage question and the privacy prompt.
    void ReachMainMenu() {
        Launch();
        PassSplash();
        WaitUntil("the storage is asked for", [] { return SeesText("storage"); });
        Tap("OkButton");
        Tap("AcceptBtn");
        WaitForMainMenu();
    }

    void PassSplash() {
        RunSeconds(1.0);
        if (GetParam().hands == Hands::touchOnly) {
            TapAt(Vec2(Screen::Size()) / 2.0f);
        } else {
            PressKey("space");
        }
    }

    void WaitForMainMenu() {
        WaitForScene("MainMenu");
        WaitUntil("the progress has loaded", [] { return CanTap("ProvingBtn"); });
    }

    /// Starts again as a person would after the game has closed: into the level of the case, or to the main menu.
    void StartAgain() {
        const std::string_view level = GetParam().level;
        Relaunch(level.empty() ? Korvane::firstScene : level);
        if (level.empty()) {
            PassSplash();
            WaitForScene("MainMenu");  // where a cloud conflict may be asked first
        } else {
            WaitForScene(level);
        }
    }

    template <class Range>
    const auto& Pick(const Range& choices) {
        return choices[std::uniform_int_distribution<size_t>(0, std::size(choices) - 1)(random)];
    }
    double Between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); }
    bool Chance(double probability) { return std::bernoulli_distribution(probability)(random); }

    Vec2 AnywhereOnScreen() { return {Between(1.0, Screen::Size().x - 1.0), Between(1.0, Screen::Size().y - 1.0)}; }

    /// Does one random thing, and says what.
    std::string Act() {
        const auto controls = TappableControls();
        const bool isTouchOnly = GetParam().hands == Hands::touchOnly;
        if (GetParam().isSoak && Chance(0.1)) {
            return DriveAWhile();
        }
        double roll = Between(0.0, 1.0);
        if (isTouchOnly && roll >= 0.55 && roll < 0.95) {
            roll = Between(0.0, 0.55);  // taps take the share of the keys
        }
        if (roll < 0.45 && !controls.empty()) {
            const auto& [path, position] = Pick(controls);
            TapAt(position);
            return fmt::format("tap {}", path);
        }
        if (roll < 0.50) {
            const Vec2 position = AnywhereOnScreen();
            TapAt(position);
            return fmt::format("tap at ({:.0f}, {:.0f})", position.x, position.y);
        }
        if (roll < 0.55) {
            const Vec2 from = controls.empty() || Chance(0.5) ? AnywhereOnScreen() : Pick(controls).second;
            const Vec2 to = glm::clamp(from + Vec2(Between(-300.0, 300.0), Between(-300.0, 300.0)), Vec2(1.0f),
                                       Vec2(Screen::Size()) - 1.0f);
            Drag(from, to, Between(0.1, 0.6));
            return fmt::format("drag from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", from.x, from.y, to.x, to.y);
        }
        if (roll < 0.80) {
            const std::string_view key = Pick(bindings.keys);
            if (Chance(0.7)) {
                PressKey(key);
                return fmt::format("press {}", key);
            }
            const double seconds = Between(0.1, 1.5);
            HoldKey(key, seconds);
            return fmt::format("hold {} for {:.1f} s", key, seconds);
        }
        if (roll < 0.95) {
            if (Chance(0.6)) {
                const std::string_view button = Pick(bindings.padButtons);
                PressKey(button);
                return fmt::format("press {}", button);
            }
            const std::string_view analog = Pick(bindings.padAnalogs);
            const float amount = static_cast<float>(Between(0.2, 1.0));
            const double seconds = Between(0.1, 1.5);
            Push(analog, amount);
            RunSeconds(seconds);
            Push(analog, 0.0f);
            return fmt::format("push {} to {:.1f} for {:.1f} s", analog, amount, seconds);
        }
        const double seconds = Between(0.3, 2.0);
        RunSeconds(seconds);
        return fmt::format("wait {:.1f} s", seconds);
    }

    /// The pedal and the stick held for a few seconds, as a player drives off somewhere, into a station or a ditch.
    std::string DriveAWhile() {
        const float wheel = static_cast<float>(Between(-1.0, 1.0));
        const bool isBackwards = Chance(0.2);
        const double seconds = Between(2.0, 12.0);
        Drive(wheel, isBackwards ? 0.0f : 1.0f, isBackwards ? 1.0f : 0.0f);
        RunSeconds(seconds);
        Drive(0.0f, 0.0f, 0.0f);
        return fmt::format("drive {} with the wheel at {:.1f} for {:.1f} s", isBackwards ? "back" : "on", wheel,
                           seconds);
    }

    static bool IsMenuShowing(std::string_view menu) {
        const auto menus = Korvane::Gui::MenuManager::Instance();
        return menus && menus->IsMenuShowing(menu);
    }

    /// What a person sees that matters here: the scene, the menus and the controls that take a tap.
    static std::string Shown() {
        std::string shown = Scenes::Active().Name();
        if (const auto menus = Korvane::Gui::MenuManager::Instance()) {
            for (const std::string& menu : menus->ShowingMenus()) {
                shown += fmt::format(" > {}", menu);
            }
        }
        for (const auto& [path, position] : TappableControls()) {
            shown += fmt::format(" | {}", path);
        }
        return shown;
    }

    /// Wherever the game stands, a few backs and answers lead to the main menu or to a level that can be paused, and
    /// there nothing stands still. With a keyboard or a pad at hand: the back key is one of them.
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
                EXPECT_NE(Engine::Time::Scale(), 0.0f) << "the level stands still behind no menu";
                return;
            }
            if (CanTap("AcceptBtn")) {
                Tap("AcceptBtn");
            } else if (SeesText("storage") && CanTap("OkButton")) {
                Tap("OkButton");
            } else if (IsMenuShowing(Korvane::Gui::MenuManager::tutorialMessageName)) {
                PressKey("return");  // A lesson is left by its one answer, never by the back key.
            } else {
                PressKey("escape");
            }
            RunSeconds(0.5);
            if (Application::ExitCode()) {
                StartAgain();
            }
        }
        ADD_FAILURE() << "no way back from the scene \"" << Scenes::Active().Name() << "\" after:" << Recent();
    }

    std::string Recent() const {
        std::string text;
        for (const std::string& action : recent) {
            text += fmt::format("\n  {}", action);
        }
        return text;
    }

    Bindings bindings;
    std::set<std::string, std::less<>> seen;  ///< Every menu shown so far.
    std::mt19937_64 random;
    std::deque<std::string> recent;
};

TEST_P(Monkey, RandomTapsAndKeysNeitherFailNorTrapThePlayer) {
    const MonkeyCase& monkeyCase = GetParam();
    random.seed(monkeyCase.seed);
    seed = monkeyCase.seed;
    isTouchOnly = monkeyCase.hands == Hands::touchOnly;
    if (monkeyCase.hands == Hands::pad) {
        padName = "Gamepad: Test";
    }
    ReachMainMenu();
    bindings = ReadBindings();
    const std::string_view level = monkeyCase.level;
    if (!level.empty()) {
        StartAgain();
    }

    std::string shown = Shown();
    int unchanged = 0;
    int inFrontEnd = 0;
    const double playSeconds = monkeyCase.isSoak ? SoakSeconds() : 0.0;
    double played = 0.0;
    const auto isDone = [&](int action) {
        return playSeconds > 0.0 ? played >= playSeconds : action > monkeyCase.actions;
    };
    for (int action = 1; !isDone(action); ++action) {
        const int framesBefore = Time::FrameCount();
        std::string done;
        try {
            done = Act();
        } catch (const std::exception& error) {
            FAIL() << "action " << action << " threw: " << error.what() << "\nafter:" << Recent();
        }
        // A start again counts its frames from none.
        played += (Time::FrameCount() >= framesBefore ? Time::FrameCount() - framesBefore : Time::FrameCount()) *
                  frameSeconds;
        recent.push_back(fmt::format("{}: {}  [{}]", action, done, Scenes::Active().Name()));
        if (recent.size() > 12) {
            recent.pop_front();
        }
        ASSERT_THAT(LoggedErrors(), testing::IsEmpty()) << "at action " << action << " after:" << Recent();

        try {
            if (const std::optional<int> exitCode = Application::ExitCode()) {
                ASSERT_EQ(*exitCode, 0) << "the game failed at action " << action << " after:" << Recent();
                StartAgain();
            }
            if (!level.empty() && Scenes::Active().Name() == "MainMenu" && ++inFrontEnd >= frontEndActionsOfALevel) {
                inFrontEnd = 0;
                StartAgain();
            }
        } catch (const std::exception& error) {
            FAIL() << "starting again after action " << action << " failed: " << error.what() << "\nafter:" << Recent();
        }

        if (action % 500 == 0 && monkeyCase.hands != Hands::touchOnly) {
            ExpectAWayOut();
            ASSERT_FALSE(HasFailure());
        }

        if (const auto menus = Korvane::Gui::MenuManager::Instance()) {
            for (const std::string& menu : menus->ShowingMenus()) {
                seen.insert(menu);
            }
        }
        std::string now = Shown();
        if (now != shown || Scenes::Find("Loading")) {
            shown = std::move(now);
            unchanged = 0;
        } else {
            ASSERT_LT(++unchanged, stuckActions)
                << "nothing changes what is shown: " << shown << "\nafter:" << Recent();
        }
    }
    for (const char* menu : monkeyCase.reaches) {
        if (menu) {
            EXPECT_TRUE(seen.contains(menu)) << "the run never showed " << menu;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, testing::ValuesIn(monkeyCases),
                         [](const testing::TestParamInfo<MonkeyCase>& info) { return std::string(info.param.name); });

// Game time rather than actions, in the plains, with drives among the taps and keys: the menus, the map, whatever
// the drives run into, and the trucks switched with the number keys.
constexpr MonkeyCase soakCases[] = {
    {"plains_drives", "level_plains", 61, 0, Hands::keyboard, {"GameMenu", "MapMenu"}, true},
};

INSTANTIATE_TEST_SUITE_P(Soak, Monkey, testing::ValuesIn(soakCases),
                         [](const testing::TestParamInfo<MonkeyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Testing
