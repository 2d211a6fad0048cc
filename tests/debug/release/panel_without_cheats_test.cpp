/*
 * Launches the proving ground in a build without the commands, then shows the menu directly, since
 * no button opens it. The tabs must come up empty, and the active quality preset must be copied
 * into the panel's settings, not altered.
 */
#include "debug/cheats_panel.h"

namespace Testing {
namespace {

using Korvane::Cheats::CheatsQualityLevel;

TEST_F(CheatsPanel, WithoutTheCommandsThePanelHasNoButtonsAndOnlyCopiesThePreset) {
    Launch("game_proving");
    EXPECT_FALSE(CanTap("CheatsBtn")) << "nothing opens the panel";
    const std::string active = Quality().ActiveQualityLevel()->Name();
    // The 1 is planted before the menu is shown, so the later match with the active preset's
    // height shows that opening overwrote it.
    CheatsQualityLevel::Instance()->SetResolutionHeight(1);
    Menus().Show("CheatsMenu");
    RunFrames(3);
    for (const std::string_view tab : tabs) {
        EXPECT_TRUE(ButtonsOf(tab).empty()) << tab;
    }
    EXPECT_EQ(Quality().ActiveQualityLevel()->Name(), active);
    EXPECT_EQ(CheatsQualityLevel::Instance()->ResolutionHeight(), Quality().ActiveQualityLevel()->ResolutionHeight())
        << "opening it copies the active preset";

    // A child whose name is no achievement keeps its label.
    Engine::Object& stranger = Spawn(R"({"name": "NotAnAchievement", "children": [{"Text": {"text": "as it was"}}]})");
    Korvane::Cheats::CheatsMenuHandler::UpdateAchievementButton(stranger);
    EXPECT_EQ(stranger.GetInChildren<Engine::Ui::Text>()->GetText(), "as it was");
}

}  // namespace
}  // namespace Testing
