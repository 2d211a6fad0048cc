/*
 * Turns a recipe into plain JSON by walking its tree, putting in values, working out sums and
 * merging included files. ExpandFile parses a file, settles its parameters and then walks the
 * rest; an "include" met on the way leads back to ExpandFile with arguments of its own. Files are
 * read through the job, so each counts among the inputs that can make the recipe stale. One
 * Expander serves one call of ExpandRecipe, and its parsed files and depth are shared by all the
 * nested includes.
 */
#include "bake/core/expansion.h"

#include <cctype>

#include "bake/core/sum.h"

namespace Bake {
namespace {

/// Objects merge member by member; anything else is replaced.
void Merge(Json& base, Json patch) {
    // With {"a": {"x": 1, "y": 2}} as base, the patch {"a": {"y": 3}} gives {"a": {"x": 1, "y":
    // 3}}. Arrays are replaced whole.
    if (!base.IsObject() || !patch.IsObject()) {
        base = std::move(patch);
        return;
    }
    for (auto& [key, value] : patch.AsObject()) {
        Merge(base[key], std::move(value));
    }
}

class Expander {
public:
    Expander(Job& job, std::string_view kind) : job(job), kind(kind) {}

    Json ExpandFile(std::string_view file, const Json& with) {
        constexpr int maxDepth = 24;
        // Counts nested files, so the 25th level throws, whether or not the chain is a true
        // circle.
        if (++depth > maxDepth) {
            throw DataError("\"{}\" includes itself", file);
        }
        // A copy, because the cached tree must stay unexpanded for another include with other
        // arguments.
        Json node = Parse(file);
        const Json arguments = TakeArguments(node, with);
        // Job::Run picks the variants from the raw file; here they would only be expanded for
        // nothing.
        node.Erase("variants");
        reader.Within("", Parse(file), [&] { Expand(node, arguments); });
        --depth;
        return node;
    }

private:
    const Json& Parse(std::string_view file) {
        auto found = files.find(file);
        if (found == files.end()) {
            found = files.emplace(file, Json::ParseContent(AsText(job.Read(file)), file)).first;
        }
        // The reference outlasts later calls, since a std::map does not move its elements when it
        // grows.
        return found->second;
    }

    /// The default of a parameter can use those before it.
    Json TakeArguments(Json& node, const Json& with) {
        const Json parameters = node.Find("params") ? *node.Find("params") : Json::Members();
        node.Erase("params");
        for (const Json::Member& given : with.IsNull() ? Json::Members() : with.AsObject()) {
            if (!parameters.Find(given.first)) {
                throw DataError("\"{}\" has no parameter \"{}\"", node.File(), given.first);
            }
        }
        Json arguments = Json::Members();
        for (const Json::Member& parameter : parameters.AsObject()) {
            const Json* given = with.Find(parameter.first);
            Json value = given ? *given : parameter.second;
            // For {"w": 2, "h": "=w*2"}, "w" is already in `arguments` when "h" is worked out,
            // which gives 4.
            reader.Within(parameter.first, parameter.second, [&] { Expand(value, arguments); });
            arguments[parameter.first] = std::move(value);
        }
        return arguments;
    }

    void Expand(Json& json, const Json& arguments) {
        if (json.IsArray()) {
            for (size_t index = 0; Json & item : json.AsArray()) {
                reader.Within(Detail::IndexStep(index++), json, [&] { Expand(item, arguments); });
            }
        } else if (json.IsObject()) {
            // Members come before the include, so its path and its "with" can use the parameters
            // of the including file.
            for (Json::Member& member : json.AsObject()) {
                reader.Within(member.first, json, [&] { Expand(member.second, arguments); });
            }
            if (json.Find("include")) {
                Include(json);
            }
        } else if (json.IsString()) {
            ExpandText(json, arguments);
        }
    }

    void ExpandText(Json& json, const Json& arguments) {
        const std::string text = json.AsString();
        if (text.starts_with("$$")) {
            json = text.substr(1);
        } else if (text.size() > 1 && text[0] == '$' && std::isalpha(static_cast<unsigned char>(text[1]))) {
            // The value can be a whole object or array. A "$" before anything but a letter or
            // another "$" stays plain text, as in "$5".
            json = Lookup(text.substr(1), arguments);
        } else if (text.size() > 1 && text[0] == '=') {
            const double value =
                EvaluateSum(text.substr(1), [&](std::string_view name) { return Lookup(name, arguments).AsNumber(); });
            // A whole number stays one, so that a sum can give a count or a seed.
            json = value == std::round(value) && std::abs(value) < 1e15 ? Json(std::llround(value)) : Json(value);
        }
    }

    /// `name` is a parameter or a file of constants, and then any number of ".member".
    Json Lookup(std::string_view name, const Json& arguments) {
        const std::string_view first = name.substr(0, name.find('.'));
        const Json* value = arguments.Find(first);
        const std::string constants = fmt::format("constants/{}.json", first);
        // A parameter hides a constants file of the same name, and a name without a dot is never
        // looked for among the constants.
        const bool isConstant = !value && first != name && (files.contains(constants) || job.Exists(constants));
        if (isConstant) {
            value = &Parse(constants);
        }
        // Each turn drops one step: "colors.sky.day" looks up "sky" and then "day" within it.
        for (std::string_view rest = name; value && rest.find('.') != std::string_view::npos;) {
            rest.remove_prefix(rest.find('.') + 1);
            value = value->Find(rest.substr(0, rest.find('.')));
        }
        if (!value) {
            throw DataError("\"{}\" is neither among the file's \"params\" nor a constant", name);
        }
        return *value;
    }

    void Include(Json& node) {
        const std::string path = node["include"].AsString();
        const std::string sameKind = fmt::format("{}.{}.json", path, kind);
        // From a model recipe, "parts/wheel" means "parts/wheel.model.json" if that exists, else
        // "parts/wheel.part.json". Exists also records a missing file, so adding the first one
        // later makes the recipe stale.
        Json merged = ExpandFile(job.Exists(sameKind) ? sameKind : path + ".part.json", node["with"]);
        node.Erase("include");
        node.Erase("with");
        // The including file's own members win over the included ones.
        Merge(merged, node);
        node.AsObject() = std::move(merged.AsObject());
    }

    Job& job;
    std::string_view kind;
    Reader reader{Reader::Mode::Content};
    std::map<std::string, Json, std::less<>> files;
    int depth = 0;
};

}  // namespace

Json ExpandRecipe(Job& job, std::string_view file, const Json& with) {
    return Expander(job, KindOf(file)).ExpandFile(file, with);
}

}  // namespace Bake
