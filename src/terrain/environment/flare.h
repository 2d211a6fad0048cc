// The glow of a lamp: a quad, the first child, that faces the way the camera looks, and shines brighter at night.
// The flare's own forward points back into its lamp, so a one-sided glow is brightest when that matches the camera's
// view, which is when the lamp shines straight at the viewer. Past a right angle its factor turns negative.
#pragma once

#include "engine/render/assets/material.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/prelude.h"

class Flare : public Engine::Component {
public:
    static void Describe(Engine::Type<Flare>& type);

    /// The glow's colour for a flare whose forward direction is `forward`, seen by a camera that looks along `view`.
    Engine::Color Brightness(const Engine::Vec3& forward, const Engine::Vec3& view, bool isNight) const;
    const std::shared_ptr<Engine::Material>& Material() const { return material; }

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;
    void ApplyBrightness();

    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    std::shared_ptr<Engine::Material> flareMaterial;
    Engine::Vec3 offsetPosition;  ///< Local metres, added once at start.
    bool isDoubleSided = false;
    Engine::Color color = Engine::Color::White();
    float aspectRatio = 1.0f;  ///< Width over height.
    float baseColorMult = 1.0f;
    float colorMultAtDay = 0.0f;
    float size = 1.0f;  ///< Height of the quad in metres.

    std::shared_ptr<Engine::Material> material;
};
