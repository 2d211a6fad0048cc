// The sky, the fog and the light that comes from all around.
#pragma once

#include "engine/render/assets/material.h"
#include "engine/scene/object.h"

namespace Engine {

class Camera;

struct Environment {
    static void Describe(Type<Environment>& type);

    /// That of the `SceneEnvironment` that was enabled last; without one, a default that lasts for the run.
    static Environment& Current();

    Color ambientSky{0.46f, 0.51f, 0.60f};
    Color ambientEquator{0.40f, 0.41f, 0.42f};
    Color ambientGround{0.26f, 0.24f, 0.21f};

    /// Fog leaves exp(-(density x (distance - start))^2) of a colour. Towards the sun it takes on the sky's glow.
    Color fogColor{0.72f, 0.78f, 0.82f};
    float fogDensity = 0.0f;
    float fogStart = 0.0f;
    /// Where fog hides everything, however thin it is: set it to the edge of what is drawn. 0 is nowhere.
    float fogEnd = 0.0f;
    /// The same as a level-of-detail distance, which a camera's `LodScale` turns into metres: for an edge of what is
    /// drawn that lies nearer to a wide camera than to a narrow one. Above 0 it takes the place of `fogEnd`.
    float fogEndLod = 0.0f;
    /// Metres that the fog's end falls short of `fogEndLod`: pieces that are picked by their middle end that much
    /// nearer on their near side, and the gap of one that is left out must already be all fog.
    float fogEndInset = 0.0f;

    /// Metres from `camera` at which fog hides everything; infinite without fog.
    float FogEndFor(const Camera& camera) const;

    std::shared_ptr<Material> sky;
    /// A cube map for glossy surfaces. Without one they mirror the ambient colours and the fog.
    std::shared_ptr<Texture> reflection;
};

/// Gives a scene its environment.
class SceneEnvironment : public Component, public Environment {
public:
    static void Describe(Type<SceneEnvironment>& type) { type.Base<Environment>(); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
