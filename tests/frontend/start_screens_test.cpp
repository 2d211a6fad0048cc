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
    EXPECT_FALSE(CanTap("AcceptBtn"));
    PhotographAtEveryShape("startup-privacy-policy");
    PressKey("backspace");
    EXPECT_TRUE(CanTap("AcceptBtn"));
    PressKey("escape");
    RunSeconds(1.0);
    EXPECT_TRUE(CanTap("AcceptBtn")) << "only an answer ends the prompt";
    EXPECT_FALSE(Korvane::PrivacyPolicyTools::IsShowed());

    Tap("AcceptBtn");
    EXPECT_TRUE(Korvane::PrivacyPolicyTools::IsShowed());
    WaitForMainMenu();
}

TEST_F(StartScreens, TheLoadingScreenCountsUpToAHundredPercent) {
    ReachMainMenu();
    std::vector<std::string> shown;
    Tap("ProvingBtn");
    WaitUntil("the proving ground is loaded", [&] {
        if (const Object* percent = Scenes::FindObject("LoadingScreen/Percent")) {
            const std::string& text = percent->Require<Ui::Text>().GetText();
            if (shown.empty() || shown.back() != text) {
                shown.push_back(text);
            }
        }
        return Scenes::Active().Name() == "game_proving" && !Scenes::Find("Loading");
    });
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.back(), "100%");
    const auto value = [](const std::string& text) { return std::stoi(text); };
    EXPECT_TRUE(std::ranges::is_sorted(shown, {}, value)) << testing::PrintToString(shown);
}

}  // namespace
}  // namespace Testing
