// The triangles of one canvas, in as few batches as their order allows. Masks are cut out of the triangles, so they
// cost no draw. "shaders/ui/quad.glsl" says what the vertices hold.
#pragma once

#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/ui/graphics/internal/canvas_walk.h"

namespace Engine::Ui {

class CanvasMesh {
public:
    /// Batch i is sub-mesh i.
    struct Batch {
        std::shared_ptr<Material> material;  ///< Null for the shared one.
        std::shared_ptr<Texture> texture;    ///< Null if it has only shapes.
        PropertyBlock properties;
        bool staysUntextured = false;
    };

    void Build(const Canvas& canvas);

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    const std::vector<Batch>& Batches() const { return batches; }

private:
    void Add(Graphic& graphic, const Surroundings& around, MeshData& data);
    void ChooseBatch(const Quad& quad, const std::shared_ptr<Material>& material, MeshData& data);

    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    std::vector<Batch> batches;
};

}  // namespace Engine::Ui
