/*
 * Adds small JSON files to the content from strings, some sound and some faulty, and runs one
 * check over them together. Two types described only here, a component and an asset, give those
 * files real fields and a method to bind to. The check must return one message for each faulty
 * file, starting with its path and quoting the offending word, and nothing for the rest.
 */
#include "bake/check/content_check.h"

#include "support/engine_test.h"

namespace Bake {
namespace {

using namespace Engine;
using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

struct Pointer : Component {
    static void Describe(Type<Pointer>& type) {
        type.Field("target", &Pointer::target).Field("onPoke", &Pointer::onPoke).Method("Poke", &Pointer::Poke);
    }
    void OnWake() override { ADD_FAILURE() << "the check woke a component"; }
    // The float parameter is what makes the word "loud" a faulty argument.
    void Poke(float) {}

    Ref<Object> target;
    EventList<float> onPoke;
};

struct Table : Asset {
    static void Describe(Type<Table>& type) { type.Field("rows", &Table::rows); }

    int rows = 0;
};

using ContentCheck = Testing::EngineTest;

TEST_F(ContentCheck, ReportsEachFaultyFileAndBindingAndExcusesBasesThatOthersComplete) {
    RegisterTypes<Pointer, Table>();
    // "base" names a target it does not hold, which is excused because "filled" extends it and
    // adds the child "Blank". "unfilled" extends it without adding one, so the fault is reported
    // there. "texts/words" must draw no message, although its type is not a registered one.
    const std::pair<const char*, const char*> files[] = {
        {"base", R"({"Pointer": {"target": "Blank"}})"},
        {"filled", R"({"extends": "base", "children": [{"name": "Blank"}]})"},
        {"scenes/Good", R"({"children": [{"extends": "filled"}]})"},
        {"table", R"({"type": "Table", "rows": 2})"},
        {"texts/words", R"({"type": "not an asset"})"},
        {"scenes/Bad", R"({"children": [{"name": "Sign", "Pointr": {}}]})"},
        {"unfilled", R"({"extends": "base"})"},
        {"wrong_field", R"({"extends": "table", "rose": 3})"},
        {"wrong_type", R"({"type": "Tabel"})"},
        {"wrong_method", R"({"Pointer": {"onPoke": ["Pointer.Pok"]}})"},
        {"wrong_target", R"({"Pointer": {"onPoke": ["#Nobody:Pointer.Poke"]}})"},
        {"wrong_argument", R"({"Pointer": {"onPoke": [{"call": "Pointer.Poke", "with": "loud"}]}})"},
    };
    for (const auto& [path, text] : files) {
        Content::AddFile(fmt::format("{}.json", path), text);
    }
    // The order counts: messages come sorted by path, although "wrong_field" is added before
    // "wrong_argument".
    EXPECT_THAT(CheckContent(), testing::ElementsAre(AllOf(StartsWith("scenes/Bad.json"), HasSubstr("Pointr")),
                                                     AllOf(StartsWith("unfilled.json"), HasSubstr("Blank")),
                                                     AllOf(StartsWith("wrong_argument.json"), HasSubstr("loud")),
                                                     AllOf(StartsWith("wrong_field.json"), HasSubstr("rose")),
                                                     AllOf(StartsWith("wrong_method.json"), HasSubstr("Pok")),
                                                     AllOf(StartsWith("wrong_target.json"), HasSubstr("Nobody")),
                                                     AllOf(StartsWith("wrong_type.json"), HasSubstr("Tabel"))));
}

}  // namespace
}  // namespace Bake
