// What is handed to `Camera::Submit`.
#pragma once

#include <span>

#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/scene/layers.h"

namespace Engine {

enum class ShadowCasting { Off, On, ShadowsOnly };

/// One sub-mesh with one material. Draws of equal ones are merged into instanced draws.
struct RenderMesh {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    int subMesh = 0;
    Layer layer;
    ShadowCasting castShadows = ShadowCasting::On;
    bool receiveShadows = true;

    bool operator==(const RenderMesh&) const = default;
};

/// All of it is copied when it is submitted.
struct DrawOptions {
    static constexpr int maxBones = 32;

    /// In the world. If left out, the mesh's own bounds moved by each matrix.
    std::optional<Bounds> bounds;
    /// Values that go before the material's; such a draw is merged with no other. A vector array "_Color" in it
    /// stands for `colors`.
    const PropertyBlock* properties = nullptr;
    /// One for each matrix, or none for white: `aInstanceColor` in the shader. They do not hinder merging.
    std::span<const Vec4> colors;
    /// For each joint of the mesh, from the mesh's space at rest to its space in this pose:
    /// inverse(matrix) x the joint's world matrix x its bind pose.
    std::span<const Mat4> bones;
    /// Inside a blended queue, higher orders are drawn later whatever their distance.
    int sortingOrder = 0;
};

}  // namespace Engine
