// The texts that the code asks for by a written id. Content fields that name a text are checked as content loads;
// an id written in the code is only ever read when its screen shows, so it is looked up here.
#include <regex>

#include "engine/core/files.h"
#include "engine/serial/codecs.h"
#include "support/engine_test.h"

namespace Bake {
namespace {

using namespace Engine;
using testing::IsEmpty;

/// The ids of the English table, as the content's small text files hold them.
std::set<std::string> EnglishIds() {
    std::set<std::string> ids;
    for (const auto& entry : std::filesystem::directory_iterator(Testing::SourceFolder() / "content" / "texts")) {
        std::map<std::string, std::string> texts;
        const std::string file = entry.path().filename().string();
        ReadContent(Json::ParseContent(Files::ReadText(entry.path()), file), texts);
        for (const auto& [id, text] : texts) {
            ids.insert(id);
        }
    }
    return ids;
}

/// Every written id in a call that localises, with the file that writes it; a choice between ids counts each.
std::multimap<std::string, std::string> IdsLocalisedIn(const std::filesystem::path& folder) {
    static const std::regex call(R"(\b(?:Localize|localize|Localization::Get)\(([^;]*?)\))");
    static const std::regex literal(R"re("([A-Za-z0-9_]+)")re");
    std::multimap<std::string, std::string> ids;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
            continue;
        }
        const std::string code = Files::ReadText(entry.path());
        for (std::sregex_iterator each(code.begin(), code.end(), call), end; each != end; ++each) {
            const std::string arguments = (*each)[1];
            for (std::sregex_iterator id(arguments.begin(), arguments.end(), literal); id != end; ++id) {
                ids.emplace((*id)[1], relative(entry.path(), folder).generic_string());
            }
        }
    }
    return ids;
}

TEST(TextIds, EveryIdThatTheCodeLocalisesIsInTheEnglishTable) {
    const std::set<std::string> english = EnglishIds();
    const std::multimap<std::string, std::string> used = IdsLocalisedIn(Testing::SourceFolder() / "src");
    // The scan must see the calls, or it would pass on nothing.
    ASSERT_TRUE(used.contains("ui_yes"));
    std::vector<std::string> missing;
    for (const auto& [id, file] : used) {
        if (!english.contains(id)) {
            missing.push_back(id + " in " + file);
        }
    }
    EXPECT_THAT(missing, IsEmpty());
}

}  // namespace
}  // namespace Bake
