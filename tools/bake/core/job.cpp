/*
 * Runs a kind's function for one recipe, once per variant, while noting the digest of each input
 * and holding the outputs in memory.
 */
#include "bake/core/job.h"

#include "bake/core/expansion.h"
#include "bake/core/inputs.h"

namespace Bake {

std::string_view KindOf(std::string_view path) {
    constexpr std::string_view ending = ".json";
    if (!path.ends_with(ending)) {
        return {};
    }
    path.remove_suffix(ending.size());
    // Looking for the slash too keeps a dot in a folder name from counting: "a.b/c.json" has no
    // kind.
    const size_t dot = path.find_last_of("./");
    return dot != std::string_view::npos && path[dot] == '.' ? path.substr(dot + 1) : std::string_view();
}

Job::Job(const Inputs& inputs, std::string file, std::filesystem::path data)
    : inputs(inputs), file(std::move(file)), data(std::move(data)) {}

Bytes Job::Read(std::string_view path) {
    std::optional<Bytes> bytes = inputs.Read(path);
    if (!bytes) {
        throw DataError("there is no content file \"{}\"", path);
    }
    inputDigests[std::string(path)] = Digest(*bytes);
    return std::move(*bytes);
}

bool Job::Exists(std::string_view path) {
    // The assignment records the answer as an input. A missing file is kept with an empty digest,
    // so the job becomes stale when it appears.
    return !(inputDigests[std::string(path)] = inputs.DigestOf(path)).empty();
}

std::vector<std::string> Job::List(std::string_view folder) {
    const std::string prefix = fmt::format("{}/", folder);
    // The slash at the end makes this depend on the folder's list of files, not on a single file.
    DependOn(prefix);
    return inputs.List(prefix);
}

Json Job::ReadRecipe(std::string_view path, const Json& with) {
    return ExpandRecipe(*this, path, with);
}

void Job::Write(std::string path, Bytes bytes) {
    Files::Inside("the data folder", path);
    // The variants of a recipe share `outputs`, so they too must write to different paths.
    if (!outputs.emplace(path, std::move(bytes)).second) {
        throw DataError("\"{}\" is written twice", path);
    }
}

void Job::WriteJson(std::string_view path, const Json& json) {
    const std::string text = json.Dump();
    Write(fmt::format("{}.json", path), {text.begin(), text.end()});
}

void Job::Run(const std::function<void(Job&)>& bake) {
    // "models/rock.model.json" gives "models/rock", and its variant "a" is then named
    // "models/rock_a".
    const std::string stem = file.substr(0, file.rfind(fmt::format(".{}.json", KindOf(file))));
    const Json source = Json::ParseContent(AsText(Read(file)), file);
    const Json* variants = source.Find("variants");
    // Without "variants" the loop runs once, with no suffix and a null `with`. An empty "variants"
    // object bakes nothing. `source` must outlive the loop's use of the pointer into it.
    for (const auto& [variant, with] : variants ? variants->AsObject() : Json::Members{{"", Json()}}) {
        name = variant.empty() ? stem : fmt::format("{}_{}", stem, variant);
        recipe = ReadRecipe(file, with);
        bake(*this);
    }
}

}  // namespace Bake
