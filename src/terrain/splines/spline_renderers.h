// Scene components that build a mesh once, on their first frame, from points placed in the level: a strip along a
// curve, a model repeated along a curve on the ground with a matching collider, and a wire between points.
#pragma once

#include "engine/physics/mesh_collider.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/prelude.h"

namespace Korvane::Tools {

class SplineRendererBase : public Engine::Component {
public:
    static void Describe(Engine::Type<SplineRendererBase>& type);

    /// In the object's own space.
    const std::vector<Engine::Vec3>& Positions() const { return positions; }
    bool UseTerrainHeight() const { return useTerrainHeight; }

    virtual void UpdateSpline() = 0;

    void OnFirstFrame() override { UpdateSpline(); }

protected:
    /// The object's renderer, which is given one if it has none.
    Engine::MeshRenderer& OwnRenderer();

    std::vector<Engine::Vec3> positions;
    bool useTerrainHeight = false;  ///< The ground's world height becomes the mesh's own height, so stand it at y = 0.
};

/// A flat strip whose width is blended between the positions' widths: a road's verge, a wheel track, a ditch.
class SplineRenderer final : public SplineRendererBase {
public:
    static void Describe(Engine::Type<SplineRenderer>& type);

    const std::vector<float>& Widths() const { return widths; }
    float Step() const { return step; }

    /// Logs "Cant create mesh" and leaves the mesh as it was for fewer than two distinct positions, a width count that
    /// differs from theirs, or a step that is not positive.
    void UpdateSpline() override;

private:
    std::vector<float> widths;  ///< Metres across at each position.
    float step = 1.0f;          ///< Metres between samples along the curve.
};

class SplineMeshCombineRendererBase : public SplineRendererBase {
public:
    static void Describe(Engine::Type<SplineMeshCombineRendererBase>& type);

    void UpdateSpline() override;
    virtual std::shared_ptr<Engine::Mesh> GenerateMesh() = 0;

protected:
    /// The first mesh renderer in the template; throws `Engine::DataError` if it has none, or none with a mesh.
    const Engine::MeshRenderer& TemplateRenderer() const;

    Engine::Ref<Engine::Object> meshTemplate;  ///< Its first mesh renderer has the mesh to repeat.
};

/// A model repeated end to end along the curve through the positions, bent to it and set on the ground. Its ends sink
/// into the ground. A mesh collider in the template gives the object a collider of the same shape.
class SplineMeshCombineRenderer final : public SplineMeshCombineRendererBase {
public:
    static constexpr float conformMeshTailThreshold = 4.0f;  ///< Metres.
    static constexpr float conformMeshOpacityOffset = 1.0f;  ///< Metres.

    static void Describe(Engine::Type<SplineMeshCombineRenderer>& type);

    void UpdateSpline() override;
    std::shared_ptr<Engine::Mesh> GenerateMesh() override;
    std::shared_ptr<Engine::CollisionMesh> GenerateColliderMesh(const Engine::MeshCollider& meshCollider);
};

/// A wire or cable: one copy of the model between each pair of consecutive positions, turned by a blend of their
/// rotations. It hides its object when it wakes, so it shows only once something activates it.
class WireRenderer final : public SplineMeshCombineRendererBase {
public:
    static void Describe(Engine::Type<WireRenderer>& type);

    void OnWake() override;
    std::shared_ptr<Engine::Mesh> GenerateMesh() override;

private:
    std::vector<Engine::Vec3> eulerRotations;  ///< Degrees, one for each position.
};

}  // namespace Korvane::Tools
