// The sun and the lamps. Both shine along their object's z axis; only the sun casts shadows.
#pragma once

#include "engine/scene/object.h"

namespace Engine {

enum class LightType { Directional, Spot, Point };

class Light : public Component {
public:
    static void Describe(Type<Light>& type);

    /// The enabled directional light that was enabled last, or null.
    static Light* Sun();

    void OnEnable() override;
    void OnDisable() override;

    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;           ///< Metres at which a lamp has faded to nothing.
    float spotAngle = 60.0f;       ///< Degrees across the whole cone.
    float innerSpotAngle = 20.0f;  ///< Degrees across its fully lit core.
    float shadowStrength = 1.0f;   ///< 0 casts none.
};

}  // namespace Engine
