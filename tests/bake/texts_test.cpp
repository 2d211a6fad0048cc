/*
 * Bakes the table of texts from folders of small JSON files, one folder to a language, and checks
 * the joined output and its errors.
 */
#include "bake/bake_test.h"

namespace Bake {

// Declared outside the unnamed namespace, as inside it this would be a different function, local
// to these tests.
void BakeTexts(Job& job);

namespace {

using testing::HasSubstr;

struct TextsRecipe : BakeTest {
    std::string BakeLanguages(const std::string& languages = R"({"en": "en"})") {
        return BakeOne({"texts", BakeTexts}, R"({"languages": )" + languages + "}");
    }
};

TEST_F(TextsRecipe, ANewFileOfTextsJoinsTheTable) {
    Put("en/menus.json", R"({"ui_ok": "$5 = OK"})");
    EXPECT_EQ(BakeLanguages(), "");
    Put("en/game.json", R"({"game_fuel": "Fuel"})");
    EXPECT_EQ(BakeLanguages(), "");
    // Entries are sorted by id, so the file added last comes first. The recipe itself did not
    // change between the two bakes.
    EXPECT_EQ(OutputText("test.json"), R"({"localization":[{"id":"game_fuel","locales":[{"id":"en","value":"Fuel"}]},)"
                                       R"({"id":"ui_ok","locales":[{"id":"en","value":"$5 = OK"}]}]})");
}

TEST_F(TextsRecipe, RepeatedIdsAndGapsAreErrors) {
    Put("en/a.json", R"({"ui_ok": "OK"})");
    EXPECT_THAT(BakeLanguages(R"({"en": "en", "de": "de"})"), HasSubstr("\"ui_ok\" is not there in every language"));
    Put("en/b.json", R"({"ui_ok": "Fine"})");
    EXPECT_THAT(BakeLanguages(), HasSubstr("in both en/a.json and en/b.json"));
}

}  // namespace
}  // namespace Bake
