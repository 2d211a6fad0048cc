/*
 * Pins down the rounding, clamping and saved form of small value types. The expected JSON strings
 * are exact, so a renamed field or a changed number format fails here.
 */
#include "framework/tools/values/fillable.h"
#include "framework/tools/values/half.h"
#include "framework/tools/values/low_digits.h"
#include "framework/tools/values/serializable_array.h"
#include "framework/tools/values/value_with_state.h"
#include "support/engine_test.h"

namespace {

using namespace Engine;
using namespace Korvane::Tools;

TEST(LowDigits, RoundUpwardsInSinglePrecision) {
    // Rounding goes towards positive infinity: 2.0001 * 1000 = 2000.1 becomes 2001, then 2.001.
    // For the same reason -1234.5 becomes -1234 below, and -0.4 becomes a zero that keeps its
    // minus sign.
    EXPECT_EQ(LowDigitsTools::Convert(2.0001f, 1000.0f), double{2.001f});
    EXPECT_TRUE(std::signbit(LowDigitsTools::Convert(-0.0004f, 1000.0f)));
    EXPECT_EQ(Vector3LowDigits(Vec3(1.2345f, -1.2345f, 12.5f)).Value(), Vec3(1.235f, -1.234f, 12.5f));
    EXPECT_EQ(WriteSaved(Vector2LowDigits(Vec2(0.4999f, 2.0f))), R"({"x":0.5,"y":2.0})");
    EXPECT_EQ(WriteSaved(FloatLowDigits(0.25f)), R"({"v":0.25})");
}

TEST(Half, ClampsAndTruncates) {
    // Halves near 1 are 1/1024 apart, and the excess is cut towards zero, so -1.0009 gives -1.
    // Beyond 65504 the result is 65536 with the sign kept, not infinity, and NaN lands there too.
    const std::pair<float, float> cases[] = {
        {65535.0f, 65504.0f}, {1e6f, 65536.0f},  {NAN, 65536.0f},          {-1e6f, -65536.0f},
        {1.0004f, 1.0f},      {-1.0009f, -1.0f}, {0x1.004p0f, 0x1.004p0f}, {0x1.8p-24f, 0x1p-24f},
    };
    for (const auto& [given, expected] : cases) {
        EXPECT_EQ(static_cast<float>(Half(given)), expected) << given;
    }
    // The 16 bits are saved as a signed number: -2 is 0xC000, which reads as -16384.
    EXPECT_EQ(WriteSaved(Half2(Vec2(1.0f, -2.0f))), R"({"x":{"value":15360},"y":{"value":-16384}})");
    const Vec4 restored = Half4(Vec4(1, 2, 3, 4));
    EXPECT_EQ(restored, Vec4(1, 2, 3, 4));
}

TEST(Fillable, ClampsAndReportsOnlyTrueChanges) {
    ObservableFillableInt tank;
    // Value and capacity both start at zero, and 0/0 is NaN.
    EXPECT_TRUE(std::isnan(tank.Progress()));
    ReadSaved(R"({"capacity":8,"value":5})", tank);
    std::vector<int> deltas;
    tank.OnChanged.Add([&](int delta) { deltas.push_back(delta); });
    // The stored 5 is not read back, so the value starts at 0. The amounts clamp to 0, 8, 8 and 2,
    // and only the steps +8 and -6 are reported.
    for (const int amount : {-1, 20, 9, 2}) {
        tank.SetValue(amount);
    }
    EXPECT_EQ(tank.Progress(), 0.25f);
    // Filling up from 2 to 8 raises no report, so the list still has two entries.
    tank.SetFull();
    EXPECT_THAT(deltas, testing::ElementsAre(8, -6));
    EXPECT_EQ(WriteSaved(tank), R"({"capacity":8})");
}

TEST(StoredValues, RefuseToGiveWhatTheyLack) {
    IntWithState count;
    EXPECT_THROW(count.Value(), std::invalid_argument);
    count.SetValue(3);
    EXPECT_EQ(WriteSaved(count), R"({"value":3,"state":true})");

    SerializableArray<bool> flags(2);
    flags[1] = true;
    EXPECT_EQ(WriteSaved(flags), R"({"a":[false,true]})");
    EXPECT_THROW(flags[-1], std::out_of_range);
    EXPECT_THROW(SerializableArray<int>()[0], std::out_of_range);
}

}  // namespace
