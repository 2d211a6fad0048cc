// Two interchangeable drawers of many copies of one mesh. Build one once; then for each frame `Reset`, `Add` and
// `Draw`.
#pragma once

#include "engine/render/scene/camera.h"

namespace Vek::Tools {

struct MeshRendererInfo {
    static void Describe(Engine::Type<MeshRendererInfo>& type);

    std::shared_ptr<Engine::Mesh> mesh;
    std::vector<std::shared_ptr<Engine::Material>> materials;  ///< One for each sub-mesh.
    Engine::ShadowCasting shadowCastingMode = Engine::ShadowCasting::Off;
    bool receiveShadows = false;
    Engine::Layer layer;
    int batchSize = 1;
    int batchCount = 0;
};

class IMeshRenderer {
public:
    virtual ~IMeshRenderer() = default;

    /// Returns the new element's index. Going beyond `batchCount` x `batchSize` elements throws.
    virtual int Add(const Engine::Mat4& matrix) = 0;
    virtual void Set(int index, const Engine::Mat4& matrix) = 0;
    virtual void Set(int index, const Engine::Color& color) = 0;
    /// Later elements take the places, and so the colours, of the earlier ones.
    virtual void Reset() = 0;
    virtual void Draw(Engine::Camera& camera) = 0;
};

/// Keeps the elements, and walks their batches.
class BatchedMeshes : public IMeshRenderer {
public:
    int Add(const Engine::Mat4& matrix) final;
    void Set(int index, const Engine::Mat4& matrix) final;
    void Set(int index, const Engine::Color& color) final;
    void Reset() final { count = 0; }
    void Draw(Engine::Camera& camera) final;

protected:
    struct Batch {
        std::vector<Engine::Mat4> matrices;
        std::vector<Engine::Vec4> colors;
        std::vector<Engine::PropertyBlock> propertyBlocks;
        bool colorsChanged = true;  ///< The blocks start empty.
    };

    BatchedMeshes(MeshRendererInfo setUp, int blocksPerBatch);

private:
    struct Place {
        Batch& batch;
        int element;
    };

    virtual void WriteColors(Batch& batch) = 0;
    virtual void DrawBatch(Engine::Camera& camera, const Engine::RenderMesh& what, const Batch& batch, size_t size) = 0;

    Place ConvertIndex(int index);

    MeshRendererInfo info;
    std::vector<Batch> batches;
    int count = 0;
};

/// One draw for each copy.
class BatchMeshRenderer final : public BatchedMeshes {
public:
    explicit BatchMeshRenderer(const MeshRendererInfo& info) : BatchedMeshes(info, info.batchSize) {}

private:
    void WriteColors(Batch& batch) override;
    void DrawBatch(Engine::Camera& camera, const Engine::RenderMesh& what, const Batch& batch, size_t size) override;
};

/// One instanced draw for each batch.
class InstancingMeshRenderer final : public BatchedMeshes {
public:
    explicit InstancingMeshRenderer(const MeshRendererInfo& info) : BatchedMeshes(info, 1) {}

private:
    void WriteColors(Batch& batch) override;
    void DrawBatch(Engine::Camera& camera, const Engine::RenderMesh& what, const Batch& batch, size_t size) override;
};

}  // namespace Vek::Tools
