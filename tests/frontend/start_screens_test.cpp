/*
 * Checks what a player meets around the start of the game: the privacy prompt, the loading
 * screen's percentage and the strip of lock points. The first two run the real start of the game
 * and follow its screens, while the strip stands in a small scene that the test writes itself.
 */
#include "frontend/main_menu/start_screens.h"

#include "engine/scene/content.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text/text.h"
#include "framework/services/services_manager.h"
#include "framework/shell/loading/loading_manager.h"
#include "framework/shell/startup/privacy_policy.h"
#include "frontend/front_end.h"

namespace Testing {
namespace {

using namespace Engine;

using StartScreens = FrontEnd;

TEST_F(StartScreens, ThePrivacyPromptShowsTheWholePolicyAndComesBackToItsQuestion) {
    ReachPrivacyPrompt();
    EXPECT_TRUE(SeesText("Nothing is sent anywhere"));

    Tap("PolicyBtn");
    EXPECT_TRUE(SeesText("delete the game's data folder"));
    // While the policy is open the question behind it must take no tap.
    EXPECT_FALSE(CanTap("AcceptBtn"));
    PhotographAtEveryShape("startup-privacy-policy");
    PressKey("backspace");
    EXPECT_TRUE(CanTap("AcceptBtn"));
    PressKey("escape");
    RunSeconds(1.0);
    EXPECT_TRUE(CanTap("AcceptBtn")) << "only an answer ends the prompt";
    // Neither reading the policy nor pressing escape may count as an answer.
    EXPECT_FALSE(Korvane::PrivacyPolicyTools::IsShowed());

    Tap("AcceptBtn");
    EXPECT_TRUE(Korvane::PrivacyPolicyTools::IsShowed());
    WaitForMainMenu();
}

TEST_F(StartScreens, TheLoadingScreenCountsUpToAHundredPercent) {
    ReachMainMenu();
    std::vector<std::string> shown;
    Tap("ProvingBtn");
    // The condition runs again and again during the wait, and it also collects the texts on the
    // way. A text is noted only if it differs from the last one, so "0%", "0%", "40%" gives two
    // entries.
    WaitUntil("the proving ground is loaded", [&] {
        if (const Object* percent = Scenes::FindObject("LoadingScreen/Percent")) {
            const std::string& text = percent->Require<Ui::Text>().GetText();
            if (shown.empty() || shown.back() != text) {
                shown.push_back(text);
                if (shown.size() == 2) {
                    // The size is two only just after the second new text was added, so a single
                    // picture is taken.
                    Screenshot("loading-screen");
                }
            }
        }
        // The map can be active while the Loading scene is still there, so both are asked.
        return Scenes::Active().Name() == "game_proving" && !Scenes::Find("Loading");
    });
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.back(), "100%");
    // Reads the digits up to the percent sign. Sorted as text, "100%" would come before "45%".
    const auto value = [](const std::string& text) { return std::stoi(text); };
    EXPECT_TRUE(std::ranges::is_sorted(shown, {}, value)) << testing::PrintToString(shown);
}

}  // namespace
}  // namespace Testing

namespace Testing {
namespace {

TEST_F(StartScreens, ALockStripHasAsManyPointsAsAskedAndAtLeastTheOneThatItHolds) {
    Content::AddFile("scenes/Strip.json", R"({"children": [{"extends": "ui/canvas", "children": [
        {"name": "Strip", "Row": {}, "PadLockBlocker": {"pointsParent": ".", "lockPoint": "Point"},
         "children": [{"name": "Point", "Rect": {"size": 20}, "Image": {}}]},
        {"name": "Slider", "extends": "ui/slider", "DebugSlider": {"value": "Value"},
         "children": [{"name": "Value", "extends": "ui/label"}]}]}]})");
    Launch("Strip");
    auto& strip = Scenes::FindObject("Strip")->Require<Korvane::Gui::PadLockBlocker>();
    // Asked for, and then in all. The strip only grows, so the cases go up.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {3, 3}};
    for (const auto& [asked, points] : cases) {
        strip.SetLockPoints(asked);
        // The strip's parent for points is the strip itself, so its child count is the number of
        // points.
        EXPECT_EQ(strip.Owner().ChildCount(), points) << asked;
    }

    Scenes::FindObject("Slider")->Require<Ui::Slider>().SetValue(0.25f);
    EXPECT_EQ(Scenes::FindObject("Slider/Value")->Require<Ui::Text>().GetText(), "0.25");
}

}  // namespace
}  // namespace Testing
