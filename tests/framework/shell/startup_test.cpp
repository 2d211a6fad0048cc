/*
 * Splash screens, permission requests and the privacy policy are played through as a player would
 * meet them. Message boxes and menus go to fake ports, where a test reads what is shown and calls
 * the handlers itself. An event sequence links the steps: the next one runs when the handler
 * before it is done, so an activated object or a loaded scene shows that all went through.
 */
#include "engine/platform/platform.h"
#include "engine/platform/services/permissions.h"
#include "engine/scene/scenes.h"
#include "framework/shell/shell_test.h"
#include "framework/shell/startup/splash_manager.h"

namespace {

using namespace Engine;
using testing::ElementsAre;
using Vek::Services::Localize;

class StartupTest : public Testing::ShellTest {
protected:
    StartupTest() {
        Boot();
        // An eighth of a second is exact in binary, so sums of frame times meet the tested moments
        // without rounding errors.
        frameSeconds = 0.125;
    }

    /// Returns an object that the step after the permissions activates.
    Object& AskForTwoPermissions() {
        Object& steps = Spawn(R"({"children": [{"name": "Passed", "active": false}],
            "EventsSequence": {"sequence": [["StartupAndroidPermissionHandler.EventHandler"],
                                            [{"call": "Passed:Object.SetActive", "with": true}]]},
            "StartupAndroidPermissionHandler": {"permissions": [
                {"permission": "a", "requestTextId": "ask_a", "deniedTextId": "denied_a", "neverAskTextId": "never_a"},
                {"permission": "b", "requestTextId": "ask_b"}]}})");
        RunFrames();
        return steps.Child(0);
    }

    /// Presses a button, and returns the message that follows.
    std::string Answer(size_t button) {
        // A box must be open, and the button must exist. The handler runs while the box still owns
        // it, and the box is dropped afterwards. A new box opened inside the handler would be
        // dropped with it, so the next question has to come in one of the two frames that follow.
        Ports().box->buttons.at(button).handler();
        Platform::FinishRequests();  // The answer comes before the box has dropped its handlers.
        Ports().box.reset();
        RunFrames(2);
        return Ports().box ? Ports().box->message : "";
    }
};

TEST_F(StartupTest, SplashScreensFadeInTurnAndAKeySkipsOne) {
    Object& splash = Spawn(
        R"({"SplashManager": {"splashScreens": ["A", "B"], "onComplete": [{"call": "Done:Object.SetActive", "with": true}]},
        "children": [{"name": "A", "CanvasGroup": {"alpha": 0}}, {"name": "B", "CanvasGroup": {"alpha": 0}}, {"name": "Done", "active": false}]})");
    const auto alphas = [&] {
        return Vec2(splash.Child(0).Require<Ui::CanvasGroup>().Alpha(),
                    splash.Child(1).Require<Ui::CanvasGroup>().Alpha());
    };
    RunSeconds(2.75);
    EXPECT_EQ(alphas(), Vec2(1, 0));
    RunSeconds(1.5);
    EXPECT_THAT(alphas(), IsNear(Vec2(0, 0.375f), 0.01f));

    // The skip fades out from the alpha reached so far: 0.375 falls to 0.125 within one frame of
    // 0.125 s. The completion event waits until that fade has ended, so Done is still inactive
    // right after the key.
    InputFeed::SetKey("space", true);
    RunFrames();
    EXPECT_THAT(alphas(), IsNear(Vec2(0, 0.125f), 0.01f));
    EXPECT_FALSE(splash.Child(2).IsActiveSelf());
    RunSeconds(0.5);
    EXPECT_TRUE(splash.Child(2).IsActiveSelf());
    EXPECT_FALSE(splash.Require<Korvane::SplashManager>().IsEnabled());
}

TEST_F(StartupTest, EachMissingPermissionIsAskedForEvenWhenTheAnswersComeAtOnce) {
    const Object& passed = AskForTwoPermissions();
    EXPECT_EQ(Ports().box->message, "ask_a");
    EXPECT_EQ(Ports().box->caption, Localize("other_request_permission_header"));
    EXPECT_EQ(Answer(0), "ask_b");
    EXPECT_FALSE(passed.IsActiveSelf());
    EXPECT_EQ(Answer(0), "");
    EXPECT_TRUE(passed.IsActiveSelf());

    // A second handler finds both permissions granted and passes within its first frame, without a
    // box.
    EXPECT_TRUE(AskForTwoPermissions().IsActiveSelf());
    EXPECT_FALSE(Ports().box);
}

TEST_F(StartupTest, ARefusalOffersAnotherRequestAndThenTheSettings) {
    // The reference changes the platform's behaviour at once, so the test can switch from refusing
    // to granting while a box is open.
    bool& refuses = Platform::FaultOf(Platform::Service::Permissions).fails;
    refuses = true;
    AskForTwoPermissions();
    EXPECT_EQ(Answer(0), "denied_a");
    // From here a refusal is final, and the box offers the settings in place of another request.
    // Coming back from there without the permission shows the same box again.
    Permissions::SetRefusal(Permissions::Answer::Denied);
    EXPECT_EQ(Answer(0), "never_a");
    EXPECT_EQ(Ports().box->buttons[0].text, Localize("other_permission_never_ask_settings"));
    EXPECT_EQ(Answer(0), "never_a");

    // The second button quits. Its handler is called directly, not through Answer, because the box
    // must stay open for the last press.
    Ports().box->buttons[1].handler();
    EXPECT_EQ(Application::ExitCode(), 0);
    refuses = false;
    EXPECT_EQ(Answer(0), "ask_b");
}

TEST_F(StartupTest, TheStepsLeadThroughBothPromptsToTheMainMenuAndThenSkipsThem) {
    // The scenes are added on every start, since a restart begins with fresh content.
    const auto start = [] {
        Content::AddFile("scenes/MainMenu.json", "{}");
        Content::AddFile("scenes/Steps.json", R"({"children": [{"name": "Steps",
            "EventsSequence": {"sequence": [["StartupAndroidPermissionHandler.EventHandler"],
                                            ["StartupPrivacyPolicyHandler.EventHandler"],
                                            ["StartupFinishHandler.EventHandler"]]},
            "StartupAndroidPermissionHandler": {"permissions": [{"permission": "a", "requestTextId": "ask_a"}]},
            "StartupPrivacyPolicyHandler": {}, "StartupFinishHandler": {"sceneToLoadName": "MainMenu"}}]})");
        Scenes::LoadNow("Steps");
    };
    start();
    ASSERT_TRUE(RunUntil([] { return Ports().box.has_value(); }, 15.0));
    EXPECT_EQ(Answer(0), "");
    // Closing some other menu must be ignored, while closing the policy without accepting it shows
    // it again. That makes two entries; a reaction to MessageMenu would make three.
    Ports().onMenuClosed.Raise("MessageMenu");
    Ports().onMenuClosed.Raise("PrivacyPolicyMenu");
    EXPECT_THAT(Ports().shownMenus, ElementsAre("PrivacyPolicyMenu", "PrivacyPolicyMenu"));
    Ports().isPolicyAccepted = true;
    Ports().onMenuClosed.Raise("PrivacyPolicyMenu");
    EXPECT_TRUE(RunUntil([] { return Scenes::Find("MainMenu"); }));

    SaveAndRestart();
    Boot();
    // The fake ports last for one run, so the acceptance has to be set again. Nobody answers a box
    // in this run, so reaching the main menu also shows that the permission is still granted.
    Ports().isPolicyAccepted = true;
    start();
    EXPECT_TRUE(RunUntil([] { return Scenes::Find("MainMenu"); }, 15.0));
    EXPECT_TRUE(Ports().shownMenus.empty());
}

}  // namespace
