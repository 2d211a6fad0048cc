#include "engine/ui/graphics/internal/drawing.h"

#include "engine/render/immediate.h"
#include "engine/ui/graphics/internal/canvas_mesh.h"

namespace Engine::Ui {
namespace {

/// The variants of the shared material, by whether they read a texture and whether they lie over the scene.
using Variants = std::map<std::pair<bool, bool>, std::shared_ptr<Material>>;

struct SharedMaterials {
    Variants variants;
};

const std::shared_ptr<Material>& MaterialFor(const CanvasMesh::Batch& batch, bool isOverlay) {
    if (batch.material) {
        return batch.material;
    }
    std::shared_ptr<Material>& variant = PerRun<SharedMaterials>().variants[{batch.texture != nullptr, isOverlay}];
    if (!variant) {
        variant = Graphic::SharedMaterial()->Copy();
        variant->SetKeyword("SHAPES_ONLY", !batch.texture);
        if (isOverlay) {
            variant->depthTest = DepthTest::Always;
            variant->queue = RenderQueue::Overlay;
        }
    }
    return variant;
}

}  // namespace

void DrawScreenCanvases() {
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->IsOnScreen()) {
            continue;
        }
        const CanvasMesh& built = canvas->UpToDateMesh();
        int subMesh = 0;
        for (const CanvasMesh::Batch& batch : built.Batches()) {
            Immediate::SetPass(MaterialFor(batch, false));
            Immediate::DrawMesh(*built.GetMesh(), subMesh++, canvas->Owner().LocalToWorld(), &batch.properties);
        }
    }
}

void SubmitWorldCanvases(Camera& camera) {
    for (Canvas* canvas : Canvas::All()) {
        const Layer layer = canvas->Outermost().Owner().GetLayer();
        if (canvas->IsOnScreen() || !camera.cullingMask.Contains(layer)) {
            continue;
        }
        const CanvasMesh& built = canvas->UpToDateMesh();
        const bool isOverlay = canvas->IsOverlay() || canvas->Outermost().IsOverlay();
        // Blended draws are sorted by their bounds. Giving a whole tree the same ones keeps its order.
        const Bounds own = built.GetMesh()->GetBounds().Transformed(canvas->Owner().LocalToWorld());
        const Vec3 center = canvas->Outermost().Owner().Position();
        const Bounds bounds{center, glm::abs(own.center - center) + own.extents};
        int subMesh = 0;
        for (const CanvasMesh::Batch& batch : built.Batches()) {
            camera.Submit({built.GetMesh(), MaterialFor(batch, isOverlay), subMesh++, layer, ShadowCasting::Off, false},
                          canvas->Owner().LocalToWorld(),
                          {.bounds = bounds, .properties = &batch.properties, .sortingOrder = canvas->SortingOrder()});
        }
    }
}

}  // namespace Engine::Ui
