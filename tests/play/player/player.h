// The fixture of whole-game tests (library `play_support`). It runs the real game with the real content, off screen, on
// a fixed clock and seed, in a temporary data folder, and does what a person can. What a person could not do, such as
// tapping a covered or disabled control, throws and so fails the test.
//
//     TEST_F(Driving, ...) {
//         Launch("game_proving");
//         Tap("IgnitionBtn");
//         WaitUntil("the engine runs", [] { return Find<Truck>().IsEngineRunning(); });
//         HoldKey("w", 3.0);
//         Screenshot("first-drive");
//     }
#pragma once

#include <map>
#include <span>

#include "app/game.h"
#include "engine/scene/scenes.h"
#include "engine/serial/image.h"
#include "support/engine_test.h"

namespace Korvane::Physics::Trucks {
class Truck;
class WinchSocket;
}  // namespace Korvane::Physics::Trucks

namespace Testing {

class Player : public EngineTest {
protected:
    // The application

    /// Starts the game as `--scene` would, and runs its first frame. Until then a test may add content and faults.
    void Launch(std::string_view scene = Korvane::firstScene);
    /// Closes the window, so that the game saves.
    void Quit();
    /// Ends the game without a word, as a power cut would.
    void Kill();
    /// Quits and launches again on the same data folder.
    void Relaunch(std::string_view scene = Korvane::firstScene);
    /// Leaves the running level for the main menu through the pause menu, answering its question.
    void LeaveThroughThePauseMenu();
    /// The same from the pause menu that is open.
    void LeaveFromThePauseMenu();
    /// Minimises the window and brings it back.
    void SwitchAwayAndBack();
    void ResizeScreen(Engine::Int2 size);

    // Controls are named by their objects. "PauseMenu/BackBtn" is a "BackBtn" anywhere below a "PauseMenu". Of several
    // with one name, the first that takes a tap is meant. Like a person, these wait a moment for a control to appear.

    void Tap(std::string_view control);
    /// Keeps a finger on it until `Release`. Several can be held at once.
    void Hold(std::string_view control);
    void Release(std::string_view control);
    void Hold(std::string_view control, double seconds);
    /// Slides the finger that holds it by `offset` pixels, and keeps it there.
    void Slide(std::string_view control, Engine::Vec2 offset, double seconds = 0.2);
    /// Opens the truck's functions ring and taps that entry, such as "ATTACH_TRAILER".
    void PickFunction(std::string_view function);
    /// Waits for the winch to offer `socket`, and taps its button where it stands on the screen.
    void TapWinchSocket(const Korvane::Physics::Trucks::WinchSocket& socket);
    /// Picks `truck` from the map's list of trucks and takes it over: the map asks whether to bring it or go to it,
    /// and the player goes to it.
    void TakeFromTheMap(const Korvane::Physics::Trucks::Truck& truck);
    /// Where a finger would land on it.
    Engine::Vec2 PositionOf(std::string_view control);
    /// Whether it would take a tap right now.
    static bool CanTap(std::string_view control);
    /// Whether an active text contains `words`.
    static bool SeesText(std::string_view words);
    /// Every control that would take a tap right now, by its path, with where a finger would land.
    static std::vector<std::pair<std::string, Engine::Vec2>> TappableControls();

    // Fingers anywhere, in pixels from the bottom left.

    void TapAt(Engine::Vec2 position);
    void Drag(Engine::Vec2 from, Engine::Vec2 to, double seconds = 0.3);
    void Pinch(Engine::Vec2 center, float fromGap, float toGap, double seconds = 0.3);

    // Keys and the pad, by the names in engine/input/controls.h.

    void PressKey(std::string_view key);
    void HoldKey(std::string_view key);
    void ReleaseKey(std::string_view key);
    void HoldKey(std::string_view key, double seconds);
    /// Leaves a stick or a trigger at `amount`, from 0 to 1.
    void Push(std::string_view analogControl, float amount);

    // Driving

    /// Drives `vehicle` from the nearest point of the road `road` of the open level ("<scene>/routes.json") to the
    /// road's end at about `metresASecond`, with `drivingControls` only, then brakes to a stop. Throws when it strays
    /// from the road or runs out of time, as a person who could not manage would give up. With `until`, it brakes as
    /// soon as that holds, wherever it is on the road, as a driver stops for what shows on the screen.
    void DriveAlong(const Engine::Object& vehicle, std::string_view road, float metresASecond = 5.0f,
                    double limitSeconds = 120.0, const std::function<bool()>& until = {});
    /// The same from where the vehicle stands through points of the ground (x, z), for ways that no road takes, such
    /// as into a garage and out again. It keeps within 3.5 m of the straight lines between them.
    void DriveThrough(const Engine::Object& vehicle, std::span<const Engine::Vec2> waypoints,
                      float metresASecond = 4.0f, double limitSeconds = 120.0);
    struct DrivingControls {
        std::string left = "pad left stick left";
        std::string right = "pad left stick right";
        std::string accelerate = "pad right trigger";
        std::string brake = "pad left trigger";
        /// Fingers instead: one on the HUD's steering stick, one on a pedal, as a player who has only the screen.
        bool isByTouch = false;
    };
    /// Leaves the driving controls so until the next call: `wheel` from -1 (left) to 1, the pedals from 0 to 1. By
    /// touch, a pedal is held down from half way, and all zeros lift every finger.
    void Drive(float wheel, float accelerate, float brake);

    // Watching

    /// `what` completes "waited in vain until ...".
    void WaitUntil(std::string_view what, const std::function<bool()>& condition, double limitSeconds = 10.0);
    void WaitForScene(std::string_view scene, double limitSeconds = 30.0);
    /// The main menu, with the progress loaded so that its play buttons answer.
    void WaitForMainMenu();
    /// From the screen of a finished level back to the main menu, past the rating prompt if it asks, and on to the
    /// list of levels.
    void LeaveTheCompleteScreenForTheLevels();
    /// Draws the screen and keeps the picture as build/shots/<name>.png.
    static Engine::Image Screenshot(std::string_view name);
    /// Takes one at 4:3, 16:9 and 20:9, as build/shots/<name>-<shape>.png, and puts the screen back as it was.
    void ScreenshotAtEveryShape(std::string_view name);
    /// One from a camera put at `eye` for it, looking at `target`, that sees `fieldOfView` degrees.
    static void ShotFrom(std::string_view name, const Engine::Vec3& eye, const Engine::Vec3& target,
                         float fieldOfView = 55.0f);

    /// The first component of that type in the open scenes; throws if there is none.
    template <class T>
    static T& Find(Engine::Search search = Engine::Search::ActiveOnly) {
        if (T* found = Engine::Scenes::FindComponent<T>(search)) {
            return *found;
        }
        throw Engine::Error("there is no {} in the game", Engine::ShortTypeName(typeid(T)));
    }

    // These count from the next `Launch`. `frameSeconds` sets the frame rate at any time.
    std::filesystem::path dataFolder = TemporaryFolder() / "data";
    std::filesystem::path cloudFolder = TemporaryFolder() / "cloud";
    Engine::Int2 screenSize{1280, 720};
    bool isTouchOnly = false;  ///< As `--touch`.
    std::string padName;       ///< Of a pad that is plugged in; empty for none.
    std::uint64_t seed = 1;
    /// The date at the launch. Quitting moves it on to that moment.
    std::chrono::system_clock::time_point calendar = std::chrono::sys_days(std::chrono::May / 1 / 2024);

    std::vector<std::string> openedUrls;
    DrivingControls drivingControls;

private:
    struct Finger {
        std::int64_t id = 0;
        Engine::Vec2 position;
    };

    void FollowPoints(const Engine::Object& vehicle, std::span<const Engine::Vec3> points, float leeway,
                      std::string_view way, float metresASecond, double limitSeconds,
                      const std::function<bool()>& until = {});
    Finger PutDown(Engine::Vec2 position);
    Finger& FingerOn(std::string_view control);
    /// Runs frames for that long, at least one, with a call of `move(progress)` before each. The last has progress 1.
    void Sweep(double seconds, const std::function<void(float)>& move);

    std::map<std::string, Finger, std::less<>> heldControls;
    Engine::Vec2 steeringGrip;  ///< Where the finger took the steering stick.
    std::int64_t fingerCount = 0;
};

/// For tests that every truck of the game must pass at each of the frame rates that it must run at.
inline auto EveryTruckAtEveryFrameRate() {
    return testing::Combine(testing::Values("uaz469", "zil130", "kraz255"), testing::Values(20, 30, 60));
}

/// Such as "uaz469_20fps".
inline std::string NameOfTruckAndFrameRate(const testing::TestParamInfo<std::tuple<const char*, int>>& info) {
    return fmt::format("{}_{}fps", std::get<0>(info.param), std::get<1>(info.param));
}

}  // namespace Testing
