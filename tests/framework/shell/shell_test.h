// A fixture with the real services and content, and fake ports.
#pragma once

#include "engine/audio/audio_mixer.h"
#include "engine/input/feed.h"
#include "framework/fake_ports.h"
#include "framework/services/services_manager.h"
#include "support/engine_test.h"

namespace Testing {

class ShellTest : public EngineTest {
protected:
    ShellTest() { Prepare(); }

    /// Starts the services, after a test has added what content it wants.
    static void Boot();
    /// Saves the device store and begins a new run, which is not booted yet.
    void SaveAndRestart();

    static FakeScene& Ports() { return Engine::PerRun<FakeScene>(); }
    static Vek::Services::ServicesManager& Registry() { return *Vek::Services::ServicesManager::Instance(); }
    static float Volume(std::string_view parameter) {
        return Engine::Assets::Load<Engine::AudioMixer>("audio/mixer")->GetFloat(parameter).value();
    }

    // Each runs one frame.
    void Down(int finger, Engine::Vec2 position);
    void Move(int finger, Engine::Vec2 position);
    void Up(int finger);

private:
    void Prepare();
};

}  // namespace Testing
