/*
 * Pins down the conventions that other code relies on: the handedness and order of rotations, the
 * results of degenerate inputs, repeatable random numbers, and batch jobs whose result does not
 * depend on the number of threads.
 */
#include "engine/core/jobs.h"
#include "engine/math/random.h"
#include "support/engine_test.h"

namespace {

using namespace Engine;

TEST(Rotations, AreLeftHandedAndTurnAboutZThenXThenY) {
    EXPECT_THAT(FromEuler({0, 90, 0}) * Axis::forward, IsNear(Axis::right, 1e-6f));
    EXPECT_THAT(FromEuler({90, 0, 0}) * Axis::forward, IsNear(-Axis::up, 1e-6f));
    // Right goes up by the roll, forward by the pitch and right again by the yaw.
    EXPECT_THAT(FromEuler({90, 90, 90}) * Axis::right, IsNear(Axis::right, 1e-6f));
    EXPECT_FLOAT_EQ(SignedAngle(Axis::forward, Axis::right, Axis::up), 90.0f);
    EXPECT_THAT(ToEuler(LookRotation({1, 0, 1})), IsNear(Vec3(0, 45, 0), 1e-3f));
    // Straight up and down are the hard cases: the look direction is then parallel to the usual up
    // vector, and turning up into down has no single axis.
    for (const Vec3& to : {Axis::right, -Axis::up, Axis::up}) {
        EXPECT_THAT(FromToRotation(Axis::up, to) * Axis::up, IsNear(to, 1e-6f));
        EXPECT_THAT(LookRotation(to) * Axis::forward, IsNear(to, 1e-6f));
    }
}

TEST(Rotations, ReadBackBetween0And360) {
    // A pitch of 120 comes back as 60 with yaw and roll turned by 180, which is the same rotation.
    const std::pair<Vec3, Vec3> cases[] = {
        {{0, 160, 0}, {0, 160, 0}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{90, 40, 0}, {90, 40, 0}},
        {{120, 0, 0}, {60, 180, 180}},
    };
    for (const auto& [written, read] : cases) {
        EXPECT_THAT(ToEuler(FromEuler(written)), IsNear(read, 1e-3f));
    }
}

TEST(Numbers, DegenerateInputsHaveTheAgreedResults) {
    EXPECT_EQ(Normalized(Vec3()), Vec3());
    EXPECT_EQ(Angle(Axis::up, Vec3()), 0.0f);
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Lerp(2.0f, 4.0f, 7.0f), 4.0f);
    EXPECT_EQ(InverseLerp(1.0f, 1.0f, 1.0f), 0.0f);
    EXPECT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
}

TEST(RandomNumbers, RepeatForASeedAndStayInRange) {
    RandomStream first(7);
    RandomStream second(7);
    std::array<int, 3> counts{};
    for (int draw = 0; draw < 3000; ++draw) {
        // The upper bound is excluded, so the draws are -1, 0 and 1, and adding 1 gives the index.
        // Each should come up about 1000 times in 3000.
        const int number = first.Range(-1, 2);
        ASSERT_EQ(number, second.Range(-1, 2));
        ++counts.at(number + 1);
    }
    EXPECT_THAT(counts, testing::Each(testing::Gt(900)));
    EXPECT_NE(RandomStream(7).Next(), RandomStream(8).Next());
}

using JobTest = Testing::EngineTest;

TEST_F(JobTest, BatchesGiveTheSameBitsOnOneThreadAndOnEight) {
    const auto sumsOn = [](int threads) {
        Jobs::SetThreadLimit(threads);
        std::vector<float> sums(101);
        // There are 101 batches, the last with only 7 items. Each writes only its own sum, so the
        // order in which threads take them cannot change the rounding.
        Jobs::ForBatches(10'007, 100, [&](size_t begin, size_t end) {
            for (size_t index = begin; index < end; ++index) {
                sums[begin / 100] += 1.0f / static_cast<float>(index + 1);
            }
        });
        return sums;
    };
    EXPECT_EQ(sumsOn(1), sumsOn(8));

    JobGroup group;
    group.Run([] { throw Error("from a worker"); });
    EXPECT_EQ(Testing::MessageThrownBy([&] { group.Wait(); }), "from a worker");
}

}  // namespace
