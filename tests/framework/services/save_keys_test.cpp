/*
 * Checks the JSON form of the saved keys, in both directions. Values are kept in one list per
 * type, so the same key can stand in several lists at once.
 */
#include "framework/services/save/json_save_keys.h"
#include "framework/services/services_manager.h"
#include "support/engine_test.h"

namespace {

using namespace Vek::Services;

TEST(JsonSaveKeys, OneKeyHoldsAValueOfEachTypeAndKeepsThemInItsStoredForm) {
    JsonSaveKeys keys;
    EXPECT_EQ(keys.ToJson(), R"({"floats":[],"ints":[],"bools":[],"strings":[]})");
    keys.SetFloat("k", 1.5f);
    keys.SetInt("k", -2);
    keys.SetBool("k", true);
    // An object is stored as a string that holds its JSON, hence the escaped quotes below.
    keys.SetObject("k", Engine::Int2(1, 2));
    const std::string text =
        R"({"floats":[{"key":"k","value":1.5}],"ints":[{"key":"k","value":-2}],)"
        R"("bools":[{"key":"k","value":true}],"strings":[{"key":"k","value":"{\"x\":1,\"y\":2}"}]})";
    EXPECT_EQ(keys.ToJson(), text);

    keys = JsonSaveKeys::Parse(text);
    EXPECT_EQ(keys.ToJson(), text);
    // Keys are compared with their case, so "K" is absent and the default comes back.
    EXPECT_EQ(keys.GetInt("K", 7), 7);
    keys.DeleteKey("k");
    // One deletion clears the key from all four lists.
    EXPECT_TRUE(keys.IsEmpty());
}

TEST(JsonSaveKeys, MissingListsAreEmptyButARepeatedKeyIsDamage) {
    EXPECT_EQ(JsonSaveKeys::Parse(R"({"ints":[{"key":"a","value":1}]})").GetInt("a"), 1);
    // A list that is absent is accepted, but these two entries for "a" in one list make the parse
    // throw.
    EXPECT_THROW(JsonSaveKeys::Parse(R"({"ints":[{"key":"a"},{"key":"a"}]})"), Engine::DataError);
}

}  // namespace
