// A run with the phone services open on a temporary folder.
#pragma once

#include "engine/platform/platform.h"
#include "support/engine_test.h"

class PlatformTest : public Testing::EngineTest {
protected:
    PlatformTest() { StartDevice("phone"); }

    /// Ends the run without notice and starts on the data folder of that name. All devices share one cloud.
    void StartDevice(const std::string& name) {
        RestartEngine();
        Engine::Platform::Open({TemporaryFolder() / name, TemporaryFolder() / "cloud"});
    }
};
