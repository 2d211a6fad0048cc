/*
 * Bakes one level recipe for two plants, to show that a scattered plant needs a file of the same
 * name under plants/billboards.
 */
#include "bake/level/level.h"

#include "bake_test.h"

namespace Bake {
namespace {

using testing::HasSubstr;
using Level = BakeTest;

TEST_F(Level, APlantWithoutABillboardIsRefused) {
    Put("plants/stump.json", "{}");
    Put("plants/billboards/stump.json", "{}");
    Put("plants/fern.json", "{}");
    // Doubled braces come out of the formatting as single ones; the lone pair takes the plant's
    // name.
    const auto recipe = [](std::string_view plant) {
        return fmt::format(R"({{
            "size": 32, "seed": 1, "scene": {{}},
            "ground": {{"grass": "g.png", "dirt": "d.png", "asphalt": "a.png"}},
            "spots": [{{"name": "start", "at": [0, 0], "clearing": 2}}],
            "scatter": [{{"plants": {{"{}": 1}}, "spacing": 4}}]}})",
                           plant);
    };
    EXPECT_THAT(BakeOne({"level", BakeLevel}, recipe("fern")), HasSubstr("plants/billboards/fern"));
    EXPECT_EQ(BakeOne({"level", BakeLevel}, recipe("stump")), "");
}

}  // namespace
}  // namespace Bake
