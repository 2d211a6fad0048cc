// Keeps its object facing the same way as the main camera, and turns it to each other camera for that camera's picture.
// A sign close to the camera can also shrink, so that it neither fills the picture nor runs out of it.
#pragma once

#include "engine/render/graphics.h"
#include "engine/render/scene/camera.h"

namespace Vek::Tools {

class Billboard : public Engine::Component {
public:
    /// The least share of its own size that a near sign shrinks to.
    static constexpr float leastShare = 0.2f;

    static void Describe(Engine::Type<Billboard>& type) { type.Field("steadyWithin", &Billboard::steadyWithin); }

    void OnWake() override { ownScale = Owner().LocalScale(); }
    void OnEnable() override { Engine::Graphics::OnFaceCamera().Add(this, &Billboard::FaceCamera); }
    void OnDisable() override { Engine::Graphics::OnFaceCamera().Remove(this, &Billboard::FaceCamera); }

    /// Between frames it faces the main camera, which is the one that pointers and the game's own looks go through.
    void OnLateFrame() override {
        if (Engine::Camera* camera = Engine::Camera::Main()) {
            FaceCamera(*camera);
        }
    }

    /// Metres from the camera within which it shrinks with the distance, keeping the size on screen that it has at
    /// this distance; 0 keeps its own size.
    float steadyWithin = 0.0f;

private:
    /// A camera placed beside the main one would otherwise see the sign from behind, its writing mirrored.
    void FaceCamera(Engine::Camera& camera) {
        if (!camera.cullingMask.Contains(Owner().GetLayer())) {
            return;  // Such as the map's camera, which sees the world from so far off that it would shrink nothing.
        }
        const Engine::Object& eye = camera.Owner();
        Owner().SetRotation(Engine::LookRotation(eye.Forward()));
        if (steadyWithin > 0.0f) {
            const float distance = glm::distance(eye.Position(), Owner().Position());
            Owner().SetLocalScale(ownScale * std::clamp(distance / steadyWithin, leastShare, 1.0f));
        }
    }

    Engine::Vec3 ownScale{1.0f};
};

}  // namespace Vek::Tools
