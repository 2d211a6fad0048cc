// What the framework's ports answer in these tests.
#pragma once

#include <vector>

#include "framework/ports.h"

namespace Testing {

/// `PerRun<FakeHotkeys>()`
struct FakeHotkeys : std::vector<Vek::Services::InputBinding> {};

/// `PerRun<FakeScene>()`: the menus and the terrain.
struct FakeScene {
    struct Box {
        std::string message;
        std::string caption;
        std::vector<Vek::Ports::MessageButton> buttons;
    };

    std::optional<Box> box;
    std::vector<std::string> shownMenus;
    Engine::Event<const std::string&> onMenuClosed;
    bool isPolicyAccepted = false;
    float waterHeight = Engine::lowestFloat;
};

}  // namespace Testing
