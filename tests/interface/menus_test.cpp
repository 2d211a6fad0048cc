/*
 * Drives the menu stack and its message box through a running scene with key presses, taps and
 * simulated time, and checks which menu has the focus, which buttons are locked, which control is
 * selected and which answer arrives. The fixture supplies two small menus and a pause button that
 * opens the first. Handlers write words into an event log, and TakeEvents hands that log over and
 * empties it, so a comparison covers only what happened since the last one. Time matters as well:
 * the box takes an answer only once it has faded in, and passes it on only while closing.
 */
#include "engine/input/feed.h"
#include "engine/platform/platform.h"
#include "framework/shell/loading/loading_manager.h"
#include "interface/gui_test.h"
#include "interface/menus/message_menu_handler.h"
#include "interface/widgets/gui_sound_manager.h"

namespace {

using namespace Engine;
using namespace Korvane::Gui;
using testing::ElementsAre;

// A bare JSON member without outer braces, so that a test can append further members, as withMenu
// does below.
const std::string bothMenus = R"("menus": ["@A", "@B"])";

class MenuTest : public Testing::GuiTest {
protected:
    /// The menus "A" and "B", each with "<name>Top", "<name>Low" and "<name>Back".
    MenuTest() {
        // Doubled braces come out as single ones and {0} becomes the name. Back is listed before
        // Top, yet the tests expect Top to be selected when a menu opens, so the first place in
        // the list does not decide it.
        for (const char* name : {"A", "B"}) {
            Content::AddFile(fmt::format("{}.json", name), fmt::format(R"({{"name": "{0}", "extends": "menus/menu",
                "children": [{{"extends": "ui/panel", "children": [
                    {{"name": "{0}Back", "extends": "widgets/back_button"}},
                    {{"name": "{0}Top", "extends": "widgets/button", "with": {{"textId": "ui_yes"}}}},
                    {{"name": "{0}Low", "extends": "widgets/button", "with": {{"textId": "ui_no"}}}}]}}]}})",
                                                                       name));
        }
    }

    void OpenMenus() {
        Open(R"({"name": "PauseBtn", "extends": "widgets/round_button", "Rect": {"anchor": "TopLeft"},
                 "AndroidBackButton": {"behaviourType": "PAUSE_BTN"}})",
             bothMenus);
        // A std::string, not a const char*, so that name + "Back" concatenates and each handler
        // keeps its own copy after the loop has ended.
        for (const std::string name : {"A", "B"}) {
            On<Button>(name + "Back").OnClick().Add([name] { Menus().Close(name); });
        }
        On<Button>("PauseBtn").OnClick().Add([] { Menus().Show("A"); });
    }

    // Menu events and manager events go into the same log, so a test can check their order
    // relative to each other. "+" and "-" stand for gaining and losing the focus.
    void NoteEverything() {
        for (const std::string name : {"A", "B"}) {
            MenuComponent& menu = *Menus().GetMenu(name);
            menu.OnMenuActivated().Add(Note("+" + name));
            menu.OnMenuDeactivated().Add(Note("-" + name));
            menu.OnMenuShowed().Add(Note("showed" + name));
            menu.OnMenuHided().Add(Note("hid" + name));
            menu.OnMenuClosed().Add(Note("closed" + name));
        }
        Menus().OnShowed.Add([this](const std::string& name) { Note("OnShowed" + name)(); });
        Menus().OnHide.Add([this](const std::string& name) { Note("OnHide" + name)(); });
        Menus().OnClosed.Add([this](const std::string& name) { Note("OnClosed" + name)(); });
    }

    void Fade() { RunSeconds(0.6); }

    // The first fade lets the box open, as a key pressed before that is ignored. The second lets
    // it close, as the handler has not run until then.
    void Answer(std::string_view key) {
        Fade();
        PressKey(key);
        Fade();
    }
};

TEST_F(MenuTest, TheTopMenuHasTheFocusAndEveryStepIsAnnouncedInOrder) {
    OpenMenus();
    NoteEverything();
    Menus().Show("B");
    Menus().Show("A");
    EXPECT_EQ(TakeEvents(), "+B showedB OnShowedB -B +A showedA OnShowedA");
    EXPECT_THAT(Menus().ShowingMenus(), ElementsAre("B", "A"));
    // Showing the top menu again takes the focus from it and gives it back. B, which lies beneath,
    // hears nothing.
    Menus().Show("A");
    EXPECT_EQ(TakeEvents(), "-A +A showedA OnShowedA");
    // B has the focus again before OnClosed is raised, so a listener of OnClosed already finds the
    // next menu active.
    Menus().Close("A");
    EXPECT_EQ(TakeEvents(), "-A hidA closedA +B OnClosedA");
    // A is closed by now, so there is no "-A", but the hiding is still announced.
    Menus().Hide("A");
    EXPECT_EQ(TakeEvents(), "hidA OnHideA");

    Menus().Show("A");
    TakeEvents();
    // B goes without a "+B" in between: a menu that is about to close must not get the focus for a
    // moment. The manager's OnClosed stays silent here too.
    Menus().CloseAll();
    EXPECT_EQ(TakeEvents(), "-A hidA closedA hidB closedB");
    EXPECT_FALSE(Menus().IsMenuShowing());

    Menus().Show("C");
    EXPECT_TRUE(TakeError("Menu not found C"));
    EXPECT_EQ(TakeEvents(), "");
}

TEST_F(MenuTest, AModalMenuUnlocksOnlyWhatItLocked) {
    OpenMenus();
    const auto isFree = [](std::string_view name) { return On<Button>(name).IsInteractable(); };
    Menus().Show("A");
    Menus().Show("B");
    EXPECT_FALSE(isFree("ATop"));
    Menus().Close("B");
    EXPECT_TRUE(isFree("ATop"));
    EXPECT_FALSE(isFree("PauseBtn"));
    // PauseBtn was already locked by A when B opened, so it does not count among B's locks. Hiding
    // A therefore frees it, although B is still open.
    Menus().Show("B");
    Menus().Hide("A");
    EXPECT_TRUE(isFree("PauseBtn"));
}

// Closing forgets the selection and hiding keeps it: ALow comes back after B has covered A and
// after Hide, but after Close the menu starts at ATop again.
TEST_F(MenuTest, TheSelectionSurvivesCoveringAndHidingButNotClosing) {
    OpenMenus();
    Menus().Show("A");
    EXPECT_EQ(SelectedName(), "ATop");
    RunFrames();
    PressKey("down");
    Menus().Show("B");
    EXPECT_EQ(SelectedName(), "BTop");
    Menus().Close("B");
    EXPECT_EQ(SelectedName(), "ALow");
    Menus().Hide("A");
    Menus().Show("A");
    EXPECT_EQ(SelectedName(), "ALow");
    Menus().Close("A");
    Menus().Show("A");
    EXPECT_EQ(SelectedName(), "ATop");
}

TEST_F(MenuTest, EachPressOfTheBackKeyDoesOneThing) {
    OpenMenus();
    PressKey("escape");
    Menus().Show("B");
    Menus().ShowMessageOk("Hello");
    RunFrames();
    // The menus left after each press: the first takes the message, the second B, the third A, and
    // with nothing open the fourth reaches PauseBtn, which shows A again.
    for (const std::vector<std::string>& left : {std::vector<std::string>{"A", "B"}, {"A"}, {}, {"A"}}) {
        PressKey("escape");
        EXPECT_EQ(Menus().ShowingMenus(), left);
    }
}

TEST_F(MenuTest, APadThatIsPluggedInAtAMenuWorksItAlsoAfterASceneChange) {
    isTouchOnly = true;
    const std::string withMenu = bothMenus + R"(, "openAtStart": "A")";
    AddScene("Next", "", withMenu);
    Open("", withMenu);
    // With touch alone nothing is selected and no hotkey icon shows, even though the menu is open.
    EXPECT_EQ(SelectedName(), "");
    EXPECT_FALSE(Named("ABack/HotkeyIcon").IsActiveSelf());

    InputFeed::SetPads({"Test pad"});
    WaitUntil(
        "the pad is noticed", [] { return Named("ABack/HotkeyIcon").IsActiveSelf(); }, 5.1);
    // Adds its own click handler, so it may run once for each loaded scene; a second run on the
    // same button would log every click twice.
    const auto selectAndSubmit = [this] {
        On<Button>("ATop").OnClick().Add(Note("click"));
        // From an empty selection the stick lands on ATop and does not move on to ALow. Holding
        // "pad a" for a second then counts as one click, and the press after it as the second.
        Ui::EventSystem::Current()->SetSelected(nullptr);
        HoldKey("pad left stick down", 0.2);
        EXPECT_EQ(SelectedName(), "ATop");
        HoldKey("pad a", 1.0);
        PressKey("pad a");
        EXPECT_EQ(TakeEvents(), "click click");
    };
    selectAndSubmit();

    const Ref<GuiSoundManager> sounds = GuiSoundManager::Instance();
    Korvane::LoadingManager::Instance()->LoadScene("Next");
    WaitForScene("Next");
    RunFrames(2);
    EXPECT_EQ(SelectedName(), "ATop");
    selectAndSubmit();
    // Two null references would also be equal, hence the check of sounds itself.
    EXPECT_TRUE(sounds && sounds == GuiSoundManager::Instance());
}

// With the time scale at zero the box must still fade and answer, or a paused game could not be
// left through it.
TEST_F(MenuTest, EachButtonOfTheBoxHasItsHotkeyAndAnswersOnceEvenWhilePaused) {
    OpenMenus();
    Time::SetScale(0.0f);
    struct Case {
        int buttons;
        const char* key;
        const char* answer;
    };
    for (const auto [buttons, key, answer] : {Case{1, "return", "ok"},
                                              {2, "return", "yes"},
                                              {2, "backspace", "no"},
                                              {3, "x", "yes"},
                                              {3, "pad a", "no"},
                                              {3, "pad b", "cancel"}}) {
        if (buttons == 1) {
            Menus().ShowMessageOk("Saved.", Note("ok"));
        } else {
            // An empty last handler means that there is no cancel button, which makes this the box
            // with two buttons.
            Menus().ShowMessageYesNoCancel("Sure?", Note("yes"), Note("no"),
                                           buttons == 3 ? Note("cancel") : Handler<>());
        }
        RunFrames(2);
        PressKey(key);  // Too early.
        Fade();
        PressKey(key);
        // The press has been taken, but its answer is held back until the box has faded out.
        EXPECT_EQ(TakeEvents(), "");
        // In the "backspace" case this key would mean "yes"; the log must still hold "no" alone.
        PressKey("return");  // Too late.
        Fade();
        EXPECT_EQ(TakeEvents(), answer) << buttons << " buttons, " << key;
        EXPECT_FALSE(Menus().IsMenuShowing());
    }
}

TEST_F(MenuTest, ADismissedQuestionIsForgottenButAGivenAnswerIsNot) {
    OpenMenus();
    Menus().ShowMessageYesNo("Restart?", Note("restart"));
    Answer("escape");
    Menus().ShowMessageYesNo("Refuel?", Note("refuel"));
    Fade();
    Tap("OkButton");
    // Escape comes after the answer, while the box is closing, and must not withdraw it.
    PressKey("escape");
    Fade();
    EXPECT_EQ(TakeEvents(), "refuel");
}

TEST_F(MenuTest, AHandlerMayAskTheNextQuestionAndAnUnansweredOneKeepsItsHandlers) {
    OpenMenus();
    Menus().ShowMessageOk("One", [this] { Menus().ShowMessageOk("Two", Note("two")); });
    Answer("return");
    EXPECT_TRUE(SeesText("Two"));
    // "Two" is still open and unanswered. One press then answers both, the older handler first.
    Menus().ShowMessageOk("Three", Note("three"));
    Answer("return");
    EXPECT_EQ(TakeEvents(), "two three");
}

// A station's offer leaves the rest of the screen free. Taken away unanswered, it answers nothing later; the next
// question holds the screen again.
TEST_F(MenuTest, AnOfferLocksNothingAndTakenAwayItAnswersNoLaterQuestion) {
    OpenMenus();
    Menus().ShowOfferYesNo("Unload?", Note("unload"), Note("menu"));
    Fade();
    EXPECT_TRUE(Menus().IsOfferShowing());
    EXPECT_TRUE(On<Button>("PauseBtn").IsInteractable());
    Menus().HideOffer();
    EXPECT_FALSE(Menus().IsMenuShowing());

    // Neither "unload" nor "menu" may turn up in the log below, unlike the handlers of a question
    // that is merely replaced by another.
    Menus().ShowMessageYesNo("Restart?", Note("restart"));
    EXPECT_FALSE(Menus().IsOfferShowing());
    Menus().HideOffer();
    EXPECT_TRUE(Menus().IsMenuShowing()) << "only an offer is taken away";
    EXPECT_FALSE(On<Button>("PauseBtn").IsInteractable());
    Answer("return");
    EXPECT_EQ(TakeEvents(), "restart");
    EXPECT_TRUE(On<Button>("PauseBtn").IsInteractable());

    Menus().ShowOfferOk("Done.");
    Answer("return");
    EXPECT_FALSE(Menus().IsMenuShowing()) << "its own button still answers it";
}

TEST_F(MenuTest, TheBoxShowsOnlyWhatItWasGiven) {
    padName = "Test pad";
    Open(R"({"name": "Land", "Image": {"color": "#6d7a4c"}})");
    const auto shown = [this](std::string_view picture) {
        Fade();
        Screenshot(picture);
        std::string names;
        for (const char* name : {"Caption", "Message", "OkButton", "NoButton", "CancelButton"}) {
            // A hidden part leaves a dash, so "-MessageOkButton--" means no caption, a message and
            // the OK button alone.
            names += Named(name).IsActiveInTree() ? name : "-";
        }
        return names;
    };
    Menus().ShowMessageOk("The lumber mill has all the logs that it needs.");
    EXPECT_EQ(shown("message-one"), "-MessageOkButton--");
    // Empty yes and no handlers still leave their buttons in place; only the cancel button depends
    // on its handler. The empty message hides its text.
    Menus().ShowMessageYesNoCancel("", {}, {}, Note("cancel"), "Keep these settings?");
    EXPECT_EQ(shown("message-three"), "Caption-OkButtonNoButtonCancelButton");

    InputFeed::SetPads({});
    RunSeconds(5.0);
    ResizeScreen({1600, 720});
    Menus().ShowMessageYesNo(
        "Your trucks, your loads and all the ruts that you have left on this map will be lost. "
        "Do you want to start it again?",
        {}, {}, "Restart");
    EXPECT_EQ(shown("message-two"), "CaptionMessageOkButtonNoButton-");
}

TEST_F(MenuTest, TheFirstStartAsksForItsPermissionAndLeadsToTheMainMenu) {
    Launch();
    // The platform refuses the permission until this is reset, which leads to the explanation with
    // "Ask again".
    Platform::FaultOf(Platform::Service::Permissions).fails = true;
    WaitUntil(
        "it asks", [] { return SeesText("needs to use this device's storage"); }, 15.0);
    // Escape does not get past this question: its OK button is still there to be tapped.
    Answer("escape");
    Screenshot("startup-permission");
    Tap("OkButton");
    WaitUntil("it explains", [] { return SeesText("Ask again"); });
    Platform::FaultOf(Platform::Service::Permissions).fails = false;
    Answer("return");
    Tap("AcceptBtn");
    WaitForScene("MainMenu");
    RunSeconds(1.0);
    Screenshot("startup-arrival");

    // No key or tap follows, so a second start must reach the main menu without asking anything.
    Relaunch();
    WaitForScene("MainMenu");
}

}  // namespace
