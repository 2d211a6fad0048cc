/*
 * Loads each JSON file of the content by itself and collects what goes wrong. Load decides from
 * the path and members whether a file is a scene, a template, an asset or plain data, and
 * TryLoading records the fault and the files read meanwhile. CheckContent reports a faulty file
 * only if no file that loaded without fault has read it, so it can judge only after all have been
 * tried.
 */
#include "bake/check/content_check.h"

#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "engine/scene/templates.h"

namespace Bake {
namespace {

using namespace Engine;

constexpr std::string_view ending = ".json";

/// These folders hold plain tables, whose keys could be mistaken for those of a template or an asset.
bool IsTable(std::string_view path) {
    return path.starts_with("constants/") || path.starts_with("settings/") || path.starts_with("texts/");
}

bool IsOfObject(const Json::Member& member) {
    return member.first == "children" || FindComponentType(member.first);
}

/// What a file is shows in its members, or in those of the files that it extends.
void Load(const std::string& path) {
    // Scenes are validated under their name without the folder: "scenes/a" becomes "a".
    if (constexpr std::string_view scenes = "scenes/"; path.starts_with(scenes)) {
        Scenes::Validate(path.substr(scenes.size()));
        return;
    }
    Json json = Content::ReadJson(path);
    // The loop follows "extends" only to find out the kind; what gets loaded is always the first
    // file. If a holds just "extends": "b" and b has "children", a is loaded as a template.
    // Tables, and files whose chain shows no kind, are merely parsed.
    for (std::set<std::string> bases; json.IsObject() && !IsTable(path);) {
        if (std::ranges::any_of(json.AsObject(), IsOfObject)) {
            LoadTemplate(path);
            return;
        }
        if (const Json* name = json.Find("type"); name && name->IsString()) {
            const AssetType* type = FindAssetType(name->AsString());
            if (!type) {
                throw DataError("unknown asset type \"{}\"", name->AsString());
            }
            Detail::LoadAsset(path, *type);
            return;
        }
        const Json* base = json.Find("extends");
        if (!base) {
            return;
        }
        // A base met twice means a cycle, which would otherwise loop forever. With a extending b
        // and b extending a, the set takes b, then a, and refuses the second b.
        if (!bases.insert(base->AsString()).second) {
            throw DataError("\"{}\" extends itself", base->AsString());
        }
        json = Content::ReadJson(base->AsString());
    }
}

struct Trial {
    std::string fault;
    std::set<std::string, std::less<>> filesRead;
};

// The observer and the log sink are shared by the whole program and refer to the local trial, so
// both must be replaced before it returns. Catching the exception ensures that this happens. Of
// several faults the last one is kept.
Trial TryLoading(const std::string& file) {
    Trial trial;
    Content::Observe([&](std::string_view path) { trial.filesRead.emplace(path); });
    Log::Sink outerSink = Log::SetSink([&](Log::Level level, std::string_view message) {
        if (level == Log::Level::Error) {
            trial.fault = message;
        }
    });
    try {
        Load(file.substr(0, file.size() - ending.size()));
    } catch (const std::exception& error) {
        trial.fault = error.what();
    }
    Log::SetSink(std::move(outerSink));
    Content::Observe({});
    return trial;
}

}  // namespace

std::vector<std::string> CheckContent() {
    std::map<std::string, std::string> faults;
    std::set<std::string, std::less<>> sound;
    for (const std::string& file : Content::List("")) {
        if (file.ends_with(ending)) {
            Trial trial = TryLoading(file);
            if (trial.fault.empty()) {
                // Reads of a faulty file are dropped, since they prove nothing about the files it
                // read.
                sound.merge(trial.filesRead);
            } else {
                faults[file] = trial.fault;
            }
        }
    }
    std::vector<std::string> errors;
    for (const auto& [file, fault] : faults) {
        if (!sound.contains(file)) {
            // Some messages already begin with the file's name, which is then not repeated.
            errors.push_back(fault.starts_with(file) ? fault : fmt::format("{}: {}", file, fault));
        }
    }
    return errors;
}

}  // namespace Bake
