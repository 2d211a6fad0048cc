/*
 * Checks the widgets and the hotkeys that operate them, each in a small scene written as JSON and
 * driven by simulated mouse, keys, pads and time. The widget tests compare looks, sounds and sizes
 * after a known stretch of time. The hotkey tests mostly log "down", "up" and "click" from one
 * button and compare the sequence, which shows how far a key imitates a pointer. Changes of input
 * device need about five simulated seconds to be noticed, so those tests wait before they look.
 */
#include "engine/input/feed.h"
#include "engine/render/screen.h"
#include "engine/serial/codecs.h"
#include "engine/ui/graphics/canvas_group.h"
#include "framework/services/services_manager.h"
#include "interface/gui_test.h"
#include "interface/hotkeys/camera_selectable.h"
#include "interface/hotkeys/hotkey_manager.h"
#include "interface/widgets/button.h"
#include "interface/widgets/material_value_exposers.h"
#include "interface/widgets/progress_bar.h"
#include "interface/widgets/selectable_sounds.h"
#include "interface/widgets/toggled_tabs.h"
#include "interface/widgets/triggers.h"

namespace {

using namespace Engine;
using namespace Korvane::Gui;
using BindingSet = HotkeyManager::InputHotkeyBindings;

class Widgets : public Testing::GuiTest {
protected:
    /// Whether a sound has begun since the last call.
    static bool HeardSound() {
        // Stopping the source is what limits the next call to newer sounds. It tells that
        // something plays, not which clip, and must be asked before the clip has run out.
        AudioSource& source = GuiSoundManager::Instance()->AudioSource();
        const bool isPlaying = source.IsPlaying();
        source.Stop();
        return isPlaying;
    }
};

TEST_F(Widgets, AButtonFollowsThePointerUntilItIsDisabled) {
    Open(R"({"name": "Go", "Rect": {"size": 200}, "children": [{"name": "Face", "Image": {}}], "Button": {
        "pressed": {"offset": [0, -4]}, "disabled": {"offset": [2, 0], "transitionDuration": 0.2},
        "selectionAudioClip": "sounds/ui/select", "clickAudioClip": "sounds/ui/click", "elements": [{"graphic": "Face",
            "normal": [1, 0, 0], "mouseOver": [0, 1, 0], "pressed": [0, 0, 1], "disabled": [1, 1, 0]}]}})");
    Button& button = On<Button>("Go");
    button.OnClick().Add(Note("click"));
    // Waits 0.25 seconds, longer than the longest transition given above (0.2), so the exact
    // comparison meets final values and not a blend.
    const auto looks = [this](Vec3 color, Vec2 offset) {
        RunSeconds(0.25);
        const auto& face = On<Ui::Image>("Face");
        return Vec3(face.GetColor().Rgba()) == color && face.GetRectangle().AnchoredPosition() == offset;
    };
    const auto setMouse = [this](bool isDown) {
        InputFeed::SetMouseButton(MouseButton::Left, isDown);
        RunFrames();
    };
    // Transitions and sounds must work while the game is paused, so the whole test runs with the
    // time scale at zero.
    Time::SetScale(0.0f);
    EXPECT_TRUE(looks({1, 0, 0}, {}));
    InputFeed::MoveMouse(PositionOf("Go"));
    RunFrames();
    EXPECT_TRUE(HeardSound());
    EXPECT_TRUE(looks({0, 1, 0}, {}));
    setMouse(true);
    EXPECT_TRUE(HeardSound());
    EXPECT_TRUE(looks({0, 0, 1}, {0, -4}));
    setMouse(false);
    EXPECT_FALSE(HeardSound());
    EXPECT_EQ(TakeEvents(), "click");

    // Disabled between press and release, the button must not click. That the log stays empty also
    // shows that the press alone raises no click.
    setMouse(true);
    button.SetButtonEnabled(false);
    setMouse(false);
    // Moves the pointer off the button, so that enabling it again leads to the normal look and not
    // to the mouseOver one.
    InputFeed::MoveMouse({1, 1});
    EXPECT_TRUE(looks({1, 1, 0}, {2, 0}));
    EXPECT_EQ(TakeEvents(), "");
    button.SetButtonEnabled(true);
    EXPECT_TRUE(looks({1, 0, 0}, {}));
}

TEST_F(Widgets, TabsKeepOneOnAndAToggleFlips) {
    Open(R"({"extends": "ui/panel", "children": [
        {"extends": "widgets/heading", "with": {"textId": "ui_quality_ultra"}},
        {"name": "Tabs", "Row": {"gap": 12}, "ToggledTabs": {"toggleds": ["Low", "High"]}, "children": [
            {"name": "Low", "extends": "widgets/tab", "with": {"textId": "ui_quality_low", "hotkey": "TabPrevious"}},
            {"name": "High", "extends": "widgets/tab", "with": {"textId": "ui_quality_high", "hotkey": "TabNext"}}]},
        {"extends": "widgets/toggle", "with": {"textId": "ui_quality_medium"}},
        {"extends": "widgets/progress_bar", "with": {"percent": 0.6}},
        {"name": "Round", "Row": {"gap": 70, "justify": "Center"}, "children": [
            {"extends": "widgets/back_button"}, {"extends": "widgets/spinner"},
            {"extends": "widgets/round_button", "with": {"icon": "icon:campaign", "hotkey": "Horn"}},
            {"extends": "widgets/round_button", "with": {"icon": "icon:bedtime", "hotkey": "NightSwitch"}}]},
        {"extends": "widgets/primary_button", "with": {"textId": "ui_ok", "hotkey": "North"}}]})");
    auto& tabs = On<ToggledTabs>("Tabs");
    tabs.OnChanged().Add(Note("changed"));
    // One digit for each tab, Low first: "01" means that only High is marked.
    const auto marks = [] {
        return fmt::format("{:d}{:d}", Named("Low/Mark").IsActiveSelf(), Named("High/Mark").IsActiveSelf());
    };
    EXPECT_EQ(marks(), "00");
    Tap("High");
    Tap("High");
    // High is the last tab, so NextTab stays there instead of wrapping round. Together with the
    // repeated tap this gives a single "changed".
    tabs.NextTab();
    EXPECT_EQ(marks() + TakeEvents(), "01changed");
    PressKey("q");
    // Low is already on after the key, so PrevTab has nowhere to go and adds no second "changed".
    tabs.PrevTab();
    EXPECT_EQ(marks() + TakeEvents(), "10changed");
    // An index beyond the end is limited to the last tab, here 7 to 1, and no event is raised.
    tabs.SetIndexWithoutNotify(7);
    EXPECT_EQ(marks() + TakeEvents(), "01");

    auto& toggle = On<ToggleButton>("Toggle");
    toggle.OnToggled().Add([this](IToggledButton& changed) { Note(changed.Toggled() ? "on" : "off")(); });
    Tap("Toggle");
    EXPECT_FALSE(On<Ui::Image>("Switch/On").IsEnabled());
    PressKey("return");
    // Without the automatic mode a tap no longer flips the toggle, so the last tap adds nothing to
    // "off on".
    toggle.SetAutomatic(false);
    Tap("Toggle");
    EXPECT_EQ(TakeEvents(), "off on");

    InputFeed::SetPads({"Test pad"});
    RunSeconds(5.1);
    Screenshot("widgets");
}

TEST_F(Widgets, AProgressBarKeepsToItsRangeEvenAnEmptyOne) {
    Open(R"({"extends": "widgets/progress_bar", "ProgressBar": {"minValue": 10, "maxValue": 20}})");
    auto& bar = On<ProgressBar>("ProgressBar");
    const auto& fill = On<Ui::Image>("Fill");
    // With the range 10 to 20, the value 15 gives (15 - 10) / (20 - 10) = 0.5, while 25 and 5 are
    // held to the ends.
    for (const auto& [value, percent] : {std::pair{25.0f, 1.0f}, {5.0f, 0.0f}, {15.0f, 0.5f}}) {
        bar.SetValue(value);
        EXPECT_EQ(fill.FillAmount(), percent);
    }
    // The minimum cannot pass the maximum, so 30 becomes 20 and the range is empty. The picture
    // keeps its old fill until a value is set.
    bar.SetMinValue(30.0f);
    EXPECT_EQ(bar.MinValue(), 20.0f);
    EXPECT_EQ(fill.FillAmount(), 0.5f);
    bar.SetValue(20.0f);
    // In the empty range the fraction would be 0 / 0; the bar reports 0 instead.
    EXPECT_EQ(bar.Percent(), 0.0f);
}

TEST_F(Widgets, TextsFollowTheLanguageAndOpenTheirLinks) {
    Content::AddFile("Localization/Localization.json", R"({"localization": [{"id": "more", "locales": [
        {"id": "en", "value": "More"}, {"id": "de", "value": "Mehr"}]}]})");
    Open(R"({"name": "Link", "Rect": {"size": [300, 60]}, "Text": {"align": "Center", "blocksRaycasts": true},
        "StyledUiTextLinkComponent": {}, "StyledUiTextWithTagsLocalizationComponent": {
            "textId": "more", "startTag": "<link=\"https://example.com\">", "finishTag": "</link>"}})");
    // The language changes after the scene has opened, so the text must renew itself and put both
    // tags round the new word.
    Vek::Services::ServicesManager::Instance()->Localization().SetLanguage(DeviceLanguage::German);
    EXPECT_EQ(On<Ui::Text>("Link").GetText(), "<link=\"https://example.com\">Mehr</link>");
    // The first tap falls beside the short centred word and opens nothing; the second hits the
    // word itself. Hence one address in the list, not two.
    TapAt({550, 360});
    TapAt({640, 360});
    EXPECT_THAT(openedUrls, testing::ElementsAre("https://example.com"));
}

TEST_F(Widgets, ABackgroundTriggerLeavesControlsAloneAndANewControlIsSelectedSilently) {
    Open(R"({"name": "Back", "Image": {}, "PointerClickTrigger": {}, "children": [
        {"name": "Knob", "Rect": {"size": 100}, "Image": {}, "Selectable": {}, "SelectTrigger": {},
         "DefaultSelectableSoundComponent": {}}]})");
    On<Common::PointerClickTrigger>("Back").onPointerClick.Add(Note("back"));
    On<Vek::Gui::Triggers::SelectTrigger>("Knob").OnEvent().Add([this] { Note("selected")(); });
    // Switching the object off and on makes it count as new. Its next selection raises the event
    // but no sound; the later one, after the tap on the background, is heard.
    Named("Knob").SetActive(false);
    Named("Knob").SetActive(true);
    On<Ui::Selectable>("Knob").Select();
    EXPECT_FALSE(HeardSound());
    TapAt({10, 10});
    EXPECT_EQ(TakeEvents(), "selected back");
    On<Ui::Selectable>("Knob").Select();
    EXPECT_TRUE(HeardSound());

    On<DefaultSelectableSoundComponent>("Knob").SetEnabled(false);  // So that the click passes up to the background.
    TapAt({640, 360});
    // The one "selected" comes from the Select call above. The tap on the knob adds no "back", as
    // its Selectable keeps the click from the background.
    EXPECT_EQ(TakeEvents(), "selected");
}

TEST_F(Widgets, SmallComponentsFollowTimeSizesAndFeatures) {
    // A sixty-fourth of a second is exact in binary, so 32 frames are exactly half a second and no
    // rounding creeps into the sums below.
    frameSeconds = 1.0 / 64.0;
    Open(R"({"name": "Fps", "Text": {}, "FpsComponent": {}},
        {"name": "Source", "Rect": {"size": [100, 50]}},
        {"name": "Follower", "Rect": {"size": 1}, "SizeConstraint": {"source": "../Source", "offset": [10, 20]}},
        {"name": "Sized", "Rect": {"size": [1, 70]}, "DPIResizer": {"minDiagonal": 0.1, "maxDiagonal": 0.2}},
        {"name": "Wheel", "RotateEffect": {"rotatable": ["."], "time": 2}},
        {"name": "Exit", "FeatureBehaviour": {"feature": "ManualExit", "reverse": true}},
        {"name": "Glow", "Image": {}, "MaterialFloatValueExposeComponent": {"parameterName": "_Glow", "parameterValue": 3}},
        {"name": "Press", "Rect": {"size": 100}, "Image": {}, "Selectable": {}, "ClickScale": {}})");
    EXPECT_EQ(On<Ui::Text>("Fps").GetText(), "");
    EXPECT_FALSE(Named("Exit").IsActiveSelf());
    // Only the width is replaced; the height stays at the 70 given in the scene.
    EXPECT_EQ(On<Ui::Rectangle>("Sized").Size(), Vec2(450, 70));
    EXPECT_EQ(On<Ui::Image>("Glow").GetMaterial()->GetFloat("_Glow"), 3.0f);
    // The component needs a material of its own: a value set on the shared one would show on other
    // graphics too.
    EXPECT_NE(On<Ui::Image>("Glow").GetMaterial(), Ui::Graphic::SharedMaterial());

    On<Ui::Rectangle>("Source").SetSize({200, 50});
    const float angle = Named("Wheel").LocalEuler().z;
    RunFrames(32);
    EXPECT_EQ(On<Ui::Text>("Fps").GetText(), "Fps: 64");
    // Still the old 100 + 10 by 50 + 20, although Source has grown: the constraint does not look
    // at its source in every frame. Two seconds later it has caught up.
    EXPECT_EQ(On<Ui::Rectangle>("Follower").Size(), Vec2(110, 70));
    RunFrames(128);
    EXPECT_EQ(On<Ui::Rectangle>("Follower").Size(), Vec2(210, 70));
    // 160 frames are 2.5 seconds. At one turn in 2 seconds that makes 1.25 turns, or 90 degrees
    // past the starting angle.
    EXPECT_NEAR(Named("Wheel").LocalEuler().z, angle + 90.0f, 0.1f);

    Hold("Press");
    RunSeconds(0.2);
    EXPECT_EQ(Named("Press").LocalScale(), Vec3(0.9f));
    Release("Press");
    RunSeconds(0.2);
    EXPECT_EQ(Named("Press").LocalScale(), Vec3(1.0f));
}

class Hotkeys : public Testing::GuiTest {
protected:
    /// One button, "Go", with that hotkey component.
    void OpenWith(const std::string& hotkey) {
        // The hotkey text is pasted in as further members of the same object, so it must be
        // written without outer braces.
        Open(R"({"name": "Go", "Image": {}, "Button": {}, "PointerDownTrigger": {}, "PointerUpTrigger": {},
                 "children": [{"extends": "widgets/hotkey_icon"}], )" +
             hotkey + "}");
        On<Common::PointerDownTrigger>("Go").onPointerDown.Add(Note("down"));
        On<Common::PointerUpTrigger>("Go").onPointerUp.Add(Note("up"));
        On<Button>("Go").OnClick().Add(Note("click"));
    }

    // The text on the icon's key cap, or an empty string while the icon is hidden.
    static std::string Cap() {
        return Named("Go/HotkeyIcon").IsActiveSelf() ? On<Ui::Image>("Go/HotkeyIcon").GetSprite()->text : "";
    }
};

TEST_F(Hotkeys, AHotkeyTapsUnlessItsControlIsLocked) {
    OpenWith(R"("Hotkey": {"hotkeyName": "Accelerate", "hotkeyIcon": "HotkeyIcon"})");
    PressKey("w");
    EXPECT_EQ(TakeEvents(), "down up click");

    auto& group = On<Ui::CanvasGroup>("Controls");
    HoldKey("w");
    // Locked in the middle of a press, the button gets its "up" but no click. The key pressed
    // during the lock stays without effect even when the lock is lifted, so the log holds just
    // "down up".
    group.SetInteractable(false);
    ReleaseKey("w");
    HoldKey("w");
    group.SetInteractable(true);
    EXPECT_NE(On<Button>("Go").CurrentState(), Ui::SelectionState::Pressed);
    ReleaseKey("w");
    EXPECT_EQ(TakeEvents(), "down up");

    On<Hotkey>("Go").SetHotkeyName("Brake");
    PressKey("w");
    // W has lost its meaning with the new name, so the one tap in the log is the trigger's. The
    // cap still shows the keyboard's key.
    PressKey("pad left trigger");
    EXPECT_EQ(TakeEvents(), "down up click");
    EXPECT_EQ(Cap(), "S");
}

TEST_F(Hotkeys, TheIconFollowsTheDevice) {
    OpenWith(R"("Hotkey": {"hotkeyName": "Accelerate", "hotkeyIcon": "HotkeyIcon"})");
    EXPECT_EQ(Cap(), "W");
    // With the keyboard no longer offered and no pad present there is no device to show a key for,
    // so the icon disappears.
    InputFeed::OfferKeyboardAsPad(false);
    RunSeconds(5.1);
    EXPECT_EQ(Cap(), "");
    InputFeed::SetPads({"Test pad"});
    RunSeconds(5.1);
    EXPECT_EQ(Cap(), "RT");
}

TEST_F(Hotkeys, AnExtraHotkeyNeedsItsModifierWhichAKeyBringsItself) {
    OpenWith(R"("ExtraHotkey": {"hotkeyName": "NightSwitch", "modifierName": "Modifier"})");
    // Without the shoulder button the stick yields a bare "up", with neither "down" nor click.
    PressKey("pad right stick up");
    EXPECT_EQ(TakeEvents(), "up");
    HoldKey("pad left shoulder");
    HoldKey("pad right stick up");
    // The modifier may be let go before the stick and the click still counts.
    ReleaseKey("pad left shoulder");
    ReleaseKey("pad right stick up");
    EXPECT_EQ(TakeEvents(), "down up click up");
    // The keyboard key needs no second key and gives the same sequence as shoulder and stick
    // together.
    PressKey("n");
    EXPECT_EQ(TakeEvents(), "down up click up");
}

TEST_F(Hotkeys, TheSimpleKindActsOnThePressAndTheOneWithEventsOnTheRelease) {
    OpenWith(R"("HotkeySimple": {"hotkeyName": "Horn"}, "HotkeyWithEvents": {"hotkeyName": "Horn"})");
    On<HotkeyWithEvents>("Go").OnPressed().Add(Note("pressed"));
    EXPECT_FALSE(On<Button>("Go").IsNavigable());
    HoldKey("h");
    // The click comes on the press and without "down" or "up": this kind does not go through the
    // pointer triggers.
    EXPECT_EQ(TakeEvents(), "click");
    ReleaseKey("h");
    EXPECT_EQ(TakeEvents(), "pressed");
}

TEST_F(Hotkeys, OnlyTheWorldButtonNearestTheCentreListens) {
    Open(
        R"({"name": "One", "Hotkey": {}, "CameraSelectable": {}}, {"name": "Two", "Hotkey": {}, "CameraSelectable": {}})");
    // Pixels to the right of the centre. The reach is 200.
    const std::tuple<float, float, const char*> cases[] = {
        {200, 300, "00"}, {50, -50, "10"}, {50, 40, "01"}, {-40, 40, "01"}, {199, 250, "10"}};
    // The rows build on each other. At equal distance the button already chosen keeps its place:
    // 50 and -50 follow a row with no choice and give One, while -40 and 40 follow Two and stay
    // with it. The reach is exclusive, so 200 is out and 199 is in.
    for (const auto& [first, second, expected] : cases) {
        Named("One").SetPosition({640 + first, 360, 0});
        Named("Two").SetPosition({640 + second, 360, 0});
        RunFrames();
        EXPECT_EQ(fmt::format("{:d}{:d}", On<Hotkey>("One").IsEnabled(), On<Hotkey>("Two").IsEnabled()), expected);
    }
    Named("One").SetActive(false);
    // An inactive button refuses to be chosen and says so with its result.
    EXPECT_FALSE(On<CameraSelectable>("One").Select());
}

TEST_F(Hotkeys, ASetIsChosenByPlatformAndDeviceName) {
    // The device is "Big Pad". An empty list sets no limit. A supported entry fits when the device
    // name contains it, with case observed: "Pad" does, "pad" and "Big Pad 2" do not. An
    // unsupported entry is compared the other way round: "Big Pad 2" contains the device name and
    // rules it out, "Pad" does not.
    const std::pair<const char*, bool> cases[] = {
        {R"({})", true},
        {R"({"supportedPlatforms": ["Android"]})", false},
        {R"({"supportedInputs": ["Wheel", "Pad"]})", true},
        {R"({"supportedInputs": ["pad", "Big Pad 2"]})", false},
        {R"({"unsupportedInputs": ["Big Pad 2"]})", false},
        {R"({"unsupportedInputs": ["Pad"]})", true},
    };
    for (const auto& [fields, fits] : cases) {
        // A fresh set for each row, so that lists read for one case cannot linger in the next.
        BindingSet set;
        ReadContent(Json::Parse(fields), set);
        EXPECT_EQ(set.IsSupported("Big Pad"), fits) << fields;
    }
}

TEST_F(Hotkeys, BothSetsBindAlikeAndAnUnknownInputIsRefused) {
    Open("");
    const auto listOf = [](std::string_view path) {
        std::vector<std::string> lines;
        for (const auto& entry : Assets::Load<BindingSet>(path)->Bindings()) {
            const Vek::Services::InputBinding& binding = entry.Binding();
            // The icon counts only as present or absent, since the pictures differ between
            // keyboard and pad. The order of the bindings is compared as well.
            lines.push_back(fmt::format("{} {} {} {}", binding.GameName(), binding.InternalName(),
                                        static_cast<int>(binding.Type()), entry.Icon() != nullptr));
        }
        return lines;
    };
    EXPECT_EQ(listOf("hotkeys/keyboard"), listOf("hotkeys/pad"));

    Content::AddFile("bad.json", R"({"bindings": [{"binding": {"gameName": "Horn", "internalName": "Trumpet"}}]})");
    // The message must quote the unknown name, so that the faulty entry can be found in the
    // content.
    EXPECT_THAT(Testing::MessageThrownBy([&] { listOf("bad"); }), testing::HasSubstr("\"Trumpet\""));
}

}  // namespace
