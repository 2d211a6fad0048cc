// Keeps its object facing the same way as the main camera.
#pragma once

#include "engine/render/scene/camera.h"

namespace Vek::Tools {

class Billboard : public Engine::Component {
public:
    void OnLateFrame() override {
        if (const Engine::Camera* camera = Engine::Camera::Main()) {
            Owner().SetRotation(Engine::LookRotation(camera->Owner().Forward()));
        }
    }
};

}  // namespace Vek::Tools
