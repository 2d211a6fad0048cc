// What the framework's ports answer in these tests.
#pragma once

#include <vector>

#include "framework/ports.h"

namespace Testing {

/// `PerRun<FakeHotkeys>()`
struct FakeHotkeys : std::vector<Vek::Services::InputBinding> {};

}  // namespace Testing
