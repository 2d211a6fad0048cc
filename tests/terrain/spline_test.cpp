#include "terrain/splines/spline.h"

#include <limits>
#include <stdexcept>

#include "engine/core/error.h"
#include "support/engine_test.h"
#include "terrain/splines/spline_meshes.h"

namespace Korvane::Tools {
namespace {

using Engine::Quat;
using Spline::Curve2D;
using Spline::Curve3D;
using Spline::CurveType;
using Spline::Spline1D;

/// The change of the slope over a few millimetres around `t`.
template <class CurveT>
auto SecondDerivative(CurveT& curve, float t) {
    constexpr float step = 2e-3f;
    return (curve.GetD1(t + step) - curve.GetD1(t - step)) / (2.0f * step);
}

template <class CurveT>
float FractionAt(CurveT& curve, float t) {
    float fraction = -1.0f;
    curve.FindSegmentParam(t, fraction);
    return fraction;
}

TEST(Splines, ThreeNodesGiveTheHandWorkedNaturalCubic) {
    // Through (0, 0), (1, 1) and (2, 0) with no curvature at the ends, the first piece is 1.5 t - 0.5 t^3 and the
    // second its mirror image.
    Spline1D spline({{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 2.0f}});
    ASSERT_TRUE(spline.IsOk());
    EXPECT_EQ(spline.GetNumSegments(), 2u);
    const struct {
        float t, value, slope;
    } samples[] = {{0.0f, 0.0f, 1.5f},  {0.5f, 0.6875f, 1.125f}, {1.0f, 1.0f, 0.0f}, {1.5f, 0.6875f, -1.125f},
                   {2.0f, 0.0f, -1.5f}, {-1.0f, -1.0f, 0.0f},    {3.0f, -1.0f, 0.0f}};
    for (const auto& sample : samples) {
        EXPECT_NEAR(spline.Get(sample.t), sample.value, 1e-5f) << sample.t;
        EXPECT_NEAR(spline.GetD1(sample.t), sample.slope, 1e-5f) << sample.t;
    }
    EXPECT_EQ(spline.GetX(2), 2.0f);
    EXPECT_EQ(spline.GetNode(1), 1.0f);

    // The fraction within a segment is not clamped beyond the ends.
    float fraction = 0.0f;
    EXPECT_EQ(spline.FindSegmentParam(2.5f, fraction), 1u);
    EXPECT_FLOAT_EQ(fraction, 1.5f);
    EXPECT_EQ(spline.FindSegmentParam(-1.0f, fraction), 0u);
    EXPECT_FLOAT_EQ(fraction, -1.0f);
    EXPECT_EQ(spline.FindSegmentParam(0.25f, fraction), 0u);
    EXPECT_FLOAT_EQ(fraction, 0.25f);
    EXPECT_FALSE(Spline1D().IsOk());
}

TEST(Curves, PassThroughEveryPointSmoothlyAndStraightenAtTheEnds) {
    const std::vector<Vec3> points{{0, 0, 0}, {3, 0, 4}, {3, 2, 4}, {10, 2, 4}, {10, -2, 7}, {4, -2, 7}};
    Curve3D curve;
    curve.Build(points);
    ASSERT_EQ(curve.Type(), CurveType::Spline);
    EXPECT_EQ(curve.GetNumSegments(), 5u);
    const float distances[] = {0, 5, 7, 14, 19, 25};
    EXPECT_FLOAT_EQ(curve.GetLength(), 25.0f);
    for (std::uint32_t n = 0; n < points.size(); ++n) {
        EXPECT_FLOAT_EQ(curve.GetX(n), distances[n]);
        EXPECT_EQ(curve.GetNode(n), points[n]);
        EXPECT_THAT(curve.Get(distances[n]), IsNear(points[n], 1e-5f)) << n;
    }
    for (const float inner : {5.0f, 7.0f, 14.0f, 19.0f}) {
        EXPECT_THAT(curve.GetD1(inner - 1e-3f), IsNear(curve.GetD1(inner + 1e-3f), 0.01f)) << inner;
        EXPECT_THAT(SecondDerivative(curve, inner - 3e-3f), IsNear(SecondDerivative(curve, inner + 3e-3f), 0.05f))
            << inner;
    }
    // The ends are straight, unlike the bends inside.
    EXPECT_GT(glm::length(SecondDerivative(curve, 5.0f)), 0.3f);
    EXPECT_LT(glm::length(SecondDerivative(curve, 3e-3f)), 0.02f);
    EXPECT_LT(glm::length(SecondDerivative(curve, 25.0f - 3e-3f)), 0.02f);
}

TEST(Curves, FallBackToALineOrAPointAndDropRepeatedPoints) {
    const Vec3 a(1, 0, 1);
    const Vec3 b(1, 0, 8);
    Curve3D line;
    line.Build(std::vector{a, a, b, b});
    ASSERT_EQ(line.Type(), CurveType::Line);
    EXPECT_EQ(line.GetLength(), 7.0f);
    EXPECT_EQ(line.GetNumSegments(), 1u);
    EXPECT_EQ(line.GetX(0), 0.0f);
    EXPECT_EQ(line.GetX(1), 7.0f);
    EXPECT_EQ(line.GetNode(1), b);
    EXPECT_EQ(line.Get(-1.0f), a);
    EXPECT_EQ(line.Get(99.0f), b);
    EXPECT_THAT(line.Get(3.5f), IsNear(Vec3(1, 0, 4.5f), 1e-6f));
    EXPECT_EQ(line.GetD1(2.0f), b - a);  // Its full length, only the curve in the plane gives a unit direction.
    float fraction = -1.0f;
    EXPECT_EQ(line.FindSegmentParam(3.5f, fraction), 0u);
    EXPECT_EQ(fraction, 0.5f);
    EXPECT_EQ(FractionAt(line, -2.0f), 0.0f);
    EXPECT_EQ(FractionAt(line, 70.0f), 1.0f);

    Curve2D flat;
    flat.Build(std::vector{Vec2(0, 0), Vec2(3, 4)});
    EXPECT_THAT(flat.GetD1(1.0f), IsNear(Vec2(0.6f, 0.8f), 1e-6f));

    Curve3D point;
    point.Build(std::vector{a, a});
    ASSERT_EQ(point.Type(), CurveType::Point);
    EXPECT_EQ(point.Get(5.0f), a);
    EXPECT_EQ(point.GetD1(5.0f), Vec3());
    EXPECT_EQ(point.GetNumSegments(), 0u);
    EXPECT_EQ(point.GetLength(), 0.0f);
    EXPECT_EQ(FractionAt(point, 5.0f), 0.0f);

    // Building again starts afresh; a curve of nothing is a caller's mistake.
    point.Build({});
    EXPECT_EQ(point.Type(), CurveType::Unknown);
    EXPECT_THROW(point.Get(0.0f), std::logic_error);

    // Parameters stand in for the distances, counted from the first point.
    Curve3D given;
    given.Build(std::vector{a, b, Vec3(2, 0, 8)}, std::vector{5.0f, 6.0f, 8.0f});
    EXPECT_EQ(given.GetLength(), 3.0f);
    EXPECT_THAT(given.Get(1.0f), IsNear(b, 1e-5f));
    EXPECT_THROW(given.Build(std::vector{a, b}, std::vector{1.0f}), std::invalid_argument);
}

TEST(StripMeshes, SampleTheCurveAndBlendWidthsAndHeightsBetweenItsPositions) {
    // Ten metres at a step of one: eleven pairs of vertices and twenty triangles.
    const std::vector<Vec3> straight{{0, 0, 0}, {0, 0, 4}, {0, 0, 10}};
    const std::optional<Engine::MeshData> strip = BuildStripMesh(straight, std::vector{2.0f, 4.0f, 1.0f}, 1.0f, {});
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->positions.size(), 22u);
    EXPECT_EQ(strip->indices.size(), 60u);
    EXPECT_EQ(std::vector(strip->indices.begin(), strip->indices.begin() + 6),
              (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3}));
    for (std::size_t vertex = 0; vertex < strip->uv0.size(); ++vertex) {
        EXPECT_EQ(strip->uv0[vertex], Vec2(static_cast<float>(vertex / 2 % 2), static_cast<float>(vertex % 2)))
            << vertex;
    }
    // Three wide halfway to the second position, and as wide as the last position at the end; left is towards +x.
    EXPECT_THAT(strip->positions[4], IsNear(Vec3(1.5f, 0, 2), 1e-5f));
    EXPECT_THAT(strip->positions[5], IsNear(Vec3(-1.5f, 0, 2), 1e-5f));
    EXPECT_THAT(strip->positions[21], IsNear(Vec3(-0.5f, 0, 10), 1e-5f));
    EXPECT_THAT(strip->normals[7], IsNear(Vec3(0, 1, 0), 1e-5f));

    // Rising by 3 m over the first 5 m, and then level for 6 m: twelve samples, the last one short.
    const std::vector<Vec3> rising{{0, 0, 0}, {0, 3, 4}, {0, 3, 10}};
    const std::optional<Engine::MeshData> ramp = BuildStripMesh(rising, std::vector{2.0f, 4.0f, 1.0f}, 1.0f, {});
    ASSERT_EQ(ramp->positions.size(), 24u);
    EXPECT_FLOAT_EQ(ramp->positions[4].x, 1.4f);
    EXPECT_FLOAT_EQ(ramp->positions[4].y, 1.2f);
    EXPECT_EQ(ramp->positions[5].y, ramp->positions[4].y);
    EXPECT_THAT(ramp->positions[23], IsNear(Vec3(-0.5f, 3, 10), 1e-4f));

    // On the ground, each edge takes the ground's height under it.
    const MeshGround ground{.height = [](Vec2 place) { return 5.0f + 0.1f * place.x; }};
    const std::optional<Engine::MeshData> laid = BuildStripMesh(rising, std::vector{2.0f, 4.0f, 1.0f}, 1.0f, &ground);
    EXPECT_FLOAT_EQ(laid->positions[4].y, 5.14f);
    EXPECT_FLOAT_EQ(laid->positions[5].y, 4.86f);
}

TEST(StripMeshes, RefuseWhatTheyCannotBlend) {
    const struct {
        const char* name;
        std::vector<Vec3> positions;
        std::vector<float> widths;
        float step;
    } cases[] = {
        {"four positions, three widths", {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}, {1, 1, 1}, 1.0f},
        {"one distinct position", {{2, 0, 2}, {2, 0, 2}}, {1, 3}, 1.0f},
        {"none", {}, {}, 1.0f},
        {"no step", {{0, 0, 0}, {0, 0, 1}}, {1, 1}, 0.0f},
        {"a step that is not a number", {{0, 0, 0}, {0, 0, 1}}, {1, 1}, std::numeric_limits<float>::quiet_NaN()},
    };
    for (const auto& each : cases) {
        EXPECT_FALSE(BuildStripMesh(each.positions, each.widths, each.step, {})) << each.name;
    }
}

/// A flat plank, a metre wide and five long, lying on its back with its start at z = 0.
MeshSource Plank() {
    MeshSource plank;
    plank.positions = {{-0.5f, 0.2f, 0}, {0.5f, 0.2f, 0}, {-0.5f, 0.2f, 5}, {0.5f, 0.2f, 5}};
    plank.normals.assign(4, Vec3(0, 0, 1));
    plank.uv0 = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    plank.colors = {{90, 70, 50, 255}, {90, 70, 50, 255}, {200, 180, 150, 255}, {200, 180, 150, 255}};
    plank.indices = {0, 2, 1, 1, 2, 3};
    plank.bounds = CalcBounds(plank.positions);
    return plank;
}

TEST(CurveMeshes, RepeatTheModelAlongTheCurveAndSinkItsEnds) {
    // A straight 12 m: three copies, the last reaching 3 m beyond the end, which keep the end point.
    const std::vector<Vec3> positions{{0, 0, 0}, {7.2f, 2, 9.6f}};
    const Engine::MeshData mesh = BuildCurveMesh(Plank(), positions, nullptr);
    ASSERT_EQ(mesh.positions.size(), 12u);
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 2, 1, 1, 2, 3, 4, 6, 5, 5, 6, 7, 8, 10, 9, 9, 10, 11}));
    EXPECT_EQ(mesh.uv0[9], Vec2(1, 0));
    EXPECT_EQ(mesh.colors[10], (Engine::Color32{200, 180, 150, 255}));
    EXPECT_EQ(mesh.normals, std::vector(12, Vec3(0, 0, 1)));

    // Sideways is along (0.8, -0.6). The first copy climbs from the first position's height to the second's; those
    // that follow have no pair of positions of their own and keep the last height. Within 4 m of either end the mesh
    // sinks, by a metre at the very ends.
    const struct {
        std::size_t vertex;
        Vec3 expected;
    } vertices[] = {
        {0, {-0.4f, 0.2f + 0.0f - 1.0f, 0.3f}},  // At the start.
        {3, {3.4f, 0.2f + 2.0f, 3.7f}},          // 5 m along.
        {7, {6.4f, 0.2f + 2.0f - 0.5f, 7.7f}},   // 10 m along, 2 m from the end.
        {9, {6.4f, 0.2f + 2.0f - 0.5f, 7.7f}},   // The third copy begins where the second ended.
        {11, {7.6f, 0.2f + 2.0f - 1.0f, 9.3f}},  // 15 m along, held at the end.
        {10, {6.8f, 0.2f + 2.0f - 1.0f, 9.9f}},
    };
    for (const auto& [vertex, expected] : vertices) {
        EXPECT_THAT(mesh.positions[vertex], IsNear(expected, 1e-5f)) << vertex;
    }
}

TEST(CurveMeshes, FollowTheGroundAndTurnTheirNormalsWithIt) {
    const MeshGround ground{.height = [](Vec2 place) { return 3.0f + 0.5f * place.x; },
                            .normal = [](Vec2) { return Vec3(0, 1, 0); }};
    const std::vector<Vec3> eastwards{{0, 9, 0}, {20, 9, 0}};
    const Engine::MeshData mesh = BuildCurveMesh(Plank(), eastwards, &ground);
    ASSERT_EQ(mesh.positions.size(), 16u);
    // The second copy's far right corner lies 10 m along, half a metre to the right of the curve, which is -z.
    EXPECT_THAT(mesh.positions[7], IsNear(Vec3(10, 0.2f + 3.0f + 5.0f, -0.5f), 1e-5f));
    EXPECT_THAT(mesh.positions[0], IsNear(Vec3(0, 0.2f + 3.0f - 1.0f, 0.5f), 1e-5f));
    // What faced along the curve's start still does: it now faces east.
    EXPECT_THAT(mesh.normals[7], IsNear(Vec3(1, 0, 0), 1e-5f));

    MeshSource flat = Plank();
    flat.positions.assign(4, Vec3());
    flat.bounds = CalcBounds(flat.positions);
    EXPECT_THROW(BuildCurveMesh(flat, eastwards, nullptr), Engine::DataError);
}

TEST(WireMeshes, SpanEveryPairThatHasBothPositionsAndRotations) {
    // A thin cable a metre long, whose middle ring is off its axis.
    MeshSource cable;
    cable.positions = {{0, 0, 0}, {0.1f, 0, 0.5f}, {0, 0, 1}};
    cable.uv0 = {{0, 0}, {0, 0.5f}, {0, 1}};
    cable.colors.assign(3, {40, 40, 40, 255});
    cable.indices = {0, 1, 2};
    cable.bounds = CalcBounds(cable.positions);
    const std::vector<Vec3> three{{0, 5, 0}, {0, 5, 10}, {0, 4, 20}};
    const Quat quarter = Engine::AngleAxis(90.0f, Engine::Axis::up);
    const struct {
        std::size_t positions;
        std::vector<Quat> rotations;
        std::size_t spans;
    } cases[] = {
        {3, {Quat(), quarter, Quat()}, 2}, {3, {Quat(), quarter}, 1},
        {2, {Quat(), quarter, Quat()}, 1}, {3, {Quat()}, 0},
        {0, {Quat(), quarter}, 0},         {3, {}, 0},
    };
    for (const auto& each : cases) {
        const Engine::MeshData mesh = BuildWireMesh(cable, std::span(three).first(each.positions), each.rotations);
        EXPECT_EQ(mesh.positions.size(), 3 * each.spans) << each.positions << " " << each.rotations.size();
        EXPECT_EQ(mesh.indices.size(), 3 * each.spans);
        EXPECT_EQ(mesh.uv0.size(), 3 * each.spans);
        EXPECT_EQ(mesh.colors.size(), 3 * each.spans);
        EXPECT_TRUE(mesh.normals.empty());
        if (each.spans == 2) {
            // Halfway along the first span, turned halfway; the second span's indices follow the first's.
            EXPECT_THAT(mesh.positions[1],
                        IsNear(Vec3(0, 5, 5) + Engine::AngleAxis(45.0f, Engine::Axis::up) * Vec3(0.1f, 0, 0), 1e-5f));
            EXPECT_THAT(mesh.positions[5], IsNear(Vec3(0, 4, 20), 1e-5f));
            EXPECT_EQ(mesh.indices[3], 3u);
        }
    }
}

}  // namespace
}  // namespace Korvane::Tools
