#include "engine/ui/graphics/internal/drawing.h"

#include "engine/render/immediate.h"
#include "engine/ui/graphics/internal/canvas_mesh.h"

namespace Engine::Ui {
namespace {

/// Where a canvas is drawn: on the screen, among the scene, or in the world over all of the scene.
enum class Placing { Screen, World, OverWorld };

/// The variants of the shared material, by whether they read a texture and by placing.
using Variants = std::map<std::pair<bool, Placing>, std::shared_ptr<Material>>;

struct SharedMaterials {
    Variants variants;
};

const std::shared_ptr<Material>& MaterialFor(const CanvasMesh::Batch& batch, Placing placing) {
    if (batch.material) {
        return batch.material;
    }
    std::shared_ptr<Material>& variant = PerRun<SharedMaterials>().variants[{batch.texture != nullptr, placing}];
    if (!variant) {
        variant = Graphic::SharedMaterial()->Copy();
        variant->SetKeyword("SHAPES_ONLY", !batch.texture);
        // What is drawn over all of the scene is meant to be seen through the fog too.
        variant->SetKeyword("IN_WORLD", placing == Placing::World);
        if (placing != Placing::Screen) {
            variant->cull = Cull::Back;  // A sign seen from behind would read mirrored.
        }
        if (placing == Placing::OverWorld) {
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
            Immediate::SetPass(MaterialFor(batch, Placing::Screen));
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
            camera.Submit({built.GetMesh(), MaterialFor(batch, isOverlay ? Placing::OverWorld : Placing::World),
                           subMesh++, layer, ShadowCasting::Off, false},
                          canvas->Owner().LocalToWorld(),
                          {.bounds = bounds, .properties = &batch.properties, .sortingOrder = canvas->SortingOrder()});
        }
    }
}

}  // namespace Engine::Ui
