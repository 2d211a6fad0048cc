/*
 * The settings manager is tested through its effects: mixer volumes, colour grading, the target
 * frame rate and the JSON string in the save store. Services are booted before the manager is
 * instantiated, and both steps are repeated after a restart. In the mixer, -80 stands for muted
 * and 0 for full volume.
 */
#include "framework/shell/settings/settings_manager.h"
#include "framework/shell/shell_test.h"

namespace {

using namespace Engine;
using Korvane::SettingsManager;

class SettingsTest : public Testing::ShellTest {
protected:
    SettingsTest() { Begin(); }

    void Begin() {
        Boot();
        // The pointer belongs to the current run, so after SaveAndRestart it may be used again
        // only once Begin has replaced it.
        settings = Instantiate(LoadTemplate("managers/settings")).Get<SettingsManager>();
        RunFrames();
    }

    static std::string Stored() {
        Registry().Save().Save();
        return Registry().Save().GetString("korvane_settings");
    }

    SettingsManager* settings = nullptr;
};

TEST_F(SettingsTest, NothingIsStoredUntilSomethingIsSet) {
    EXPECT_EQ(Stored(), "");
    settings->SetYAxisFlipped(true);
    // A reset writes all the defaults out instead of removing the entry. Parsing both sides keeps
    // the comparison free of formatting.
    settings->ResetSettings();
    EXPECT_EQ(Json::Parse(Stored()),
              Json::Parse(R"({"isMusicEnabled":true,"isSoundEnabled":true,"frameRate":30,"brightness":60.0,
        "contrast":-50.0,"cameraSensitivity":1.0,"steeringSensitivity":1.0,"isYAxisFlipped":false})"));
}

TEST_F(SettingsTest, ChangesAreInEffectAgainAfterARestart) {
    settings->SetMusicEnabled(false);
    settings->SetSoundEnabled(false);
    settings->SetFrameRate(60);
    settings->SetBrightness(40.0f);
    settings->SetContrast(-20.0f);
    settings->SetSteeringSensitivity(0.5f);
    SaveAndRestart();
    Begin();

    const ColorGrading& grading = *Assets::Load<PostProcessProfile>("pipelines/post_process")->colorGrading;
    EXPECT_EQ(grading.brightness, 40.0f);
    EXPECT_EQ(grading.contrast, -20.0f);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    EXPECT_EQ(settings->SteeringSensitivity(), 0.5f);
    EXPECT_EQ(Volume("MusicVolume"), -80.0f);
    // Switching the sound off covers two groups: the interface is muted at once, the game's sounds
    // only when MuteSoundGroupOnLoad(false) is called.
    EXPECT_EQ(Volume("GuiVolume"), -80.0f);
    EXPECT_EQ(Volume("SoundVolume"), 0.0f) << "that is left to the end of the load";
    settings->MuteSoundGroupOnLoad(false);
    EXPECT_EQ(Volume("SoundVolume"), -80.0f);
}

TEST_F(SettingsTest, APauseMutesTheGameButNotTheInterface) {
    settings->MuteSoundGroupOnLoad(false);
    settings->OnGamePaused();
    // Enabling the sound during a pause must not lift the pause's own mute; it shows only on the
    // interface group.
    settings->SetSoundEnabled(true);
    EXPECT_EQ(Volume("SoundVolume"), -80.0f);
    EXPECT_EQ(Volume("GuiVolume"), 0.0f);
    settings->OnGameResumed();
    EXPECT_EQ(Volume("SoundVolume"), 0.0f);
}

TEST_F(SettingsTest, TheMapFadesTheSoundFromWhereItStandsAndOnlyWhileItIsOn) {
    settings->MuteSoundGroupOnLoad(false);
    settings->OnMapOpened();
    RunSeconds(0.1);
    const float partWay = Volume("SoundVolume");
    EXPECT_THAT(partWay, testing::AllOf(testing::Gt(-10.0f), testing::Lt(-1.0f)));
    settings->OnMapClosed();
    RunFrames();
    // Closing the map fades back from the volume reached so far. A value below partWay would mean
    // a jump to the end of the first fade, and one near 0 a jump to full volume.
    EXPECT_THAT(Volume("SoundVolume"), testing::AllOf(testing::Ge(partWay), testing::Lt(-1.0f)));
    RunSeconds(0.4);
    EXPECT_EQ(Volume("SoundVolume"), 0.0f);

    // With the sound off, the map's fade must not start, or it would raise the volume from -80 to
    // an audible level.
    settings->SetSoundEnabled(false);
    settings->OnMapOpened();
    RunSeconds(0.4);
    EXPECT_EQ(Volume("SoundVolume"), -80.0f);
}

}  // namespace
