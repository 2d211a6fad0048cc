/*
 * Builds the triangles of a model from its recipe and writes them as the output of a job. The
 * assembled pieces get normals, empty ones are dropped, the rest are shaded if the recipe asks for
 * it, and each is then added to the group of its material. The order matters: shading reads the
 * normals, and corners can be merged only once their colours are final.
 */
#include "bake/model/model.h"

#include <map>

#include "bake/core/checks.h"
#include "bake/model/assembly.h"
#include "bake/model/occlusion.h"

namespace Bake {
namespace {

/// Shares a corner between the ends of the nearest link in a chain of bones.
void Bind(Corner& corner, std::span<const int> chain, std::span<const Bone> skeleton) {
    // Without a chain the corner hangs on bone 0, and with a single bone on that one twice. The
    // loop then has no link to measure.
    corner.bones = Int2(chain.empty() ? 0 : chain.front());
    float nearest = infinity;
    for (size_t link = 1; link < chain.size(); ++link) {
        const Vec3 from = skeleton[chain[link - 1]].position;
        const Vec3 to = skeleton[chain[link]].position;
        // How far along the link the corner lies. For a link from the origin to height 2 and a
        // corner at height 0.5 this is 1 / 4, so the second bone gets a quarter of the weight.
        const float along = InverseLerp(0.0f, LengthSquared(to - from), glm::dot(corner.position - from, to - from));
        if (const float distance = glm::distance(corner.position, Lerp(from, to, along)); distance < nearest) {
            nearest = distance;
            corner.bones = {chain[link - 1], chain[link]};
            corner.secondBoneWeight = along;
        }
    }
}

/// Corners that are alike in every way become one vertex.
void AddTriangles(const Piece& piece, std::span<const Bone> skeleton, Model::Group& group) {
    std::map<PlaceKey, std::vector<std::uint32_t>> known;
    const auto indexOf = [&](Corner corner) {
        Bind(corner, piece.bones, skeleton);
        // The key only narrows the search, and the full comparison decides. Corners in one place
        // with different normals stay apart, which keeps hard edges. As `known` lives for one
        // piece, pieces never share vertices.
        std::vector<std::uint32_t>& candidates = known[KeyOf(corner.position)];
        for (const std::uint32_t index : candidates) {
            if (group.vertices[index] == corner) {
                return index;
            }
        }
        group.vertices.push_back(corner);
        return candidates.emplace_back(group.vertices.size() - 1);
    };
    for (const Face& face : piece.faces) {
        for (const Int3& triangle : face.Triangles()) {
            for (const int corner : {triangle.x, triangle.y, triangle.z}) {
                group.indices.push_back(indexOf(face.corners[corner]));
            }
        }
    }
}

}  // namespace

// If two bones have the same name, the first is found.
int BoneIndex(std::span<const Bone> skeleton, std::string_view name) {
    const auto found = std::ranges::find(skeleton, name, &Bone::name);
    Require(found != skeleton.end(), fmt::format("there is no bone \"{}\"", name));
    return static_cast<int>(found - skeleton.begin());
}

Model BuildModel(const ModelRecipe& recipe) {
    Require(recipe.skeleton.size() <= 256, "a skeleton can have at most 256 bones");
    std::vector<Piece> pieces = Assemble(recipe);
    std::ranges::for_each(pieces, SetNormals);
    // Done before the materials are checked, so a material whose parts have no faces counts as
    // unused.
    std::erase_if(pieces, [](const Piece& piece) { return piece.faces.empty(); });
    Require(!pieces.empty(), "the model has no faces");
    if (recipe.occlusion) {
        Shade(pieces, *recipe.occlusion);
    }
    Model model{.skeleton = recipe.skeleton};
    // Listed materials get their groups first, in the order of the list, and others follow as they
    // turn up. With b listed and pieces in a, b and c, the groups are b, a, c.
    for (const std::string& material : recipe.materials) {
        Require(std::ranges::count(pieces, material, &Piece::material) > 0,
                fmt::format("no part has the material \"{}\"", material));
        model.groups.push_back({material});
    }
    for (const Piece& piece : pieces) {
        auto group = std::ranges::find(model.groups, piece.material, &Model::Group::material);
        if (group == model.groups.end()) {
            // Inserting may move the groups, so the iterator is taken anew from the result.
            group = model.groups.insert(group, {piece.material});
        }
        AddTriangles(piece, model.skeleton, *group);
    }
    return model;
}

void BakeModel(Job& job) {
    job.Write(job.Name() + ".glb", EncodeGlb(BuildModel(job.RecipeAs<ModelRecipe>())));
}

}  // namespace Bake
