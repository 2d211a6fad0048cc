/*
 * Checks that settings act when they should, survive a restart and reach the rendering of a level.
 * Most tests open the settings screen in a small scene of its own, while the rest come to it from
 * the main menu or the pause menu. Sound, music and brightness act at once, whereas frame rate,
 * quality preset and cloud switch wait until the screen closes, so tests look both before and
 * after closing. The last fixture counts grass, renderers and scene objects to show that presets
 * take effect and that one level leaves nothing to the next.
 */
#include <set>

#include "engine/audio/audio_mixer.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/assets/post_process_profile.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/content.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/text/text.h"
#include "framework/services/services_manager.h"
#include "framework/shell/quality/quality_service.h"
#include "framework/shell/settings/settings_manager.h"
#include "frontend/front_end.h"
#include "interface/widgets/button.h"
#include "terrain/plants/grass_renderer_system.h"
#include "terrain/plants/plant_renderer_system.h"
#include "terrain/world/terrain_world.h"

namespace Testing {
namespace {

using namespace Engine;
using Korvane::SettingsManager;
using Korvane::Gui::Button;
using Vek::Services::ServicesManager;

/// The settings screen alone, as the main menu opens it.
class SettingsMenu : public FrontEnd {
protected:
    void OpenSettings() {
        // The scene holds only the settings manager and a GUI with this one menu. It is added
        // before the launch, which looks it up by name.
        Content::AddFile("scenes/Settings.json", R"({"children": [{"extends": "managers/settings"},
            {"extends": "managers/gui", "with": {"menus": ["@menus/settings_menu"]}}]})");
        Launch("Settings");
        RunFrames(2);
        Menus().Show("SettingsMenu");
        RunSeconds(0.5);
    }

    static SettingsManager& Settings() { return *SettingsManager::Instance(); }
    static Korvane::Services::QualityService& Quality() { return ServicesManager::Instance()->Quality(); }
    static std::string TextOf(std::string_view path) { return Scenes::FindObject(path)->Require<Ui::Text>().GetText(); }
    // Tells whether a step button still works, which is how the tests recognise the end of a list
    // of choices.
    static bool IsEnabled(std::string_view path) { return Scenes::FindObject(path)->Require<Button>().Enabled(); }
    // Closing is what applies the pending choices, so expectations about them come after this
    // call.
    void Close() {
        Tap("OkBtn");
        RunSeconds(0.5);
    }
};

// The choices are 20, 30 and 60. Tapping the value goes up one and wraps from 60 to 20, while the
// minus and plus buttons stop at the ends.
TEST_F(SettingsMenu, TheFrameRateWrapsWhenTappedAndTakesEffectWhenTheScreenCloses) {
    OpenSettings();
    EXPECT_EQ(TextOf("FrameRate/Value/Text"), "30");
    Tap("FrameRate/Value");
    EXPECT_EQ(TextOf("FrameRate/Value/Text"), "60");
    EXPECT_TRUE(IsEnabled("FrameRate/MinusBtn"));
    EXPECT_FALSE(IsEnabled("FrameRate/PlusBtn"));
    Tap("FrameRate/Value");
    EXPECT_EQ(TextOf("FrameRate/Value/Text"), "20");
    EXPECT_FALSE(IsEnabled("FrameRate/MinusBtn"));
    // The screen already shows 20 here, but the stored rate is still the one it opened with.
    EXPECT_EQ(Settings().FrameRate(), 30);
    Close();
    EXPECT_EQ(Settings().FrameRate(), 20);

    // 45 is none of the choices, so the screen falls back to the lowest, 20, and one step up from
    // there gives 30.
    Settings().SetFrameRate(45);  // As an old settings file might hold.
    Menus().Show("SettingsMenu");
    RunSeconds(0.5);
    EXPECT_EQ(TextOf("FrameRate/Value/Text"), "20");
    Tap("FrameRate/PlusBtn");
    EXPECT_EQ(TextOf("FrameRate/Value/Text"), "30");
    Close();
    EXPECT_EQ(Settings().FrameRate(), 30);
}

TEST_F(SettingsMenu, ATapOnAContinuousSettingAddsATenthOfItsRangeAtOnceAndWrapsToTheBottom) {
    OpenSettings();
    // Brightness runs from 30 to 90, and starts at 60.
    const float expected[] = {66, 72, 78, 84, 90, 30, 36};
    // The range is 60 wide, so a tap adds 6: from 60 to 66 and on to 90. A tap at 90 goes to the
    // bottom, 30, and the next one to 36.
    for (const float brightness : expected) {
        Tap("Brightness/Label");
        EXPECT_FLOAT_EQ(Settings().Brightness(), brightness);
    }
    // Switched off so that the defaults have something to restore besides the brightness.
    Tap("Sound");
    EXPECT_FALSE(Settings().IsSoundEnabled());

    Tap("DefaultBtn");
    EXPECT_FLOAT_EQ(Settings().Brightness(), 60.0f);
    EXPECT_TRUE(Settings().IsSoundEnabled());
    // The slider must follow too, or the screen would show a value that is no longer set.
    EXPECT_FLOAT_EQ(Scenes::FindObject("Brightness/Slider")->Require<Ui::Slider>().Value(), 60.0f);
}

TEST_F(SettingsMenu, ThePresetAndTheCloudSwitchChangeOnlyWhenTheyDifferOnClosing) {
    OpenSettings();
    int presetChanges = 0;
    // The handler writes to a local counter, which has to outlive every change announced while the
    // test runs.
    Quality().OnQualityLevelChanged().Add([&] { ++presetChanges; });
    const std::string before = Quality().ActiveQualityLevel()->Name();
    const std::string shownBefore = TextOf("Quality/Value/Text");

    // Two taps bring the switch back to where it was, so closing must find no difference to act
    // on.
    Tap("CloudSync");
    Tap("CloudSync");
    Tap("Quality/Value");
    // Takes back the preset step made just before, by returning to the preset in use and not to a
    // fixed one.
    Tap("DefaultBtn");
    EXPECT_EQ(TextOf("Quality/Value/Text"), shownBefore) << "the defaults keep the preset";
    Close();
    EXPECT_EQ(presetChanges, 0);
    EXPECT_FALSE(ServicesManager::Instance()->IsForcedLogOut());

    Menus().Show("SettingsMenu");
    RunSeconds(0.5);
    Tap("CloudSync");
    Tap("Quality/Value");
    EXPECT_NE(TextOf("Quality/Value/Text"), shownBefore);
    EXPECT_EQ(Quality().ActiveQualityLevel()->Name(), before) << "nothing applies before the screen closes";
    Close();
    // One change in all, although the screen has been closed twice.
    EXPECT_EQ(presetChanges, 1);
    EXPECT_NE(Quality().ActiveQualityLevel()->Name(), before);
    EXPECT_TRUE(ServicesManager::Instance()->IsForcedLogOut());
    const std::string chosen = Quality().ActiveQualityLevel()->Name();

    // After quitting, the preset and the switch can only come from what was saved.
    Quit();
    OpenSettings();
    EXPECT_EQ(Quality().ActiveQualityLevel()->Name(), chosen) << "closing saved the choice";
    EXPECT_TRUE(ServicesManager::Instance()->IsForcedLogOut());
}

TEST_F(SettingsMenu, WhatTheMainMenusSettingsChangeIsStillInEffectAfterARestart) {
    ReachMainMenu();
    Tap("SettingsBtn");
    RunSeconds(0.5);
    Tap("Music");
    Tap("Brightness/Label");
    Tap("FrameRate/Value");
    Tap("Quality/Value");
    Close();
    const std::string preset = Quality().ActiveQualityLevel()->Name();

    Relaunch();
    WaitForMainMenu();
    // Reads the mixer, the post-processing profile and the clock instead of the settings, which
    // proves the values were applied and not merely remembered.
    EXPECT_EQ(Assets::Load<AudioMixer>("audio/mixer")->GetFloat("MusicVolume"), -80.0f);
    // One tap adds a tenth of the range from 30 to 90, so 60 becomes 66.
    EXPECT_EQ(Assets::Load<PostProcessProfile>("pipelines/post_process")->colorGrading->brightness, 66.0f);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    EXPECT_EQ(Quality().ActiveQualityLevel()->Name(), preset);
}

TEST_F(SettingsMenu, TheArrowKeysReachEveryControlAndMoveTheSliders) {
    OpenSettings();
    const auto selected = [] {
        // Cuts the path down to the part from Columns on: a path ending in /Columns/Switches/Sound
        // gives Columns/Switches/Sound. Without that part rfind returns npos, adding 1 wraps to 0,
        // and the whole path is kept. No selection gives an empty string.
        const Object* object = Ui::EventSystem::Current()->Selected();
        return object ? object->Path().substr(object->Path().rfind("/Columns/") + 1) : std::string();
    };
    // Starts with what is selected on opening, which no key press would otherwise record.
    std::set<std::string> reached{selected()};
    // Walks down the first column, across to the second and up to its top, where the assertion
    // below expects the sound switch.
    for (const char* key : {"down", "down", "down", "down", "down", "down", "right", "up", "up", "up", "up"}) {
        PressKey(key);
        reached.insert(selected());
    }
    for (const char* control :
         {"Columns/Picture/Quality/Slider", "Columns/Picture/Brightness/Slider",
          "Columns/Picture/SteeringSensitivity/Slider", "Columns/Switches/Sound", "Columns/Switches/CloudSync"}) {
        EXPECT_TRUE(reached.contains(control)) << control << " in " << testing::PrintToString(reached);
    }

    ASSERT_EQ(selected(), "Columns/Switches/Sound");
    PressKey("return");
    EXPECT_FALSE(Settings().IsSoundEnabled());
    PressKey("left");
    PressKey("down");
    PressKey("down");
    // Makes sure the right key will move the brightness and not some other slider.
    ASSERT_EQ(selected(), "Columns/Picture/Brightness/Slider");
    PressKey("right");
    EXPECT_GT(Settings().Brightness(), 60.0f) << "a slider acts at once";
}

/// The proving ground as the player reaches it from the main menu, and what its plants look like.
class SettingsInALevel : public SettingsMenu {
protected:
    // Needs the main menu to be on the screen already.
    void EnterTheProvingGround() {
        Tap("ProvingBtn");
        WaitForScene("game_proving");
        RunSeconds(1.0);
    }

    /// Steps the preset up or down as far as it goes, and closes the screen.
    void ChoosePresetAtTheEnd(const char* button) {
        Tap("PauseBtn");
        Tap("GameMenu/SettingsBtn");
        // The button is disabled at the last preset, and that ends the loop. Called when already
        // at the end, it taps nothing and only opens and closes the screen.
        while (IsEnabled(fmt::format("Quality/{}", button))) {
            Tap(fmt::format("Quality/{}", button));
        }
        Tap("SettingsGameMenu/BackBtn");
        Tap("ResumeBtn");
        // Gives the terrain's systems two frames to follow the preset before anything is counted.
        RunFrames(2);
    }

    static Korvane::GameTerrain::TerrainWorld& Terrain() { return *Korvane::GameTerrain::TerrainWorld::Instance(); }
    static int GrassRenderers() {
        using namespace Korvane::GameTerrain;
        // Counts the entities that draw grass and leaves out the tufts themselves, which carry the
        // other component.
        return Query<const GrassRendererComponent>(*Terrain().World(), Without<GrassComponent>()).Count();
    }
    static int Grass() { return Engine::Query<const Korvane::GameTerrain::GrassComponent>(*Terrain().World()).Count(); }
    /// Whether the plants' shared materials sway.
    static bool Sways() {
        // Looks at the first plant prototype only and takes its shared material as the sign for
        // all of them.
        const auto& prototypes =
            Terrain().World()->FindSystem<Korvane::GameTerrain::PlantRendererSystem>()->Parameters().prototypes;
        // The search includes inactive children, so a renderer that is switched off is found as
        // well.
        const auto& material =
            prototypes.at(0).plant->GetInChildren<MeshRenderer>(Search::WithInactive)->SharedMaterial();
        return material->IsKeywordEnabled("_WIND_ON");
    }
    /// What the level's scene holds.
    static std::array<size_t, 3> Census() {
        // Mesh renderers, rigid bodies and terrains, in this order, so two visits can be compared
        // in one expectation.
        return {Scenes::FindComponents<MeshRenderer>().size(), Scenes::FindComponents<RigidBody>().size(),
                Scenes::FindComponents<Korvane::GameTerrain::TerrainWorld>().size()};
    }
};

TEST_F(SettingsInALevel, GrassAndWindFollowThePresetOnClosingAndTheNextLevelsStartWithNothingOfTheLast) {
    ReachMainMenuReadyToPlay();
    EnterTheProvingGround();
    // This machine starts on the lowest preset, without grass or wind.
    ASSERT_FALSE(Quality().ActiveQualityLevel()->GrassRenderEnabled());
    EXPECT_EQ(GrassRenderers(), 0);
    EXPECT_FALSE(Sways());
    const auto census = Census();
    const int grass = Grass();
    // With no tufts at all, the later comparisons of renderers with grass would hold for nothing.
    ASSERT_GT(grass, 0);

    Tap("PauseBtn");
    Tap("GameMenu/SettingsBtn");
    Tap("Quality/PlusBtn");
    RunFrames(2);
    EXPECT_EQ(GrassRenderers(), 0) << "nothing applies while the screen is open";
    Tap("SettingsGameMenu/BackBtn");
    Tap("ResumeBtn");
    RunFrames(2);
    ASSERT_TRUE(Quality().ActiveQualityLevel()->GrassRenderEnabled());
    EXPECT_EQ(GrassRenderers(), grass) << "one renderer for each tuft";
    // The next preset up need not have wind, so the plants are compared with what the preset
    // itself says.
    EXPECT_EQ(Sways(), Quality().ActiveQualityLevel()->VegetationWindEnabled());
    ChoosePresetAtTheEnd("PlusBtn");
    ASSERT_TRUE(Quality().ActiveQualityLevel()->VegetationWindEnabled());
    EXPECT_TRUE(Sways());
    EXPECT_EQ(GrassRenderers(), grass);

    // The reference turns false once its object is gone, which is how the test sees the terrain
    // destroyed.
    const Ref<Object> firstTerrain = &Terrain().Owner();
    Tap("PauseBtn");
    Tap("MainMenuBtn");
    Tap("OkButton");
    WaitForMainMenu();
    EXPECT_FALSE(firstTerrain) << "the level's terrain went with it";
    EXPECT_EQ(Scenes::FindComponents<Korvane::GameTerrain::TerrainWorld>().size(), 0u);

    // Another level, the first of the free-roam list, starts with the chosen preset and nothing of the proving ground.
    Tap("FreeGameBtn");
    Tap("StartBtn");
    Tap("Casual/PlayBtn");
    WaitForScene("level_plains");
    RunSeconds(1.0);
    EXPECT_EQ(Scenes::FindComponents<Korvane::GameTerrain::TerrainWorld>().size(), 1u);
    EXPECT_GT(Grass(), 0);
    // Leftover renderers, or grass drawn twice, would make this count larger than the number of
    // tufts.
    EXPECT_EQ(GrassRenderers(), Grass()) << "the plains' grass drawn once, by the chosen preset";
    EXPECT_TRUE(Sways());
    const Ref<Object> secondTerrain = &Terrain().Owner();
    Tap("PauseBtn");
    Tap("MainMenuBtn");
    Tap("OkButton");
    WaitForMainMenu();
    EXPECT_FALSE(secondTerrain);

    EnterTheProvingGround();
    // The first census was taken on the lowest preset and this one on the highest. They can still
    // agree, because grass renderers are entities of the terrain's world and not among the scene
    // components counted.
    EXPECT_EQ(Census(), census) << "as many objects as on the first visit";
    EXPECT_EQ(Grass(), grass);
    EXPECT_EQ(GrassRenderers(), grass) << "grass drawn once, by the chosen preset";
    EXPECT_TRUE(Sways());

    // Going back down must also undo what the higher presets switched on, within the running
    // level.
    ChoosePresetAtTheEnd("MinusBtn");
    EXPECT_EQ(GrassRenderers(), 0);
    EXPECT_FALSE(Sways());
}

TEST_F(SettingsMenu, TheMainMenusSettingsFitEveryShape) {
    OpenSettings();
    PhotographAtEveryShape("settings-menu");
}

}  // namespace
}  // namespace Testing
