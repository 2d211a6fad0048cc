/*
 * Finds content by relative path, first among the files in memory and then in the folders, and
 * turns JSON files into trees with their constants filled in. The functions share one `Sources`,
 * obtained through `PerRun`. `ReadJson` parses a file and then walks the tree, and a constant it
 * meets is loaded through the same lookup as other content. Parsed constants stay cached, so files
 * or folders added later do not change them.
 */
#include "engine/scene/content.h"

#include <cctype>
#include <map>
#include <optional>
#include <set>

#include "engine/core/error.h"
#include "engine/core/per_run.h"

namespace Engine::Content {
namespace {

namespace fs = std::filesystem;

struct Sources {
    std::vector<fs::path> folders;  ///< In the order of search.
    std::map<std::string, std::string, std::less<>> files;
    // Keyed by path without ".json". The values are kept as parsed, with references to other
    // constants still unresolved.
    std::map<std::string, Json, std::less<>> constants;
    std::function<void(std::string_view)> observer;
};

void Announce(std::string_view path) {
    if (const auto& observer = PerRun<Sources>().observer) {
        observer(path);
    }
}

std::optional<fs::path> FindOnDisk(std::string_view path) {
    for (const fs::path& folder : PerRun<Sources>().folders) {
        std::error_code absent;
        // With the error code, a file that is absent here gives false instead of throwing, and the
        // search goes on.
        if (fs::path file = Files::Inside(folder, path); fs::is_regular_file(file, absent)) {
            return file;
        }
    }
    return std::nullopt;
}

Json Parse(std::string_view path) {
    const std::string file = std::string(path) + ".json";
    return Json::ParseContent(ReadText(file), file);
}

/// `name` is "file.key" or "file.key.subkey".
const Json* FindConstant(std::string_view name) {
    const std::string path = "constants/" + std::string(name.substr(0, name.find('.')));
    auto& constants = PerRun<Sources>().constants;
    // A missing file is not cached and is looked for again next time.
    if (!constants.contains(path)) {
        if (!Exists(path + ".json")) {
            return nullptr;
        }
        constants[path] = Parse(path);
    }
    const Json* value = &constants[path];
    // For "ui.color.text" this finds `color` and then `text`, and it ends with null at the first
    // missing member.
    for (size_t dot = name.find('.'); value && dot != std::string_view::npos; dot = name.find('.')) {
        name.remove_prefix(dot + 1);
        value = value->Find(name.substr(0, name.find('.')));
    }
    return value;
}

bool NamesConstant(std::string_view text) {
    // "$ui.gap" qualifies; "$gap" has no dot and "$5.00" no letter, so both stay as they are.
    return text.size() > 1 && text[0] == '$' && std::isalpha(static_cast<unsigned char>(text[1])) &&
           text.find('.') != std::string_view::npos;
}

void InsertConstants(Json& json, int depth) {
    if (json.IsArray()) {
        for (Json& item : json.AsArray()) {
            InsertConstants(item, depth);
        }
    } else if (json.IsObject()) {
        for (Json::Member& member : json.AsObject()) {
            InsertConstants(member.second, depth);
        }
    } else if (json.IsString() && NamesConstant(json.AsString())) {
        constexpr int maxDepth = 8;
        const Json* value = FindConstant(std::string_view(json.AsString()).substr(1));
        // `depth` counts replacements, not nesting: eight in a chain are allowed, and the ninth is
        // taken for a cycle.
        if (!value || depth == maxDepth) {
            throw DataError("{}: the constant \"{}\" {}", json.File(), json.AsString(),
                            value ? "refers to itself" : "does not exist");
        }
        // This copies, so resolving the inserted value further leaves the cached one untouched.
        json = *value;
        InsertConstants(json, depth + 1);
    }
}

}  // namespace

void AddFolder(fs::path folder) {
    auto& folders = PerRun<Sources>().folders;
    folders.insert(folders.begin(), std::move(folder));
}

void AddFile(std::string path, std::string bytes) {
    PerRun<Sources>().files[std::move(path)] = std::move(bytes);
}

void Observe(std::function<void(std::string_view)> observer) {
    PerRun<Sources>().observer = std::move(observer);
}

bool Exists(std::string_view path) {
    Announce(path);
    try {
        return PerRun<Sources>().files.contains(path) || FindOnDisk(path);
    } catch (const DataError&) {  // The path leads out of the content.
        return false;
    }
}

Bytes Read(std::string_view path) {
    Announce(path);
    const auto& files = PerRun<Sources>().files;
    if (const auto found = files.find(path); found != files.end()) {
        return {found->second.begin(), found->second.end()};
    }
    const std::optional<fs::path> file = FindOnDisk(path);
    if (!file) {
        throw DataError("there is no content file \"{}\"", path);
    }
    return Files::Read(*file);
}

std::string ReadText(std::string_view path) {
    return std::string(AsText(Read(path)));
}

Json ReadJson(std::string_view path) {
    Json json = Parse(path);
    InsertConstants(json, 0);
    return json;
}

std::vector<std::string> List(std::string_view folder) {
    // The slash keeps "menu" from matching "menu2/a.json"; an empty folder matches everything.
    const std::string prefix = folder.empty() ? "" : std::string(folder) + "/";
    // The set sorts, and it merges a path found in several places into one.
    std::set<std::string> paths;
    for (const auto& [path, bytes] : PerRun<Sources>().files) {
        if (path.starts_with(prefix)) {
            paths.insert(path);
        }
    }
    for (const fs::path& root : PerRun<Sources>().folders) {
        std::error_code absent;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / prefix, absent)) {
            if (entry.is_regular_file()) {
                // Relative to the root and not to `folder`, so that the result can be passed to
                // `Read`.
                paths.insert(entry.path().lexically_relative(root).generic_string());
            }
        }
    }
    return {paths.begin(), paths.end()};
}

}  // namespace Engine::Content
