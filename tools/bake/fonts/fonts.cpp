// A fonts recipe is a list of "files" in the system's font packages. They are copied into the recipe's own folder.

#include "bake/core/job.h"

namespace Bake {
namespace {

struct FontsRecipe {
    static void Describe(Type<FontsRecipe>& type) { type.Field("files", &FontsRecipe::files); }

    std::vector<std::string> files;
};

}  // namespace

void BakeFonts(Job& job) {
    const auto recipe = job.RecipeAs<FontsRecipe>();
    const std::filesystem::path folder = std::filesystem::path(job.Name()).parent_path();
    for (const std::filesystem::path file : recipe.files) {
        job.Write(folder / file.filename(), Files::Read(file));
    }
}

}  // namespace Bake
