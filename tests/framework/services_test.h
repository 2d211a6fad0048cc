// A fixture with the framework's services on a device of its own, which can be quit and started again.
#pragma once

#include "engine/platform/platform.h"
#include "framework/register.h"
#include "framework/services/services_manager.h"
#include "support/engine_test.h"

namespace Testing {

class ServicesTest : public EngineTest {
protected:
    ServicesTest() { OpenDevice("phone"); }

    static Vek::Services::ServicesManager& Services() { return *Vek::Services::ServicesManager::Instance(); }

    /// Runs the start-up hooks and loads a first scene with these top-level objects. No frame has run yet.
    static void Boot(const std::string& objects = "") {
        Engine::Content::AddFile("scenes/First.json", R"({"children": [)" + objects + "]}");
        Engine::Loop::Start("First");
    }

    /// Closes the window, and prepares a run on that device. All devices share one cloud.
    void Restart(const std::string& device = "phone") {
        Engine::Application::AnnounceExit();
        Crash(device);
    }

    /// The same, but the old run gets no notice.
    void Crash(const std::string& device = "phone") {
        RestartEngine();
        OpenDevice(device);
    }

private:
    void OpenDevice(const std::string& device) {
        Engine::Platform::Open({.dataFolder = TemporaryFolder() / device, .cloudFolder = TemporaryFolder() / "cloud"});
        Vek::RegisterFrameworkTypes();
    }
};

/// Collects the log's lines of every level while it lives.
struct LogTap {
    LogTap() {
        outer = Engine::Log::SetSink([this](Engine::Log::Level level, std::string_view line) {
            lines.emplace_back(line);
            outer(level, line);
        });
    }
    ~LogTap() { Engine::Log::SetSink(outer); }

    std::vector<std::string> lines;
    Engine::Log::Sink outer;
};

}  // namespace Testing
