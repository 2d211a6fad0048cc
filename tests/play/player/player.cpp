/*
 * Drives a whole game the way a person would: it starts the engine off screen, feeds in touches
 * and keys, and runs frames so that the game reacts to them. Launch sets up clock, random numbers,
 * platform, graphics and input before the game starts, and Kill tears the engine down so that
 * another Launch can follow. Gestures go through PutDown and Sweep, keys through Push, and waiting
 * through WaitUntil, which throws when time runs out. The screen size, the calendar and the finger
 * count live in the fixture and so carry over from one launch to the next.
 */
#include "play/player/player.h"

#include "app/register_types.h"
#include "engine/input/feed.h"
#include "engine/math/random.h"
#include "engine/platform/platform.h"
#include "engine/render/graphics.h"
#include "engine/render/scene/camera.h"
#include "interface/menus/menu_manager.h"

namespace Testing {

using namespace Engine;

void Player::Launch(std::string_view scene) {
    UseBakedContent();
    Time::FixCalendar(calendar);
    // Seeded anew at each launch, so a relaunch with the same seed starts from the same random
    // stream.
    Random() = RandomStream(seed);
    Platform::Open({dataFolder, cloudFolder, [this](const std::string& url) {
                        openedUrls.push_back(url);
                        return true;
                    }});
    Graphics::OpenOffscreen(screenSize);
    Graphics::SetDrawing(false);
    InputFeed::OfferKeyboardAsPad(!isTouchOnly);
    if (!padName.empty()) {
        InputFeed::SetPads({padName});
    }

    Korvane::RegisterAllTypes();
    Korvane::StartGame(std::string(scene));
    RunFrames();
}

// The exit is announced while the game is still there to act on it; Kill alone skips that step.
void Player::Quit() {
    Application::AnnounceExit();
    Kill();
}

void Player::Kill() {
    // Read before the engine restarts, as the next Launch fixes the calendar at this moment.
    calendar = Time::Calendar();
    heldControls.clear();
    RestartEngine();
}

void Player::Relaunch(std::string_view scene) {
    Quit();
    Launch(scene);
}

void Player::LeaveThroughThePauseMenu() {
    Tap("PauseBtn");
    LeaveFromThePauseMenu();
}

void Player::LeaveFromThePauseMenu() {
    Tap("GameMenu/MainMenuBtn");
    Tap("OkButton");
    WaitForScene("MainMenu");
}

void Player::WaitForMainMenu() {
    WaitForScene("MainMenu");
    // The scene being loaded is not enough: the button takes a tap only later.
    WaitUntil("the progress has loaded", [] { return CanTap("ProvingBtn"); });
}

void Player::LeaveTheCompleteScreenForTheLevels() {
    Tap("SinglePlayerCompleteMenu/Panel/Buttons/MainMenuBtn");
    WaitUntil("the complete screen goes",
              [] { return !Korvane::Gui::MenuManager::Instance()->IsMenuShowing("SinglePlayerCompleteMenu"); });
    // The prompt does not always come, so it is looked for once, after the complete screen has
    // gone.
    if (Korvane::Gui::MenuManager::Instance()->IsMenuShowing("RateMeMenu")) {
        Tap("NotNowBtn");
    }
    WaitForScene("MainMenu");
    WaitUntil("the progress has loaded", [] { return CanTap("FreeGameBtn"); });
    Tap("FreeGameBtn");
}

void Player::SwitchAwayAndBack() {
    // The fingers are forgotten here as well as lifted, so no control still counts as held after
    // the return.
    heldControls.clear();
    InputFeed::ReleaseAll();
    Application::SetFocused(false);
    Application::SetPaused(true);
    Platform::FinishRequests();
    Application::SetPaused(false);
    Application::SetFocused(true);
    RunFrames();
}

void Player::ResizeScreen(Int2 size) {
    // Kept for later launches too, which open the screen at this size.
    screenSize = size;
    Graphics::OpenOffscreen(size);
    Graphics::SetDrawing(false);
    RunFrames(2);
}

void Player::ShotFrom(std::string_view name, const Vec3& eye, const Vec3& target, float fieldOfView) {
    Object& camera = Object::Create("Eye");
    camera.SetPosition(eye);
    camera.LookAt(target);
    auto& lens = camera.Add<Camera>();
    lens.fieldOfView = fieldOfView;
    lens.order = 1;
    Screenshot(name);
    camera.Destroy();
}

void Player::ScreenshotAtEveryShape(std::string_view name) {
    // A copy, because each ResizeScreen below overwrites screenSize.
    const Int2 before = screenSize;
    const std::pair<const char*, Int2> shapes[] = {{"4x3", {960, 720}}, {"16x9", {1280, 720}}, {"20x9", {1600, 720}}};
    for (const auto& [shape, size] : shapes) {
        ResizeScreen(size);
        Screenshot(fmt::format("{}-{}", name, shape));
    }
    ResizeScreen(before);
}

void Player::TapAt(Vec2 position) {
    const Finger finger = PutDown(position);
    // The frame between touch and release lets the game see the finger down.
    RunFrames();
    InputFeed::TouchUp(finger.id);
    RunFrames();
}

void Player::Drag(Vec2 from, Vec2 to, double seconds) {
    const Finger finger = PutDown(from);
    RunFrames();
    Sweep(seconds, [&](float progress) { InputFeed::TouchMove(finger.id, Lerp(from, to, progress)); });
    InputFeed::TouchUp(finger.id);
    RunFrames();
}

void Player::Pinch(Vec2 center, float fromGap, float toGap, double seconds) {
    // Half the gap to either side of the centre: from 100 to 300 pixels, each finger starts 50
    // away, is 100 away half way and ends at 150.
    const auto halfGap = [&](float progress) { return Vec2(Lerp(fromGap, toGap, progress) / 2.0f, 0.0f); };
    const Finger left = PutDown(center - halfGap(0.0f));
    const Finger right = PutDown(center + halfGap(0.0f));
    RunFrames();
    Sweep(seconds, [&](float progress) {
        InputFeed::TouchMove(left.id, center - halfGap(progress));
        InputFeed::TouchMove(right.id, center + halfGap(progress));
    });
    InputFeed::TouchUp(left.id);
    InputFeed::TouchUp(right.id);
    RunFrames();
}

void Player::PressKey(std::string_view key) {
    // Even with no seconds to hold, Push runs a frame after the press, so the key is down for one.
    HoldKey(key, 0.0);
}

void Player::HoldKey(std::string_view key) {
    Push(key, 1.0f);
}

void Player::ReleaseKey(std::string_view key) {
    Push(key, 0.0f);
}

void Player::HoldKey(std::string_view key, double seconds) {
    HoldKey(key);
    RunSeconds(seconds);
    ReleaseKey(key);
}

void Player::Push(std::string_view analogControl, float amount) {
    InputFeed::SetAnalog(analogControl, amount);
    RunFrames();
}

void Player::WaitUntil(std::string_view what, const std::function<bool()>& condition, double limitSeconds) {
    if (!RunUntil(condition, limitSeconds)) {
        throw Error("waited {} s in vain until {}", limitSeconds, what);
    }
}

void Player::WaitForScene(std::string_view scene, double limitSeconds) {
    // The new scene can be active while "Loading" is still open, so both are checked.
    const auto isAlone = [&] { return Scenes::Active().Name() == scene && !Scenes::Find("Loading"); };
    WaitUntil(fmt::format("the scene \"{}\" is loaded", scene), isAlone, limitSeconds);
}

Image Player::Screenshot(std::string_view name) {
    Image picture = Graphics::Screenshot();
    Files::WriteSafely(BuildFolder() / "shots" / fmt::format("{}.png", name), EncodePng(picture));
    return picture;
}

Player::Finger Player::PutDown(Vec2 position) {
    // Counted up first, so ids start at 1 and no two fingers of a test share one, even across
    // launches.
    InputFeed::TouchDown(++fingerCount, position);
    return {fingerCount, position};
}

void Player::Sweep(double seconds, const std::function<void(float)>& move) {
    // At 60 frames a second, 0.3 s gives 18 steps, from 1/18 to exactly 1; a duration of zero
    // still gives one step, straight to the end.
    const int frames = std::max(static_cast<int>(std::lround(seconds / frameSeconds)), 1);
    for (int frame = 1; frame <= frames; ++frame) {
        move(static_cast<float>(frame) / static_cast<float>(frames));
        RunFrames();
    }
}

}  // namespace Testing
