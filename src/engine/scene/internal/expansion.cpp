/*
 * Flattens content that builds on other content. For objects, `ExpandFile` fills in the parameters
 * of a file, and `ExpandNode` starts from the expanded base and lays the node's own members over
 * it with `Apply`. These call one another for nested children and bases, taking out the keywords
 * they handle. Data assets have a simpler path, which merges fields along the chain of bases and
 * knows no parameters, children or overrides.
 */
#include "engine/scene/internal/expansion.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "engine/scene/content.h"
#include "engine/serial/reader.h"

namespace Engine {
namespace {

constexpr size_t maxExtensionDepth = 32;

std::optional<Json> Take(Json& json, std::string_view key) {
    Json* member = json.Find(key);
    if (!member) {
        return std::nullopt;
    }
    Json taken = std::move(*member);
    json.Erase(key);
    return taken;
}

/// Objects merge member by member; anything else is replaced.
void MergeFields(Json& base, Json patch) {
    if (!base.IsObject() || !patch.IsObject()) {
        base = std::move(patch);
        return;
    }
    for (auto& [key, value] : patch.AsObject()) {
        // {"size": {"x": 1, "y": 2}} patched with {"size": {"y": 5}} keeps x. A null at this level
        // is stored, while `Apply` takes a null among its own members as a removal.
        MergeFields(base[key], std::move(value));
    }
}

bool HasName(const Json& node, std::string_view name) {
    const Json* own = node.Find("name");
    return own && own->AsString() == name;
}

/// A direct child of that name or, if `isDeep`, the first descendant.
Json* FindChild(Json& node, std::string_view name, bool isDeep) {
    if (Json* children = node.Find("children")) {
        for (Json& child : children->AsArray()) {
            if (HasName(child, name)) {
                return &child;
            }
            // The search goes into a child before it turns to the next one, so a match deep in the
            // first child wins over a direct second child.
            if (Json* found = isDeep ? FindChild(child, name, true) : nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

Json& FindDescendant(Json& node, std::string_view path) {
    const std::string_view step = path.substr(0, path.find('/'));
    const bool isDeep = step.starts_with('#');
    // In "#Panel/Button", `isDeep` also serves as the offset that cuts off the "#". "Panel" may be
    // at any depth, but "Button" must be its direct child.
    Json* child = FindChild(node, step.substr(isDeep), isDeep);
    if (!child) {
        throw DataError("there is no object \"{}\" to override", step);
    }
    return step.size() == path.size() ? *child : FindDescendant(*child, path.substr(step.size() + 1));
}

/// Removed children stay in their lists as nulls until all overrides have found their places.
void DropRemovedChildren(Json& node) {
    if (Json* children = node.Find("children")) {
        std::erase_if(children->AsArray(), [](const Json& child) { return child.IsNull(); });
        std::ranges::for_each(children->AsArray(), DropRemovedChildren);
    }
}

void InsertArguments(Json& json, const Json& arguments) {
    if (json.IsArray()) {
        for (Json& item : json.AsArray()) {
            InsertArguments(item, arguments);
        }
    } else if (json.IsObject()) {
        for (Json::Member& member : json.AsObject()) {
            InsertArguments(member.second, arguments);
        }
    } else if (json.IsString() && json.AsString().starts_with('$')) {
        const std::string name = json.AsString().substr(1);
        if (const Json* value = arguments.Find(name)) {
            // Only a text that is a parameter name as a whole is replaced, by a value of any type.
            // The inserted value is not searched for further parameters.
            json = *value;
        } else if (!name.empty() && std::isalpha(static_cast<unsigned char>(name[0]))) {
            throw LocatedError("{}: \"${}\" is not among the file's \"params\"", json.File(), name);
        }
    }
}

class Expander {
public:
    Json ExpandFile(const std::string& path, const std::optional<Json>& given) {
        if (++depth > maxExtensionDepth) {
            throw DataError("\"{}\" extends or contains itself", path);
        }
        if (!files.contains(path)) {
            files[path] = Content::ReadJson(path);
        }
        // A copy, because the same file may be used again with other arguments.
        Json node = files[path];
        // The file's "params" are the defaults and also the full set of names that a caller may
        // give.
        Json arguments = Take(node, "params").value_or(Json::Members());
        for (const auto& [name, value] : given ? given->AsObject() : Json::Members()) {
            if (!arguments.Find(name)) {
                throw DataError("\"{}\" has no parameter \"{}\"", path, name);
            }
            arguments[name] = value;
        }
        // This comes before expansion, so parameters also work in "extends", "override" and the
        // "with" of a child.
        InsertArguments(node, arguments);
        if (!node.Find("name")) {
            // "menus/pause" gives "pause"; without a slash, `rfind` plus one wraps to 0 and the
            // whole path is used. Being set before expansion, the name replaces that of a base.
            reader.Within("", node, [&] { node["name"] = path.substr(path.rfind('/') + 1); });
        }
        node = ExpandNode(std::move(node));
        --depth;
        return node;
    }

private:
    Json ExpandNode(Json node) {
        if (node.IsNull()) {  // A parameter can stand for a child that is not always there.
            return node;
        }
        const Json* name = node.Find("name");
        Json result = node;
        reader.Within(name && name->IsString() ? "/" + name->AsString() : "", node, [&] {
            result.AsObject().clear();  // It keeps the file that the node came from.
            Json patch = node;
            if (const std::optional<Json> base = Take(patch, "extends")) {
                // Only the members are taken over, so `result` still reports the extending file.
                result.AsObject() = std::move(ExpandFile(base->AsString(), Take(patch, "with")).AsObject());
            }
            Apply(result, std::move(patch));
            DropRemovedChildren(result);
        });
        return result;
    }

    void Apply(Json& node, Json patch) {
        std::optional<Json> overrides = Take(patch, "override");
        if (std::optional<Json> children = Take(patch, "children")) {
            for (Json& child : children->AsArray()) {
                // Children are added to those of the base and do not replace them: a base with A
                // and B and a patch with C give A, B, C.
                node["children"].Push(ExpandNode(std::move(child)));
            }
        }
        for (auto& [key, value] : patch.AsObject()) {
            if (value.IsNull()) {
                node.Erase(key);
            } else {
                MergeFields(node[key], std::move(value));
            }
        }
        // Overrides come last, so that they reach inherited children as well as those just added.
        for (Json::Member& change : overrides ? overrides->AsObject() : noOverrides) {
            Json& target = FindDescendant(node, change.first);
            if (change.second.IsNull()) {
                target = Json();
            } else {
                // An override can have its own "children" and "override", whose paths start at the
                // target.
                Apply(target, std::move(change.second));
            }
        }
    }

    Reader reader{Reader::Mode::Content};
    std::map<std::string, Json> files;
    // Gives the conditional in `Apply` an lvalue, so that the loop moves out of the overrides
    // instead of copying them.
    Json::Members noOverrides;
    size_t depth = 0;
};

}  // namespace

Json ExpandObjectFile(std::string_view path) {
    return Expander().ExpandFile(std::string(path), std::nullopt);
}

Json ExpandDataAsset(Json fields) {
    // A base may bring its own "extends" into `fields`, which the next pass takes. 32 bases are
    // allowed; the next one throws.
    for (size_t depth = 0; const std::optional<Json> base = Take(fields, "extends"); ++depth) {
        Reader(Reader::Mode::Content).Within("extends", *base, [&] {
            if (depth == maxExtensionDepth) {
                throw DataError("\"{}\" extends itself", base->AsString());
            }
            Json merged = Content::ReadJson(base->AsString());
            // The fields gathered so far go over the base, so the most derived value wins.
            MergeFields(merged, fields);
            fields.AsObject() = std::move(merged.AsObject());
        });
    }
    return fields;
}

}  // namespace Engine
