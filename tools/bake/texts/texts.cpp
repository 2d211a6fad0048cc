// A texts recipe builds the localisation table from folders of small files, one folder for each language. Each file
// is an object of texts by their ids.

#include "bake/core/job.h"
#include "framework/services/localization/localization_data.h"

namespace Bake {
namespace {

struct TextsRecipe {
    static void Describe(Type<TextsRecipe>& type) { type.Field("languages", &TextsRecipe::languages); }

    std::map<std::string, std::string> languages;  ///< The folder for each language's code.
};

struct Text {
    std::string value;
    std::string file;
};

using Texts = std::map<std::string, Text>;

Texts ReadLanguage(Job& job, const std::string& folder) {
    Texts texts;
    for (const std::string& file : job.List(folder)) {
        std::map<std::string, std::string> values;
        ReadContent(Json::ParseContent(AsText(job.Read(file)), file), values);
        for (const auto& [id, value] : values) {
            if (id.empty() || value.empty()) {
                throw DataError("{}: the text \"{}\" or its id is empty", file, id);
            }
            if (const auto [earlier, isNew] = texts.emplace(id, Text{value, file}); !isNew) {
                throw DataError("the text \"{}\" is in both {} and {}", id, earlier->second.file, file);
            }
        }
    }
    return texts;
}

}  // namespace

void BakeTexts(Job& job) {
    const auto recipe = job.RecipeAs<TextsRecipe>();
    if (!recipe.languages.contains("en")) {
        throw DataError("the language \"en\" is missing");
    }
    std::map<std::string, std::vector<Vek::LocalizationData::Locale>> localesById;
    for (const auto& [code, folder] : recipe.languages) {
        for (const auto& [id, text] : ReadLanguage(job, folder)) {
            localesById[id].push_back({code, text.value});
        }
    }
    Vek::LocalizationData table;
    for (const auto& [id, locales] : localesById) {
        // The game shows a gap as a blank, not in English.
        if (locales.size() != recipe.languages.size()) {
            throw DataError("the text \"{}\" is not there in every language", id);
        }
        table.localization.push_back({id, locales});
    }
    job.WriteJson(job.Name(), WriteValue(table));
}

}  // namespace Bake
