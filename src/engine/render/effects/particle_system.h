// Smoke, spray, sparks and debris. Code emits them by count; content can also have them come by themselves.
//
//     "ParticleSystem": {"material": "materials/particles/smoke", "rate": 12,
//         "emitter": {"lifetime": [1, 2], "speed": 1.5, "spread": 20, "angle": [0, 360], "drag": 1,
//                     "sizeOverLife": [[0, 0.4], [1, 2]], "colorOverLife": [[0, "#ffffff"], [1, "#ffffff00"]]}}
//
// "shaders/particle.glsl" is made for the flat shapes; mesh particles take any shader.
#pragma once

#include "engine/render/effects/particle_emitter.h"
#include "engine/render/scene/renderer.h"

namespace Engine {

/// Particles move in game time, and vanish when it is disabled.
class ParticleSystem : public Renderer {
public:
    enum class Shape {
        Billboard,  ///< Faces the camera.
        Stretched,  ///< Its top points the way that it flies.
        Upright,    ///< Turns to the camera about the vertical only.
        Flat,       ///< Lies level, like foam.
        Mesh,       ///< Tumbles.
    };
    enum class Space { World, Local };

    static void Describe(Type<ParticleSystem>& type);

    ParticleSystem() {
        castShadows = ShadowCasting::Off;
        receiveShadows = false;
    }

    /// Does nothing while it is inactive or disabled.
    void Emit(const EmitParams& params, int count);
    /// Emits its burst, and then at its rate for its duration.
    void Play();
    /// Those in flight live on.
    void Stop() { isPlaying = false; }
    void Clear() { emitter.Clear(); }
    bool IsPlaying() const { return isPlaying; }
    float Rate() const { return rate; }
    void SetRate(float perSecond) { rate = perSecond; }

    const ParticleEmitter& Emitter() const { return emitter; }
    int ParticleCount() const { return static_cast<int>(emitter.Particles().size()); }

    Bounds WorldBounds() const override;
    void Draw(Camera& camera) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Check();
    void Update();
    void EmitAtRate(float deltaTime);
    Mat4 FlightToWorld() const;
    void DrawQuads(Camera& camera);
    void DrawMeshes(Camera& camera);

    ParticleEmitter emitter;
    Space space = Space::World;  ///< Local particles move with the object.
    Shape shape = Shape::Billboard;
    std::shared_ptr<Mesh> mesh;
    float stretch = 0.05f;  ///< A stretched particle grows by the distance that it flies in this many seconds.

    bool playOnEnable = true;
    int burst = 0;
    float rate = 0.0f;          ///< Particles a second.
    float duration = infinity;  ///< Seconds.

    bool isPlaying = false;
    float playTime = 0.0f;
    float owed = 0.0f;  ///< The part of a particle that the rate has gathered.

    // Refilled for each camera.
    std::shared_ptr<Mesh> quads;
    std::vector<Mat4> matrices;
    std::vector<Vec4> colors;
};

}  // namespace Engine
