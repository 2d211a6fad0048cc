// The baking of one recipe, as its kind sees it.
//
// A kind is a function `void Bake::BakeThing(Job&)` that its folder names in `korvane_recipe_kind` (see
// cmake/baking.cmake). It reads and writes only through its job, which is how the baker knows when to run it again
// and which files are stale. Jobs run on worker threads, so they leave `Content`, `Assets`, `PerRun` and `Random()`
// alone; they may fork with `Jobs::For`, but call the job from one thread at a time. A fault is a `DataError`.
#pragma once

#include <map>

#include "engine/core/files.h"
#include "engine/serial/codecs.h"

namespace Bake {

using namespace Engine;

class Inputs;

class Job {
public:
    /// `file` is the path of a recipe below the content folder.
    Job(const Inputs& inputs, std::string file, std::filesystem::path data);

    /// The recipe's path without its endings, and with "_<variant>" if it has variants: "models/rock_a".
    const std::string& Name() const { return name; }
    /// The recipe, with its parameters, constants, sums and included files worked out.
    const Json& Recipe() const { return recipe; }
    /// The same, read strictly into a described type.
    template <class T>
    T RecipeAs() const {
        T value;
        ReadContent(recipe, value);
        return value;
    }

    /// A content file, or one that an earlier stage has baked.
    Bytes Read(std::string_view path);
    bool Exists(std::string_view path);
    /// The paths of the files in and below `folder`, sorted. The job runs again when one comes or goes.
    std::vector<std::string> List(std::string_view folder);
    /// Another recipe or a part, by its whole file name, worked out like `Recipe` with `with` for its parameters.
    Json ReadRecipe(std::string_view path, const Json& with = {});
    /// Counts a file that was read in some other way among the inputs.
    void DependOn(std::string_view path) { Exists(path); }
    /// For a job of the game's pass, which lets the engine read from there.
    const std::filesystem::path& DataFolder() const { return data; }

    /// `path` is below the data folder. Nothing reaches the disk unless the whole job succeeds.
    void Write(std::string path, Bytes bytes);
    /// Writes "<path>.json".
    void WriteJson(std::string_view path, const Json& json);

    /// Calls `bake` for the recipe, or for each of its variants.
    void Run(const std::function<void(Job&)>& bake);
    const std::map<std::string, std::string>& InputDigests() const { return inputDigests; }
    const std::map<std::string, Bytes>& Outputs() const { return outputs; }

private:
    const Inputs& inputs;
    std::string file;
    std::filesystem::path data;
    std::string name;
    Json recipe;
    std::map<std::string, std::string> inputDigests;
    std::map<std::string, Bytes> outputs;
};

/// "model" for "a/b.model.json"; empty for a file that is no recipe.
std::string_view KindOf(std::string_view path);

}  // namespace Bake
