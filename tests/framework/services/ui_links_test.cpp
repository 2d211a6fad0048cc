/*
 * Checks two places where the services change the user interface: the button names of the input
 * module and the list of fallback fonts. The first follows the pad's hotkeys over time and across
 * scenes, the second follows the current language.
 */
#include "engine/input/feed.h"
#include "engine/scene/scenes.h"
#include "engine/ui/events/standard_input_module.h"
#include "engine/ui/text/font.h"
#include "framework/fake_ports.h"
#include "framework/services/quick_start.h"
#include "framework/services_test.h"

namespace {

using namespace Engine;
using namespace Vek::Services;
using RegistryAndUi = Testing::ServicesTest;

TEST_F(RegistryAndUi, NavigationFollowsTheHotkeysOfANewPadAndOfEachNewScene) {
    const auto addModule = []() -> Ui::StandardInputModule& {
        Object& events = Object::Create("Events");
        events.Add<Ui::EventSystem>().SetSendsNavigationEvents(false);
        return events.Add<Ui::StandardInputModule>();
    };
    // The hotkey covers submit alone, so the cancel button is expected to keep its default name.
    PerRun<Testing::FakeHotkeys>().emplace_back("ES_Submit", "pad x", InputBinding::InputType::Button);
    // Set before Boot, so that the run starts without a pad and the one named later counts as new.
    InputFeed::OverrideJoystickNames({});
    Boot();
    const Ui::StandardInputModule& first = addModule();
    RunFrames(2);
    EXPECT_EQ(first.submitButton, "Submit");
    InputFeed::OverrideJoystickNames({"Pad"});
    // The new pad is noticed after a delay, and 5.1 seconds are enough for it.
    RunSeconds(5.1);
    EXPECT_EQ(first.submitButton + "/" + first.cancelButton, "pad x/Cancel");

    Scenes::LoadNow("First");
    const Ui::StandardInputModule& second = addModule();
    // The pad is known by now, so the module of the new scene has its name after a single frame.
    RunFrames();
    EXPECT_EQ(second.submitButton, "pad x");
}

TEST_F(RegistryAndUi, OnlyTheCurrentLanguagesFallbackFontIsListed) {
    // The font description below names a file, which is looked up in this folder.
    Content::AddFolder(Testing::BuildFolder() / "data/fonts");
    Content::AddFile("Sdf/Ko.json", R"({"file": "DroidSansFallback.ttf"})");
    // Korean needs a text of its own here, because a language without one is not taken.
    Content::AddFile("Localization/Localization.json", R"({"localization": [{"id": "yes", "locales": [
        {"id": "en", "value": "Yes"}, {"id": "ko", "value": "예"}]}]})");
    BringServicesUp();
    Services().Localization().SetLanguage(DeviceLanguage::Korean);
    ASSERT_EQ(Ui::FallbackFonts().size(), 1u);
    EXPECT_EQ(Ui::FallbackFonts()[0]->Path(), "Sdf/Ko");
    Services().Localization().SetLanguage(DeviceLanguage::English);
    // Leaving the language has to remove its font again, not just add the next one.
    EXPECT_TRUE(Ui::FallbackFonts().empty());
}

}  // namespace
