/*
 * Drives the main menu through its on-screen buttons and checks which scenes and questions they
 * open, what progress survives a restart and how starts of the game are counted. The tests tap and
 * wait through the helpers of FrontEnd, then read either what the screen shows or the progress
 * held by the cloud save service. Several tests hold back or fail the platform's sign-in. That
 * fault has to be set before the step whose sign-in it should affect, and the save of another
 * device is planted before the sign-in that should meet it.
 */
#include "engine/platform/build_settings.h"
#include "engine/platform/platform.h"
#include "engine/platform/services/game_services.h"
#include "engine/scene/loop.h"
#include "framework/services/save/json_save_keys.h"
#include "framework/services/services_manager.h"
#include "frontend/front_end.h"
#include "frontend/main_menu/rate_me_tools.h"

namespace Testing {
namespace {

using namespace Engine;
using Vek::Services::ServicesManager;
namespace RateMeTools = Korvane::Gui::RateMeTools;

class MainMenu : public FrontEnd {
protected:
    static Vek::Services::ICloudSaveService& Progress() { return ServicesManager::Instance()->CloudSave(); }

    /// From the main menu onto the proving ground, and back through the pause menu.
    void VisitTheProvingGround() {
        Tap("ProvingBtn");
        WaitForScene("game_proving");
        Tap("PauseBtn");
        Tap("MainMenuBtn");
        Tap("OkButton");
        // The loading object proves that the level is really being left before the wait for the
        // menu begins.
        WaitUntil("the level ends", [] { return Scenes::Find("Loading") != nullptr; });
        WaitForMainMenu();
    }

    /// The progress of another device, as it reaches the cloud.
    static void PutInCloud(int gameStartCount) {
        // The start count sits one level down, inside the "CloudData" object of the outer JSON. No
        // other key is written, so a test that loads this save can rely on nothing but the count.
        Vek::Services::JsonSaveKeys progress;
        Vek::Services::JsonSaveKeys body;
        progress.SetInt(RateMeTools::gameStartCountKey, gameStartCount);
        body.SetObject("CloudData", progress);
        GameServices::CommitFromOtherDevice(std::string(BuildSettings::productName), AsBytes(body.ToJson()), true);
    }
};

TEST_F(MainMenu, AFreshProfileArrivesHereAndDrivesOntoTheProvingGround) {
    ReachMainMenu();
    EXPECT_TRUE(SeesText("Korvane"));
    // The search has to include inactive objects, because this one is expected to be switched off.
    EXPECT_FALSE(Scenes::FindObject("CloudLoad", Search::WithInactive)->IsActiveSelf());
    PhotographAtEveryShape("main-menu");
    Tap("SettingsBtn");
    PhotographAtEveryShape("main-menu-settings");
    Tap("BackBtn");
    Tap("ProvingBtn");
    WaitForScene("game_proving");
}

TEST_F(MainMenu, AFreshProfilePlaysOnlyOnceItHasStartedTheTutorialAndKeepsThatAfterARestart) {
    ReachMainMenu();
    EXPECT_TRUE(CanTap("TutorialBtn"));
    EXPECT_FALSE(CanTap("FreeGameBtn"));
    EXPECT_FALSE(CanTap("MissionsBtn"));
    EXPECT_TRUE(CanTap("SettingsBtn"));
    PhotographAtEveryShape("main-menu-tutorial-offer");

    Tap("TutorialBtn");
    Tap("NoButton");
    RunSeconds(1.0);
    // The default is false, so a key that was never written passes just as a stored false does.
    EXPECT_FALSE(Progress().GetBool("TutorialStarted", false)) << "declining the offer changes nothing";
    EXPECT_FALSE(CanTap("FreeGameBtn"));

    LeaveTheTutorial();
    EXPECT_TRUE(CanTap("FreeGameBtn"));
    EXPECT_TRUE(CanTap("MissionsBtn"));

    // Only a fresh launch shows that the unlocked buttons come from saved progress and not from
    // memory.
    Relaunch();
    WaitForMainMenu();
    EXPECT_TRUE(CanTap("FreeGameBtn"));
    EXPECT_TRUE(CanTap("MissionsBtn"));
    Tap("FreeGameBtn");
    EXPECT_TRUE(Shows("SinglePlayerMenu"));
}

TEST_F(MainMenu, TheDrivingSchoolAsksFirstAndOpensWithItsFirstLesson) {
    ReachMainMenu();
    Tap("TutorialBtn");
    RunSeconds(0.5);
    EXPECT_TRUE(Shows("MessageMenu"));
    PhotographAtEveryShape("main-menu-tutorial-question");
    Tap("OkButton");
    WaitForScene("game_tutorial");
    WaitUntil("the first lesson shows", [] { return Shows("TutorialMessageMenu"); });
    RunSeconds(0.5);
    EXPECT_TRUE(
        SeesText("This old four-by-four is stuck out here, and its garage is down in the yard below. Let us "
                 "get it home."));
    PhotographAtEveryShape("tutorial-message");
}

TEST_F(MainMenu, WhileTheSignInLastsTheButtonsWaitBehindALayoutThatCanGiveUpTheWait) {
    // A delay of a million frames outlasts the whole test, so the sign-in stays pending until the
    // player cancels it.
    Platform::FaultOf(Platform::Service::SignIn).delayFrames = 1'000'000;
    ReachPrivacyPrompt();
    Tap("AcceptBtn");
    WaitForScene("MainMenu");
    RunSeconds(1.0);
    EXPECT_TRUE(CanTap("CancelBtn"));
    EXPECT_FALSE(CanTap("ProvingBtn"));
    PhotographAtEveryShape("main-menu-loading");

    Tap("CancelBtn");
    RunSeconds(1.0);
    EXPECT_FALSE(CanTap("CancelBtn"));
    EXPECT_TRUE(CanTap("ProvingBtn"));
    EXPECT_TRUE(ServicesManager::Instance()->IsForcedLogOut());
}

TEST_F(MainMenu, TheFeedbackMailWritesEverySpaceOfItsSubjectAsPercentTwenty) {
    ReachMainMenu();
    Tap("FeedbackBtn");
    // This has to be an ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(openedUrls.empty());
    EXPECT_EQ(openedUrls.back(), "mailto:feedback@korvane.example?subject=Korvane%20feedback");
}

TEST_F(MainMenu, QuittingAsksFirst) {
    ReachMainMenu();
    Tap("ExitBtn");
    Tap("NoButton");
    RunSeconds(1.0);
    // The exit code is an optional, so this asks whether there is a code at all; a quit with code
    // 0 would count as well.
    EXPECT_FALSE(Application::ExitCode());
    Tap("ExitBtn");
    Tap("OkButton");
    WaitUntil("the game quits", [] { return Application::ExitCode().has_value(); });
}

TEST_F(MainMenu, EachRunOfTheGameCountsOneStartHoweverOftenItReturnsHere) {
    ReachMainMenu();
    EXPECT_EQ(RateMeTools::GameStartCount(), 1);
    VisitTheProvingGround();
    EXPECT_EQ(RateMeTools::GameStartCount(), 1);
    // The flag tells a return from a level apart from a first arrival. It does not outlive the
    // run, as the check after the relaunch shows.
    EXPECT_TRUE(RateMeTools::IsBackToMainMenu());

    Relaunch();
    WaitForMainMenu();
    EXPECT_EQ(RateMeTools::GameStartCount(), 2);
    EXPECT_FALSE(RateMeTools::IsBackToMainMenu());
}

TEST_F(MainMenu, ANewDeviceWhoseSignInOutlastsTheStartTakesTheCloudsProgressUnasked) {
    Platform::FaultOf(Platform::Service::SignIn).delayFrames = 1'000'000;
    ReachPrivacyPrompt();
    // Planted while the privacy prompt still holds the game back, so the late sign-in finds it in
    // the cloud.
    PutInCloud(10);
    Tap("AcceptBtn");
    WaitForScene("MainMenu");
    RunSeconds(1.0);
    Platform::FinishRequests();  // The sign-in answers at last.
    WaitForMainMenu();
    EXPECT_FALSE(Progress().IsConflictExist()) << "this device has never played";
    // The cloud's 10 plus the start of this run makes 11.
    EXPECT_EQ(RateMeTools::GameStartCount(), 11);
}

TEST_F(MainMenu, NoStartIsCountedWhileTheDeviceAndTheCloudDisagree) {
    Platform::FaultOf(Platform::Service::SignIn).fails = true;
    ReachMainMenu();
    EXPECT_EQ(RateMeTools::GameStartCount(), 1);
    PutInCloud(10);
    // Signing in works again only after this device has counted its own start offline. Now the
    // device holds 1 and the cloud 10, and neither follows from the other.
    Platform::FaultOf(Platform::Service::SignIn).fails = false;
    ASSERT_TRUE(ServicesManager::Instance()->IsForcedLogOut());
    Tap("SettingsBtn");
    Tap("CloudSync");
    Tap("OkBtn");
    RunSeconds(1.0);

    Relaunch();
    WaitForScene("MainMenu");
    WaitUntil("the two versions are told", [] { return Progress().IsConflictExist(); });
    std::vector<Vek::Services::SaveVersion> sides;
    // The handler is added when the conflict already exists, and its result is asserted without
    // running a frame, so the test relies on Add handing over the pending versions at once.
    Progress().OnConflict().Add([&](const Vek::Services::SaveVersion& left, const Vek::Services::SaveVersion& right) {
        sides = {left, right};
    });
    ASSERT_EQ(sides.size(), 2u);
    // The relaunch was a second start, so a 2 here would mean it was counted before the player had
    // chosen.
    EXPECT_EQ(sides[0]->GetInt(RateMeTools::gameStartCountKey), 1) << "the device's side was overwritten";
    EXPECT_EQ(sides[1]->GetInt(RateMeTools::gameStartCountKey), 10);

    Progress().ResolveConflict(sides[1]);  // What the conflict screen does with the player's choice.
    WaitUntil("the chosen side loads", [] { return RateMeTools::GameStartCount() == 11; });
    // The extra second would reveal a start counted twice, which would make 12.
    RunSeconds(1.0);
    EXPECT_EQ(RateMeTools::GameStartCount(), 11);
}

}  // namespace
}  // namespace Testing
