// A fonts recipe copies files from the system's font packages into its own folder. For an icon font it also turns the
// package's style sheet into a table of code points by name.

#include <charconv>
#include <sstream>

#include "bake/core/job.h"

namespace Bake {
namespace {

struct FontsRecipe {
    static void Describe(Type<FontsRecipe>& type) {
        type.Field("files", &FontsRecipe::files).Field("iconNames", &FontsRecipe::iconNames);
    }

    std::vector<std::string> files;
    std::string iconNames;
};

/// The lines that matter read `"name": e951,`.
Json ReadIconNames(const std::string& styleSheet) {
    Json::Members names;
    std::istringstream lines(styleSheet);
    for (std::string line; std::getline(lines, line);) {
        const size_t open = line.find('"');
        const size_t close = line.find("\": ");
        int codePoint = 0;
        if (open < close && close != std::string::npos &&
            std::from_chars(&line[close + 3], line.data() + line.size(), codePoint, 16).ec == std::errc()) {
            names.emplace_back(line.substr(open + 1, close - open - 1), codePoint);
        }
    }
    return names;
}

}  // namespace

void BakeFonts(Job& job) {
    const auto recipe = job.RecipeAs<FontsRecipe>();
    const std::filesystem::path folder = std::filesystem::path(job.Name()).parent_path();
    for (const std::filesystem::path file : recipe.files) {
        job.Write(folder / file.filename(), Files::Read(file));
    }
    if (!recipe.iconNames.empty()) {
        job.WriteJson((folder / "icons").string(), ReadIconNames(Files::ReadText(recipe.iconNames)));
    }
}

}  // namespace Bake
