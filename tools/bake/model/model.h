// From a model recipe to triangles, and from those to a file. Other recipe kinds can use both steps.
#pragma once

#include "bake/core/job.h"
#include "bake/model/recipe.h"

namespace Bake {

struct Model {
    struct Group {
        std::string material;
        std::vector<Corner> vertices;
        std::vector<std::uint32_t> indices;
    };

    std::vector<Group> groups;
    std::vector<Bone> skeleton;
};

/// Throws `DataError` for a recipe that has no faces or names an unknown bone.
Model BuildModel(const ModelRecipe& recipe);

/// A binary glTF file with one mesh. That format is right-handed, so x is negated and faces are wound the other way.
Bytes EncodeGlb(const Model& model);

/// Throws `DataError` if there is none of that name.
int BoneIndex(std::span<const Bone> skeleton, std::string_view name);

void BakeModel(Job& job);

}  // namespace Bake
