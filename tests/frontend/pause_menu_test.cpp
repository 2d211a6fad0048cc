/*
 * Checks the pause menu and the ways out of a level, by keys alone and by touch alone. Pausing is
 * judged by three things together: the paused state, the hidden HUD and the muted sounds. Some
 * tests launch the level directly, while those about saving and music enter it from the main menu.
 * Leaving, restarting and quitting each ask a question first, and nothing happens until it is
 * accepted.
 */
#include "engine/audio/audio_mixer.h"
#include "engine/scene/assets.h"
#include "engine/scene/loop.h"
#include "framework/shell/settings/settings_manager.h"
#include "frontend/front_end.h"
#include "frontend/main_menu/rate_me_tools.h"
#include "interface/hud/game_hud.h"
#include "interface/hud/hints.h"
#include "levels/core/level_manager.h"
#include "terrain/environment/music_manager.h"
#include "trucks/control/trucks_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using Korvane::SettingsManager;
using Korvane::Gui::GameHud;

class PauseMenu : public FrontEnd {
protected:
    // Launches the level's scene directly, without passing through the main menu.
    void DriveOntoTheProvingGround() {
        Launch("game_proving");
        RunSeconds(1.0);
    }

    static bool HudShows() { return GameHud::Instance()->IsShow(); }
    /// Of the game's sounds, in decibels.
    static float SoundVolume() { return Assets::Load<AudioMixer>("audio/mixer")->GetFloat("SoundVolume").value(); }
};

TEST_F(PauseMenu, KeysAloneGoFromTheMainMenuIntoALevelAndPauseItAroundAChangeOfSettingAndEscapeLeavesEachScreenInTurn) {
    // No scene is named, so the start goes through the storage question and the privacy policy
    // before the main menu.
    Launch();
    RunSeconds(1.0);
    PressKey("space");
    WaitUntil("the storage is asked for", [] { return SeesText("storage"); });
    RunSeconds(0.6);
    PressKey("return");
    WaitUntil("the privacy policy is shown", [] { return CanTap("AcceptBtn"); });
    RunSeconds(0.6);
    PressKey("return");
    WaitForMainMenu();
    // From the main menu this key alone leads into the proving ground.
    PressKey("x");
    WaitForScene("game_proving");
    RunSeconds(1.0);

    PressKey("p");
    ASSERT_TRUE(Shows("GameMenu"));
    EXPECT_TRUE(IsPaused());
    EXPECT_FALSE(HudShows());
    // The mixer works in decibels, where -80 is as good as silence and 0 leaves the sound
    // unchanged.
    EXPECT_EQ(SoundVolume(), -80.0f);
    RunSeconds(0.5);
    PressKey("y");
    ASSERT_TRUE(Shows("SettingsGameMenu"));
    // Read before the key is pressed, to show that the new choice stays pending while the settings
    // are open.
    const int frameRate = SettingsManager::Instance()->FrameRate();
    PressKey("=");
    EXPECT_EQ(SettingsManager::Instance()->FrameRate(), frameRate) << "the frame rate changes only on leaving";
    PressKey("escape");
    EXPECT_FALSE(Shows("SettingsGameMenu"));
    // Leaving the settings is what stores the pending choice.
    EXPECT_EQ(SettingsManager::Instance()->FrameRate(), 60);
    EXPECT_TRUE(IsPaused()) << "only the pause menu itself resumes the game";
    PressKey("escape");
    EXPECT_FALSE(Shows("GameMenu"));
    EXPECT_FALSE(IsPaused());
    EXPECT_TRUE(HudShows());
    EXPECT_EQ(SoundVolume(), 0.0f);

    // With no menu open escape pauses, although with one open it goes back a step.
    PressKey("escape");
    EXPECT_TRUE(Shows("GameMenu")) << "escape pauses too";
    PressKey("p");
    EXPECT_FALSE(Shows("GameMenu"));
}

TEST_F(PauseMenu, TouchAloneDoesTheSame) {
    // Set before anything is launched, so that it covers the whole walk from the first prompt on.
    isTouchOnly = true;
    ReachMainMenu();
    Tap("ProvingBtn");
    WaitForScene("game_proving");
    RunSeconds(1.0);

    Tap("PauseBtn");
    ASSERT_TRUE(IsPaused());
    // The menu's name in the path tells this button from others of the same name.
    Tap("GameMenu/SettingsBtn");
    // Unlike the frame rate, the sound switch does not wait for the screen to close.
    const bool sound = SettingsManager::Instance()->IsSoundEnabled();
    Tap("Sound");
    EXPECT_NE(SettingsManager::Instance()->IsSoundEnabled(), sound) << "a switch acts at once";
    Tap("SettingsGameMenu/BackBtn");
    EXPECT_TRUE(Shows("GameMenu"));
    EXPECT_TRUE(IsPaused());
    Tap("ResumeBtn");
    EXPECT_FALSE(IsPaused());
    EXPECT_TRUE(HudShows());
}

TEST_F(PauseMenu, EachWayOutAsksFirstAndAnEscapeOnTheQuestionStaysPaused) {
    DriveOntoTheProvingGround();
    Tap("PauseBtn");
    Tap("MainMenuBtn");
    EXPECT_TRUE(SeesText("progress on this map is saved"));
    PressKey("escape");
    // Long enough for a departure that had started in spite of the escape to show itself.
    RunSeconds(1.0);
    EXPECT_TRUE(Shows("GameMenu"));
    EXPECT_TRUE(IsPaused());

    // Collapsed on purpose, so that finding the hints expanded later shows the restart did it.
    Korvane::Gui::HintsManager::Instance().SetExpanded(false);
    Tap("RestartBtn");
    Tap("OkButton");
    // The level being left and the one being loaded have the same scene name. Waiting for the
    // loading screen first keeps the next wait from being satisfied by the old scene.
    WaitUntil("the level loads again", [] { return Scenes::Find("Loading") != nullptr; });
    WaitForScene("game_proving");
    EXPECT_FALSE(IsPaused()) << "the level that was left paused leaves the clock running";
    EXPECT_TRUE(Korvane::Gui::HintsManager::Instance().Expanded());

    Tap("PauseBtn");
    Tap("MainMenuBtn");
    Tap("OkButton");
    WaitUntil("the level ends", [] { return Scenes::Find("Loading") != nullptr; });
    WaitForMainMenu();
    EXPECT_TRUE(Korvane::Gui::RateMeTools::IsBackToMainMenu());
    EXPECT_FALSE(IsPaused());

    Tap("ProvingBtn");
    WaitForScene("game_proving");
    Tap("PauseBtn");
    Tap("GameMenu/ExitBtn");
    // The exit code is optional and empty until the game has quit, so even a code of 0 would fail
    // here.
    EXPECT_FALSE(Application::ExitCode());
    Tap("OkButton");
    WaitUntil("the game quits", [] { return Application::ExitCode().has_value(); });
}

TEST_F(PauseMenu, LeavingForTheMainMenuKeepsTheGameAndRestartingStartsItAnew) {
    // Asks for the active truck at each call, since the level is loaded several times and an
    // earlier truck must not be kept.
    const auto dents = [] {
        return Korvane::Physics::Trucks::TrucksManager::Instance()->ActiveTruck()->DamageData().Value();
    };
    ReachMainMenu();
    Tap("ProvingBtn");
    WaitForScene("game_proving");
    // Any value but 0 would do, because 0 is what a new game shows.
    Korvane::Physics::Trucks::TrucksManager::Instance()->ActiveTruck()->DamageData().SetValue(63);

    Tap("PauseBtn");
    Tap("MainMenuBtn");
    Tap("OkButton");
    WaitForMainMenu();
    Tap("ProvingBtn");
    WaitForScene("game_proving");
    EXPECT_EQ(dents(), 63) << "the game was saved on the way out";

    Tap("PauseBtn");
    Tap("RestartBtn");
    EXPECT_TRUE(SeesText("Proving Ground")) << "the question names the level";
    Tap("OkButton");
    WaitUntil("the level loads again", [] { return Scenes::Find("Loading") != nullptr; });
    WaitForScene("game_proving");
    EXPECT_EQ(dents(), 0) << "a new game";
    // The level's own clock must have begun again as well, not only the truck's damage.
    EXPECT_LT(Korvane::Level::CurrentLevel()->Status().Time(), 1.0f);
}

TEST_F(PauseMenu, CompletingTheLevelsMainObjectivesStartsTheObjectiveMusic) {
    ReachMainMenu();
    Tap("ProvingBtn");
    WaitForScene("game_proving");
    const Object& music = Korvane::Audio::MusicManager::Instance()->Owner();
    const auto& objectiveMusic = music.Find("Objective")->Require<AudioSource>();
    ASSERT_FALSE(objectiveMusic.IsPlaying());
    // This single sub-objective is enough to complete the main objectives here. No frame runs
    // before the check, so the music has to start within the call.
    Korvane::Level::CurrentLevel()->MainObjectives().GetObjective(0).GetSubObjective(0).Complete();
    EXPECT_TRUE(objectiveMusic.IsPlaying());
}

TEST_F(PauseMenu, EveryScreenOfTheLevelFitsEveryShape) {
    DriveOntoTheProvingGround();
    Tap("PauseBtn");
    PhotographAtEveryShape("pause-menu");
    Tap("GameMenu/SettingsBtn");
    PhotographAtEveryShape("pause-settings");
    // Beyond the photographs, each control must really be within reach of a tap at each shape.
    for (const auto& [shape, size] : screens) {
        ResizeScreen(size);
        for (const char* control :
             {"BackBtn", "OkBtn", "DefaultBtn", "CloudSync", "Quality/MinusBtn", "FrameRate/Value"}) {
            EXPECT_TRUE(CanTap(control)) << control << " at " << shape;
        }
    }
}

}  // namespace
}  // namespace Testing
