// Keeps its object facing the same way as the main camera, and turns it to each other camera for that camera's picture.
#pragma once

#include "engine/render/graphics.h"
#include "engine/render/scene/camera.h"

namespace Vek::Tools {

class Billboard : public Engine::Component {
public:
    void OnEnable() override { Engine::Graphics::OnFaceCamera().Add(this, &Billboard::FaceCamera); }
    void OnDisable() override { Engine::Graphics::OnFaceCamera().Remove(this, &Billboard::FaceCamera); }

    /// Between frames it faces the main camera, which is the one that pointers and the game's own looks go through.
    void OnLateFrame() override {
        if (Engine::Camera* camera = Engine::Camera::Main()) {
            FaceCamera(*camera);
        }
    }

private:
    /// A camera placed beside the main one would otherwise see the sign from behind, its writing mirrored.
    void FaceCamera(Engine::Camera& camera) { Owner().SetRotation(Engine::LookRotation(camera.Owner().Forward())); }
};

}  // namespace Vek::Tools
