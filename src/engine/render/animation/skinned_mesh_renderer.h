// Draws a mesh that bends with its bones, which are ordinary objects.
#pragma once

#include "engine/render/scene/renderer.h"
#include "engine/scene/references.h"

namespace Engine {

/// Unless content lists them, each bone is the nearest object that has the name of one of the mesh's joints.
/// A mesh without joints is drawn as it is.
class SkinnedMeshRenderer : public Renderer {
public:
    static void Describe(Type<SkinnedMeshRenderer>& type);

    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh; }
    /// The first bone, unless content names another; its own object if there is none.
    Object& RootBone() const;
    /// In its object's space, with the bones at rest.
    Bounds LocalBounds() const { return mesh ? mesh->GetBounds() : Bounds(); }

    /// Follows the bones.
    Bounds WorldBounds() const override;
    void Draw(Camera& camera) override;

private:
    struct Joint {
        Ref<Object> bone;
        Mat4 bindPose;
        std::optional<Bounds> reach;  ///< Of the vertices that it moves, in the mesh's space.
    };

    void FindBones();
    std::span<const Joint> Joints() const;
    /// From the mesh's space to the world. What belonged to a destroyed bone stays with the renderer's object.
    Mat4 ToWorld(const Joint& joint) const;

    std::shared_ptr<Mesh> mesh;
    std::vector<Ref<Object>> bones;
    Ref<Object> rootBone;

    mutable std::vector<Joint> joints;
};

}  // namespace Engine
