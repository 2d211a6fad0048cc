/*
 * Places a mesh's vertices by the objects that serve as its bones, both for drawing and for the
 * box around it. FindBones runs after the fields are read and settles which objects those are.
 * Joints then pairs them with the bind poses on first use and keeps the result, which WorldBounds
 * and Draw share through ToWorld.
 */
#include "engine/render/animation/skinned_mesh_renderer.h"

namespace Engine {
namespace {

void Grow(std::optional<Bounds>& bounds, const Bounds& more) {
    if (bounds) {
        bounds->Encapsulate(more);
    } else {
        bounds = more;
    }
}

}  // namespace

void SkinnedMeshRenderer::Describe(Type<SkinnedMeshRenderer>& type) {
    type.Base<Renderer>()
        .Field("mesh", &SkinnedMeshRenderer::mesh)
        .Field("bones", &SkinnedMeshRenderer::bones)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone)
        .AfterRead(&SkinnedMeshRenderer::FindBones);
}

void SkinnedMeshRenderer::FindBones() {
    if (!mesh) {
        return;
    }
    const MeshData& data = mesh->Data();
    if (bones.empty()) {
        for (const std::string& name : data.jointNames) {
            if (!bones.emplace_back(Owner().Find("#" + name))) {
                throw DataError("there is no object for the bone \"{}\"", name);
            }
        }
    }
    // Joints takes the bind pose at the bone's own index, and Draw has a fixed array of
    // `maxBones`, so both sizes must fit. A mesh without joints passes with 0 and 0.
    if (bones.size() != data.bindPoses.size() || bones.size() > DrawOptions::maxBones) {
        throw DataError("{} bones were given for a mesh of {} joints; the most is {}", bones.size(),
                        data.bindPoses.size(), DrawOptions::maxBones);
    }
}

Object& SkinnedMeshRenderer::RootBone() const {
    if (rootBone) {
        return *rootBone;
    }
    return !bones.empty() && bones.front() ? *bones.front() : Owner();
}

std::span<const SkinnedMeshRenderer::Joint> SkinnedMeshRenderer::Joints() const {
    if (joints.empty() && mesh && !bones.empty()) {
        const MeshData& data = mesh->Data();
        for (size_t index = 0; index < bones.size(); ++index) {
            joints.push_back({bones[index], data.bindPoses[index]});
        }
        for (size_t vertex = 0; vertex < std::min(data.joints.size(), data.weights.size()); ++vertex) {
            for (int slot = 0; slot < 4; ++slot) {
                // A slot without weight does not move the vertex; counting it would stretch the
                // box of whichever joint it happens to name.
                if (data.weights[vertex][slot] > 0.0f) {
                    Grow(joints.at(data.joints[vertex][slot]).reach, {data.positions[vertex], Vec3()});
                }
            }
        }
    }
    return joints;
}

Mat4 SkinnedMeshRenderer::ToWorld(const Joint& joint) const {
    // The bind pose leads into the bone's space, so it is left out when the bone is gone and the
    // owner's matrix applies directly.
    return joint.bone ? joint.bone->LocalToWorld() * joint.bindPose : Owner().LocalToWorld();
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    // A vertex is a weighted mean of where its bones put it, so it stays inside the box around all of those.
    std::optional<Bounds> bounds;
    for (const Joint& joint : Joints()) {
        // Joints that move no vertex have no box. If none has one, the mesh's own bounds are used
        // below.
        if (joint.reach) {
            Grow(bounds, joint.reach->Transformed(ToWorld(joint)));
        }
    }
    return bounds ? *bounds : LocalBounds().Transformed(Owner().LocalToWorld());
}

void SkinnedMeshRenderer::Draw(Camera& camera) {
    std::array<Mat4, DrawOptions::maxBones> poses;
    const Mat4 toLocal = Owner().WorldToLocal();
    // SubmitMesh is given the owner's matrix as well, so the poses must end in the owner's space;
    // otherwise that matrix would count twice.
    std::ranges::transform(Joints(), poses.begin(), [&](const Joint& joint) { return toLocal * ToWorld(joint); });
    // `joints` was filled by the call to Joints just before. With none, the span is empty.
    SubmitMesh(camera, mesh, Owner().LocalToWorld(), std::span(poses).first(joints.size()));
}

}  // namespace Engine
