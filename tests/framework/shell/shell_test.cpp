/*
 * The fixture builds an engine run with baked content, a platform on a temporary folder and the
 * registered component types. Construction and restart share Prepare, while Boot stays separate so
 * that a test can add content in between.
 */
#include "framework/shell/shell_test.h"

#include "engine/audio/register.h"
#include "engine/input/register.h"
#include "engine/physics/register.h"
#include "engine/platform/platform.h"
#include "engine/render/register.h"
#include "engine/ui/register.h"
#include "framework/register.h"
#include "framework/services/quick_start.h"

using namespace Engine;

namespace Testing {

void ShellTest::Prepare() {
    UseBakedContent();
    Platform::Open({.dataFolder = TemporaryFolder()});
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterInputTypes();
    RegisterUiTypes();
    Vek::RegisterFrameworkTypes();
    // The game's loading screen is made of front-end types, which these tests do not know.
    Content::AddFile("scenes/Loading.json", R"({"children": [{"name": "LoadingScreen", "extends": "ui/canvas",
        "LoadingProgressRelay": {}}]})");
}

// The services come up first, then the event that precedes the first scene is raised by hand,
// since these tests do not go through a normal start.
void ShellTest::Boot() {
    Vek::Services::BringServicesUp();
    Loop::BeforeFirstScene().Raise();
}

void ShellTest::SaveAndRestart() {
    // The store is written before the engine goes down, so the next run can read it back.
    Registry().Save().Save();
    RestartEngine();
    Prepare();
}

void ShellTest::Down(int finger, Vec2 position) {
    InputFeed::TouchDown(finger, position);
    RunFrames();
}

void ShellTest::Move(int finger, Vec2 position) {
    InputFeed::TouchMove(finger, position);
    RunFrames();
}

void ShellTest::Up(int finger) {
    InputFeed::TouchUp(finger);
    RunFrames();
}

}  // namespace Testing
