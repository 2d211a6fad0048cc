#include "bake/check/content_check.h"

#include "support/engine_test.h"

namespace Bake {
namespace {

using namespace Engine;
using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

struct Pointer : Component {
    static void Describe(Type<Pointer>& type) { type.Field("target", &Pointer::target); }
    void OnWake() override { ADD_FAILURE() << "the check woke a component"; }

    Ref<Object> target;
};

struct Table : Asset {
    static void Describe(Type<Table>& type) { type.Field("rows", &Table::rows); }

    int rows = 0;
};

using ContentCheck = Testing::EngineTest;

TEST_F(ContentCheck, ReportsEachFaultyFileAndExcusesBasesThatOthersComplete) {
    RegisterTypes<Pointer, Table>();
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
    };
    for (const auto& [path, text] : files) {
        Content::AddFile(fmt::format("{}.json", path), text);
    }
    EXPECT_THAT(CheckContent(), testing::ElementsAre(AllOf(StartsWith("scenes/Bad.json"), HasSubstr("Pointr")),
                                                     AllOf(StartsWith("unfilled.json"), HasSubstr("Blank")),
                                                     AllOf(StartsWith("wrong_field.json"), HasSubstr("rose")),
                                                     AllOf(StartsWith("wrong_type.json"), HasSubstr("Tabel"))));
}

}  // namespace
}  // namespace Bake
