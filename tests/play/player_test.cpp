/*
 * Tests the simulated player against small scenes written as JSON into Content, so that the layout
 * and the expected positions stand side by side. Each test registers the components its scene
 * needs, launches the scene, acts through taps, holds, slides or drives, and then reads what the
 * components and listeners recorded. The store behind CloudSave carries progress from one launch
 * to the next, which the test of quitting and killing relies on.
 */
#include "play/player/player.h"

#include "engine/input/input.h"
#include "engine/ui/controls/plain_button.h"
#include "engine/ui/events/pointer_events.h"
#include "framework/services/services_manager.h"

using namespace Engine;
using testing::ElementsAre;
using Vek::Services::ServicesManager;

namespace {

/// Counts the launches in the progress store, as a level would: read on waking, saved on pausing.
struct VisitCounter : Component {
    // An empty store gives 1. The new count stays in memory until a pause writes it, so a run that
    // ends without one leaves the store as it was.
    void OnWake() override { visits = ServicesManager::Instance()->CloudSave().GetInt("visits", 0) + 1; }
    void OnApplicationPause(bool) override {
        ServicesManager::Instance()->CloudSave().SetInt("visits", visits);
        ServicesManager::Instance()->CloudSave().Save();
    }

    int visits = 0;
};

/// A little car that only the steering and the pedals move: it speeds up, brakes and turns harder the faster it goes.
struct Cart : Component {
    // Lets a scene file set the field, as the Lane scene does to make a cart that steers the wrong
    // way.
    static void Describe(Type<Cart>& type) { type.Field("degreesPerMetre", &Cart::degreesPerMetre); }

    void OnFrame() override {
        const float delta = Time::Delta();
        // Drag balances a full accelerator at 4 / 0.2 = 20 metres a second. The floor of zero
        // means that braking never turns into reversing.
        speed = std::max(
            speed + (4.0f * Input::GetAxis("Accelerate") - 8.0f * Input::GetAxis("Brake") - 0.2f * speed) * delta,
            0.0f);
        // Scaled by the distance covered, so full lock turns 8 degrees in each metre at any speed,
        // and a standing cart does not turn.
        Owner().SetRotation(Owner().Rotation() *
                            FromEuler({0.0f, degreesPerMetre * Input::GetAxis("Steering") * speed * delta, 0.0f}));
        Owner().SetPosition(Owner().Position() + Owner().Forward() * speed * delta);
    }

    float degreesPerMetre = 8.0f;
    float speed = 0.0f;
};

/// Notes the gap between the first two fingers, in every frame in which there are two.
struct Spread : Component {
    void OnFrame() override {
        if (Input::Touches().size() == 2) {
            gaps.push_back(Input::Touches()[1].position - Input::Touches()[0].position);
            centers.push_back((Input::Touches()[1].position + Input::Touches()[0].position) / 2.0f);
        }
    }

    std::vector<Vec2> gaps;
    std::vector<Vec2> centers;
};

}  // namespace

class PlayerTest : public Testing::Player {
protected:
    void LaunchYard() {
        RegisterTypes<VisitCounter>();
        // Two controls are named Back. The outer one lies under the middle of Menu, a later
        // sibling; the inner one sits 100 lower, clear of it. Off is above Menu's top edge (250
        // against 150), so being disabled is all that stops a tap there.
        Content::AddFile("scenes/Yard.json", R"({"children": [
            {"name": "Counter", "VisitCounter": {}},
            {"name": "Events", "EventSystem": {}, "StandardInputModule": {}},
            {"name": "Canvas", "Canvas": {}, "children": [
                {"name": "Left", "Rect": {"size": [200, 100], "at": [-600, 0]}, "Image": {}, "PointerEvents": {}},
                {"name": "Right", "Rect": {"size": [200, 100], "at": [600, 0]}, "Image": {}, "PointerEvents": {}},
                {"name": "Hidden", "active": false, "Rect": {"size": [200, 100]}, "Image": {}, "PlainButton": {}},
                {"name": "Away", "Rect": {"size": [200, 100], "at": [0, 900]}, "Image": {}, "PlainButton": {}},
                {"name": "Off", "Rect": {"size": [200, 100], "at": [0, 300]}, "Image": {},
                 "PlainButton": {"interactable": false}},
                {"name": "Back", "Rect": {"size": [200, 100]}, "Image": {}, "PlainButton": {}},
                {"name": "Menu", "Rect": {"size": [600, 300]}, "Image": {"color": "#303438"}, "children": [
                    {"name": "Title", "Text": {"text": "Paused"}},
                    {"name": "Row", "children": [
                        {"name": "Back", "Rect": {"size": [200, 80], "at": [0, -100]}, "Image": {"color": "#ffb000"},
                         "PlainButton": {}}]}]}]}]})");
        Launch("Yard");
    }

    std::vector<std::string> happened;
};

TEST_F(PlayerTest, ATapGoesToTheControlOfThatNameThatAPersonCouldReach) {
    LaunchYard();
    for (Ui::PlainButton* button : Scenes::FindComponents<Ui::PlainButton>()) {
        button->onClick.Add([this, button] { happened.push_back(button->Owner().Path()); });
    }
    // The outer Back matches too but is covered, so the search goes on to the one in the menu.
    // Both taps must therefore land on the same button.
    Tap("Back");
    Tap("Menu/Back");
    EXPECT_THAT(happened, ElementsAre("Canvas/Menu/Row/Back", "Canvas/Menu/Row/Back"));
    EXPECT_TRUE(SeesText("Paused"));

    // Takes the inner Back away, leaving only the covered one to answer to the name.
    Scenes::FindObject("Row")->SetActive(false);
    const std::pair<const char*, const char*> refusals[] = {{"Back", "is covered by Canvas/Menu"},
                                                            {"Off", "is disabled"},
                                                            {"Hidden", "is not shown"},
                                                            {"Away", "is off the screen"}};
    for (const auto& [control, reason] : refusals) {
        EXPECT_THAT(Testing::MessageThrownBy([&, name = control] { Tap(name); }), testing::HasSubstr(reason));
    }
}

TEST_F(PlayerTest, TwoFingersHoldTwoControlsAtOnce) {
    LaunchYard();
    for (Ui::PointerEvents* events : Scenes::FindComponents<Ui::PointerEvents>()) {
        events->onDown.Add([this, events] { happened.push_back(events->Owner().Name() + " down"); });
        events->onUp.Add([this, events] { happened.push_back(events->Owner().Name() + " up"); });
    }
    Hold("Left");
    Hold("Right", 0.5);
    Slide("Left", {30, 0});
    // Left went down at 240, and the slide added 30. It was the first finger down and is still
    // held, so it is touch 0.
    EXPECT_THAT(Input::Touches()[0].position, IsNear(Vec2(270, 360), 0.01f));
    Release("Left");
    EXPECT_THAT(happened, ElementsAre("Left down", "Right down", "Right up", "Left up"));
}

TEST_F(PlayerTest, APinchSpreadsTwoFingersAboutItsCentre) {
    RegisterTypes<Spread>();
    LaunchYard();
    const Spread& spread = Find<VisitCounter>().Owner().Add<Spread>();
    Pinch({400, 300}, 100, 300);
    ASSERT_GE(spread.gaps.size(), 3u);
    EXPECT_THAT(spread.gaps.front(), IsNear(Vec2(100, 0), 0.01f));
    EXPECT_THAT(spread.gaps.back(), IsNear(Vec2(300, 0), 0.01f));
    EXPECT_TRUE(std::ranges::is_sorted(spread.gaps, {}, [](Vec2 gap) { return gap.x; }));
    EXPECT_TRUE(std::ranges::all_of(spread.centers, [](Vec2 center) { return center == Vec2(400, 300); }));
    EXPECT_TRUE(std::ranges::all_of(Input::Touches(), &Touch::IsOver));
}

TEST_F(PlayerTest, AScreenshotShowsTheScreenAtItsCurrentSize) {
    LaunchYard();
    ResizeScreen({960, 720});
    // Asked for after the resize, since the layout and with it the button's place depend on the
    // screen's size.
    const Vec2 button = PositionOf("Menu/Back");
    const Image shot = Screenshot("player-fixture");
    EXPECT_EQ(shot.width, 960);
    // The button's #ffb000: b0 is 176.
    EXPECT_EQ(shot.At(button.x, button.y), Color32(255, 176, 0, 255));
}

TEST_F(PlayerTest, ASceneStartedDirectlyWakesWithTheProgressThatQuittingSaved) {
    LaunchYard();
    Quit();
    LaunchYard();
    EXPECT_EQ(Find<VisitCounter>().visits, 2);
    Kill();

    // Quitting stored 1, and the killed run had counted 2 without storing it. Reading 2 again
    // shows that the 1 came along to the new folder: an empty store would give 1, a saved kill 3.
    dataFolder = TemporaryFolder() / "second device";
    LaunchYard();
    EXPECT_EQ(Find<VisitCounter>().visits, 2);
}

TEST_F(PlayerTest, TheGameStartsAndClosesWithoutAnError) {
    Launch();
    RunSeconds(1.0);
    Relaunch();
}

TEST_F(PlayerTest, DrivesAlongARoadWithTheStickAndThePedalsAndGivesUpOffIt) {
    RegisterTypes<Cart>();
    // Twenty metres north, a bend to the east and twenty metres east.
    std::string points;
    // Steps 0 to 10 go north in twos up to z = 20. The later ones lie on a circle of 10 metres
    // about (10, 20) and end at step 20, where the angle is a quarter turn, at (10, 30).
    for (int step = 0; step <= 20; ++step) {
        const float angle = static_cast<float>(step) * pi / 40.0f;
        const Vec3 point =
            step <= 10 ? Vec3(0, 0, 2 * step) : Vec3(10 - 10 * std::cos(angle), 0, 20 + 10 * std::sin(angle));
        points += fmt::format("{}{{\"x\": {}, \"y\": 0, \"z\": {}}}", step ? ", " : "", point.x, point.z);
    }
    for (int step = 1; step <= 10; ++step) {
        points += fmt::format(", {{\"x\": {}, \"y\": 0, \"z\": 30}}", 10 + 2 * step);
    }
    // DriveAlong loads the routes under the active scene's name, so this folder and the scene must
    // both be called Lane. Doubled braces come out of the formatting as single ones.
    Content::AddFile("Lane/routes.json",
                     fmt::format(R"({{"roads": {{"lane": {{"width": 4, "points": [{}]}}}}}})", points));
    Content::AddFile("scenes/Lane.json", R"({"children": [{"name": "Cart", "position": [0.5, 0, -1], "Cart": {}},
        {"name": "Skid", "active": false, "Cart": {"degreesPerMetre": -8}}]})");
    Launch("Lane");

    const Object& cart = *Scenes::FindObject("Cart");
    // The last point becomes the nearest at about x = 29, and braking from 6 metres a second at 8
    // takes a little over 2 metres more, hence the tolerance of 3.
    DriveAlong(cart, "lane", 6.0f);
    EXPECT_THAT(cart.Position(), IsNear(Vec3(30, 0, 30), 3.0f));
    EXPECT_LT(Find<Cart>().speed, 0.2f);
    EXPECT_GT(cart.Forward().x, 0.9f);

    // Woken only now because both carts read the same axes: driving one moves the other, so the
    // first cart's results have to be checked before this.
    Object& skid = *Scenes::FindObject("Skid", Search::WithInactive);
    skid.SetActive(true);
    // With its steering reversed, each correction adds to the error until the skid is more than 4
    // / 2 + 1 = 3 metres from the lane.
    EXPECT_THAT(Testing::MessageThrownBy([&] { DriveAlong(skid, "lane"); }),
                testing::HasSubstr("left the road \"lane\""));
    EXPECT_THAT(Testing::MessageThrownBy([&] { DriveAlong(cart, "ridge"); }), testing::HasSubstr("no road \"ridge\""));
}
