/*
 * Bakes small content folders and checks which files are redone, removed or reported, and what the
 * recipes turn into. Most tests change the content between two calls of BakeAll on the same setup,
 * so the later call shows what the baker remembers of the earlier one. The last two look at a
 * single recipe through BakeOne.
 */
#include "bake/bake_test.h"

namespace Bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Writes the worked-out recipe as it stands, so the output shows what the baker made of includes,
// parameters and sums.
const Kind echo{"echo", [](Job& job) { job.WriteJson(job.Name(), job.Recipe()); }};

class Baker : public BakeTest {
protected:
    Baker() { setup.kinds = {echo}; }
};

TEST_F(Baker, RedoesOnlyWhatChanged) {
    const std::filesystem::path code = TemporaryFolder() / "code";
    Files::WriteSafely(code, AsBytes("1"));
    // Names a file that the kind's results depend on, so that a change to it makes the kind's
    // recipes stale.
    setup.kinds[0].code = {code};
    Put("plain.txt", "text");
    Put("a.echo.json", R"({"include": "shared"})");
    Put("b.echo.json", "{}");
    Put("shared.part.json", R"({"x": 1})");
    EXPECT_THAT(BakeAll(setup).baked, ElementsAre("a.echo.json", "b.echo.json", "plain.txt"));
    EXPECT_FALSE(exists(setup.data / "shared.part.json"));

    // The same text is written again: a newer file with equal content is no change.
    Put("plain.txt", "text");
    EXPECT_THAT(BakeAll(setup).baked, IsEmpty());

    Put("shared.part.json", R"({"x": 2})");
    EXPECT_THAT(BakeAll(setup).baked, ElementsAre("a.echo.json"));
    EXPECT_EQ(OutputText("a.json"), R"({"x":2})");

    remove(setup.data / "b.json");
    EXPECT_THAT(BakeAll(setup).baked, ElementsAre("b.echo.json"));

    Files::WriteSafely(code, AsBytes("2"));
    // The plain file is missing from the list because it is copied without this kind's code.
    EXPECT_THAT(BakeAll(setup).baked, ElementsAre("a.echo.json", "b.echo.json"));
}

TEST_F(Baker, RemovesItsOwnStaleOutputsAndNothingElse) {
    Put("rock.echo.json", R"({"variants": {"a": {}, "b": {}}})");
    Put("old.txt", "");
    BakeAll(setup);
    // Written straight into the data folder, so the baker has no record of making it and must
    // leave it alone.
    Files::WriteSafely(setup.data / "foreign.txt", {});
    Put("rock.echo.json", R"({"variants": {"a": {}}})");
    remove(setup.content / "old.txt");
    // One output lost its source file, the other only its variant inside a recipe that remains.
    EXPECT_THAT(BakeAll(setup).removed, ElementsAre("old.txt", "rock_b.json"));
    EXPECT_TRUE(exists(setup.data / "rock_a.json"));
    EXPECT_TRUE(exists(setup.data / "foreign.txt"));
}

TEST_F(Baker, ALaterStageFollowsWhatAnEarlierOneBakes) {
    // The last value is the stage. By name a.late.json comes before z.echo.json, so only the stage
    // makes z.json exist before it is read.
    setup.kinds.push_back({"late", [](Job& job) { job.Write("copy", job.Read("z.json")); }, 1});
    Put("a.late.json", "{}");
    // The second round changes only z's recipe; the late one must be redone because a file it read
    // has changed.
    for (const char* recipe : {R"({"x":1})", R"({"x":2})"}) {
        Put("z.echo.json", recipe);
        EXPECT_THAT(BakeAll(setup).errors, IsEmpty());
        EXPECT_EQ(OutputText("copy"), recipe);
    }
}

TEST_F(Baker, AFaultStopsNoOtherRecipeAndIsReportedUntilItIsMended) {
    Put("broken.echo.json", "{");
    Put("good.echo.json", "{}");
    Put("odd.ecko.json", "{}");
    Put("twice.echo.json", "{}");
    Put("twice.json", "plain");
    // Nothing changes between the runs, so the second proves that a failed recipe is not taken as
    // done.
    for (int run = 0; run < 2; ++run) {
        EXPECT_THAT(BakeAll(setup).errors, ElementsAre(HasSubstr("odd.ecko.json: there is no kind"),
                                                       HasSubstr("broken.echo.json"), HasSubstr("also made by twice")));
        EXPECT_EQ(OutputText("good.json"), "{}");
    }
    // Both sources would make twice.json; with one gone, the plain copy has the name to itself.
    remove(setup.content / "twice.echo.json");
    BakeAll(setup);
    EXPECT_EQ(OutputText("twice.json"), "plain");
}

TEST_F(Baker, WorksOutParametersConstantsSumsAndIncludes) {
    Put("constants/paint.json", R"({"red": "#f00", "coats": 3})");
    Put("post.part.json", R"({"params": {"height": 1, "half": "=height / 2"}, "box": {"y": "$half", "x": 1}})");
    // With n = 2 and coats = 3 the height is -(1 - 2 * 3) * 1 = 5, and half of it 2.5. The variant
    // "big" has n = 10, so 29 and 14.5. The box is merged key by key: x is replaced while y stays
    // from the part. A doubled dollar sign stands for a plain one, and the variant with an empty
    // name adds no suffix.
    const char* recipe = R"({
        "params": {"n": 2}, "variants": {"": {}, "big": {"n": 10}},
        "post": {"include": "post", "with": {"height": "=-(1 - n * paint.coats) * 1"}, "box": {"x": "$paint.red"}},
        "text": "$$kept"})";
    EXPECT_EQ(BakeOne(echo, recipe), "");
    EXPECT_EQ(OutputText("test.json"), R"({"post":{"box":{"y":2.5,"x":"#f00"}},"text":"$kept"})");
    EXPECT_THAT(OutputText("test_big.json"), HasSubstr("14.5"));
}

TEST_F(Baker, NamesTheFileAndThePathOfAFault) {
    Put("bad.part.json", R"({"size": "$nothing"})");
    const std::pair<const char*, const char*> cases[] = {
        {R"({"parts": [1, "=2 *"]})", "parts[1]: cannot work out"},
        {R"({"a": "=1 / 0"})", "cannot work out"},
        {R"({"a": {"include": "bad"}})", "bad.part.json"},
        {R"({"a": {"include": "bad", "with": {"b": 1}}})", "has no parameter \"b\""},
        {R"({"a": {"include": "absent"}})", "absent.part.json"},
        {R"({"include": "test"})", "includes itself"},
    };
    for (const auto& [recipe, message] : cases) {
        // The message begins with the recipe being baked even when the fault lies in a part that
        // it includes.
        EXPECT_THAT(BakeOne(echo, recipe), testing::AllOf(testing::StartsWith("test.echo.json"), HasSubstr(message)));
    }
}

}  // namespace
}  // namespace Bake
