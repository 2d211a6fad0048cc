// Draws a mesh at its object: {"MeshRenderer": {"mesh": "models/rock.glb", "materials": ["materials/stone"]}}.
#pragma once

#include "engine/render/scene/renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
public:
    static void Describe(Type<MeshRenderer>& type) { type.Base<Renderer>().Field("mesh", &MeshRenderer::mesh); }

    Bounds WorldBounds() const override;
    void Draw(Camera& camera) override;

    std::shared_ptr<Mesh> mesh;
};

}  // namespace Engine
