/*
 * Stores matrices and colours in batches of a fixed size, and submits the filled part once for
 * each material. The base class turns an index into a batch and a place in it, while the two
 * subclasses decide how colours reach the property blocks and how a batch is submitted. Setting a
 * colour only marks its batch; the next Draw that reaches the batch writes the blocks before
 * submitting.
 */
#include "framework/tools/drawing/mesh_renderers.h"

namespace Vek::Tools {

using namespace Engine;

namespace {

constexpr PropertyId parameterColorID = "_Color";

}  // namespace

void MeshRendererInfo::Describe(Type<MeshRendererInfo>& type) {
    type.Field("mesh", &MeshRendererInfo::mesh)
        .Field("materials", &MeshRendererInfo::materials)
        .Field("shadowCastingMode", &MeshRendererInfo::shadowCastingMode)
        .Field("receiveShadows", &MeshRendererInfo::receiveShadows)
        .Field("layer", &MeshRendererInfo::layer)
        .Field("batchSize", &MeshRendererInfo::batchSize)
        .Field("batchCount", &MeshRendererInfo::batchCount);
}

BatchedMeshes::BatchedMeshes(MeshRendererInfo setUp, int blocksPerBatch) : info(std::move(setUp)) {
    // The batch size is a divisor in ConvertIndex, so zero must not get past here. Zero batches
    // are allowed, and then the first Add throws.
    if (info.batchSize < 1 || info.batchCount < 0) {
        throw Error("a mesh drawer cannot have {} batches of {}", info.batchCount, info.batchSize);
    }
    batches.assign(info.batchCount, Batch{std::vector<Mat4>(info.batchSize), std::vector(info.batchSize, Vec4(1.0f)),
                                          std::vector<PropertyBlock>(blocksPerBatch)});
}

BatchedMeshes::Place BatchedMeshes::ConvertIndex(int index) {
    // The sign needs its own test because division truncates towards zero: with batches of 100, -1
    // / 100 is 0 and would pass. Index 250 becomes element 50 of batch 2.
    if (index < 0 || index / info.batchSize >= info.batchCount) {
        throw Error("a drawer of {} meshes has no place {}", info.batchCount * info.batchSize, index);
    }
    return {batches[index / info.batchSize], index % info.batchSize};
}

int BatchedMeshes::Add(const Mat4& matrix) {
    // Set throws on a full drawer before the count moves, so a failed Add leaves the count as it
    // was.
    Set(count, matrix);
    return count++;
}

void BatchedMeshes::Set(int index, const Mat4& matrix) {
    const auto [batch, element] = ConvertIndex(index);
    batch.matrices[element] = matrix;
}

void BatchedMeshes::Set(int index, const Color& color) {
    const auto [batch, element] = ConvertIndex(index);
    batch.colors[element] = color.Rgba();
    batch.colorsChanged = true;
}

void BatchedMeshes::Draw(Camera& camera) {
    for (int subMesh = 0; subMesh < std::ssize(info.materials); ++subMesh) {
        const RenderMesh what{info.mesh,  info.materials[subMesh], subMesh,
                              info.layer, info.shadowCastingMode,  info.receiveShadows};
        for (int first = 0; first < count; first += info.batchSize) {
            Batch& batch = ConvertIndex(first).batch;
            // Clearing the mark here lets the first sub-mesh write the blocks and the later ones
            // reuse them.
            if (std::exchange(batch.colorsChanged, false)) {
                WriteColors(batch);
            }
            // The last batch may be part full: 250 elements in batches of 100 go out as 100, 100
            // and 50.
            DrawBatch(camera, what, batch, std::min(info.batchSize, count - first));
        }
    }
}

void BatchMeshRenderer::WriteColors(Batch& batch) {
    // Covers places beyond the count too, because a later Add can fill them without marking the
    // colours as changed.
    for (size_t element = 0; element < batch.colors.size(); ++element) {
        batch.propertyBlocks[element].SetVectors(parameterColorID, std::span(&batch.colors[element], 1));
    }
}

void BatchMeshRenderer::DrawBatch(Camera& camera, const RenderMesh& what, const Batch& batch, size_t size) {
    for (size_t element = 0; element < size; ++element) {
        camera.Submit(what, batch.matrices[element], {.properties = &batch.propertyBlocks[element]});
    }
}

void InstancingMeshRenderer::WriteColors(Batch& batch) {
    // The single block holds the colours in the order of the matrices, so both must be indexed by
    // the same element.
    batch.propertyBlocks.front().SetVectors(parameterColorID, batch.colors);
}

void InstancingMeshRenderer::DrawBatch(Camera& camera, const RenderMesh& what, const Batch& batch, size_t size) {
    camera.Submit(what, std::span(batch.matrices).first(size), {.properties = &batch.propertyBlocks.front()});
}

}  // namespace Vek::Tools
