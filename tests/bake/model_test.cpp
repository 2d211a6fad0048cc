/*
 * Checks model recipes at two depths. The geometry tests build a model in memory and measure its
 * groups by volume, bounds, colour and normal, while the others bake a file and look at its bytes,
 * its error text or the mesh the engine loads from it. Expected numbers are worked out by hand
 * from the recipe, so a change to a shape's defaults shows up here.
 */
#include "bake/model/model.h"

#include "bake/bake_test.h"
#include "engine/core/jobs.h"
#include "engine/render/assets/mesh.h"

namespace Bake {
namespace {

using testing::HasSubstr;

// Takes the same parsed recipe to the builder without writing a file, so a test can look at the
// groups directly.
Model Build(std::string_view recipe) {
    ModelRecipe read;
    ReadContent(Json::ParseContent(recipe, "test"), read);
    return BuildModel(read);
}

/// Negative for a model that is inside out, and wrong for one with a hole, as none is about the origin.
float VolumeOf(const Model::Group& group) {
    float volume = 0.0f;
    for (size_t first = 0; first < group.indices.size(); first += 3) {
        // Moving every corner by one leaves a closed surface's volume as it was, but takes faces
        // off planes through the origin. A face on such a plane adds nothing to the sum, so its
        // absence would go unnoticed.
        const auto at = [&](size_t corner) { return group.vertices[group.indices[first + corner]].position + 1.0f; };
        // Each triangle spans a tetrahedron with the origin, whose signed volume is a sixth of the
        // triple product. Parts outside the solid cancel out between facing and averted triangles.
        volume += glm::dot(at(0), glm::cross(at(1), at(2))) / 6.0f;
    }
    return volume;
}

// The group must have at least one vertex, as the first one seeds the bounds.
Bounds BoundsOf(const Model::Group& group) {
    Bounds bounds{group.vertices.front().position};
    for (const Corner& vertex : group.vertices) {
        bounds.Encapsulate(vertex.position);
    }
    return bounds;
}

using Models = BakeTest;

TEST_F(Models, EveryShapeIsClosedAndRightSideOut) {
    // Volumes follow from the recipe. The mirrored box is 1 x 1 x 1, doubled by its scale and
    // again by its mirror image, which gives 4; both the mirror and the negative scale would turn
    // it inside out if the winding were not corrected. The walled square is 9 less a core of 1. A
    // four-sided ring of radius 1 is a square of area 2, so the cone of height 3 holds 2 and the
    // tube of length 3 holds 6.
    const std::pair<const char*, float> cases[] = {
        {R"({"box": [1, 2, 3]})", 6.0f},
        {R"({"box": 2, "bevel": 1})", 4.0f / 3.0f},  // An octahedron.
        {R"({"box": [[1, 2], [0, 1], [0, 1]], "mirror": "X", "scale": [1, -2, 1]})", 4.0f},
        {R"({"extrude": {"outline": [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]]}})", 3.0f},
        {R"({"extrude": {"axis": "Y", "outline": [[0, 0], [0, 1], [1, 0]], "span": [2, 0]}})", 1.0f},
        {R"({"extrude": {"axis": "Z", "outline": [[0, 0], [3, 0], [3, 3], [0, 3]], "wall": 1}})", 8.0f},
        {R"({"extrude": {"outline": [[0, 0], [2, 0], [2, 2]], "thickness": 0.5}})", 2.0f},
        {R"({"lathe": {"profile": [[0, 0], [1, 0], [0, 3]], "sides": 4}})", 2.0f},
        {R"({"lathe": {"axis": "X", "profile": [[0, 0], [1, 0], [1, 1], [0, 1]], "sides": 4}})", 2.0f},
        {R"({"tube": {"path": [[0, 0, 0], [0, 3, 0]], "radius": 1, "sides": 4}})", 6.0f},
        {R"({"sphere": {"radius": 1, "detail": 24}})", 4.0f / 3.0f * pi},
    };
    for (const auto& [recipe, volume] : cases) {
        EXPECT_NEAR(VolumeOf(Build(recipe).groups.at(0)), volume, 0.01f) << recipe;
    }
}

TEST_F(Models, PartsInheritTheirStyleAndArePlacedRepeatedAndMirrored) {
    const char* recipe = R"({"color": "#ff0000", "materials": ["glass"], "position": [0, 10, 0], "parts": [
        {"box": 1, "position": [2, 0, 0], "repeat": {"count": 3, "step": [0, 0, 2]}, "mirror": "X"},
        {"box": 1, "material": "glass", "position": [0, 0, 3], "repeat": {"count": 2, "turn": [0, 90, 0]}}]})";
    const Model model = Build(recipe);
    ASSERT_EQ(model.groups.size(), 2u);
    // Glass is group 0 because the "materials" list names it first, though the part using it comes
    // second. Its two boxes stand at (0, 10, 3) and, after the quarter turn, at (3, 10, 0), so
    // their bounds centre on 1.5 in x and z.
    EXPECT_THAT(BoundsOf(model.groups[0]).center, IsNear(Vec3(1.5f, 10.0f, 1.5f), 1e-4f));
    // Three boxes at z 0, 2 and 4, each with its mirror image at x -2, reach half a unit beyond
    // the outermost centres.
    EXPECT_EQ(BoundsOf(model.groups[1]), Bounds::FromMinMax({-2.5f, 9.5f, -0.5f}, {2.5f, 10.5f, 4.5f}));
    // Six boxes of six faces, with four vertices to a face.
    EXPECT_EQ(model.groups[1].vertices.size(), 6u * 24u);
    EXPECT_EQ(model.groups[1].vertices[0].color, Vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(Models, OcclusionDarkensWhatIsCoveredButNotAFaceThatOnlyEndsInsideAnotherPart) {
    // The slab's underside hangs 0.1 above the ground, well within the reach of 0.5, so it must go
    // dark. Its top is open, but the corners at x = -3 lie inside the cap, which spans -3.2 to
    // -2.9. Sampling those corners as they stand would darken the whole top.
    const char* recipe = R"({"occlusion": {"strength": 1, "reach": 0.5, "ground": 0}, "parts": [
        {"box": [[-3, 3], [0.1, 1], [-1, 1]]}, {"box": [[-3.2, -2.9], [0.2, 1.02], [-1.1, 1.1]], "material": "cap"}]})";
    const Model model = Build(recipe);
    for (const Corner& vertex : model.groups[0].vertices) {
        if (vertex.normal.y > 0.9f) {
            EXPECT_GT(vertex.color.r, 0.9f);
        } else if (vertex.normal.y < -0.9f) {
            EXPECT_LT(vertex.color.r, 0.25f);
        }
    }
}

TEST_F(Models, TheGameLoadsWhatWasBuiltWithItsHandednessColoursAndBones) {
    const char* recipe = R"({
        "skeleton": [{"name": "root"}, {"name": "tip", "parent": "root", "position": [4, 0, 0]}],
        "bones": ["root", "tip"], "color": "#204080", "panel": [[1, 0, 2], [1, 1, 2], [4, 1, 2], [4, 0, 2]]})";
    ASSERT_EQ(BakeOne({"model", BakeModel}, recipe), "");
    Content::AddFolder(setup.data);
    const MeshData mesh = Mesh::Load("test.glb")->Data();

    // The corner is looked up by position, so the test does not depend on vertex order. If it is
    // not found, the index equals the size and the next at() throws.
    const size_t corner = std::ranges::find(mesh.positions, Vec3(1.0f, 1.0f, 2.0f)) - mesh.positions.begin();
    EXPECT_EQ(mesh.normals.at(corner), -Axis::forward);
    EXPECT_EQ(mesh.uv0.at(corner), Vec2(0.0f, 1.0f));
    EXPECT_EQ(mesh.colors.at(corner), (Color32{0x20, 0x40, 0x80, 0xff}));
    // The corner at x = 1 is a quarter of the way from the root at 0 to the tip at 4, so the
    // weights are 0.75 and 0.25.
    EXPECT_EQ(mesh.weights.at(corner), Vec4(0.75f, 0.25f, 0.0f, 0.0f));
    EXPECT_EQ(mesh.jointNames.at(mesh.joints.at(corner).y), "tip");
    // The bind pose takes a point into the bone's own space: one unit above the tip becomes one
    // unit above the origin.
    EXPECT_EQ(TransformPoint(mesh.bindPoses.at(1), {4.0f, 1.0f, 0.0f}), Axis::up);
    const auto at = [&](size_t index) { return mesh.positions[mesh.indices[index]]; };
    EXPECT_LT(glm::cross(at(1) - at(0), at(2) - at(0)).z, 0.0f);
}

TEST_F(Models, BakeToTheSameBytesOnAnyNumberOfThreads) {
    const Kind kind{"model", BakeModel};
    const char* recipe = R"({"occlusion": {}, "mottle": 0.2, "sphere": {}, "rough": {},
                             "repeat": {"count": 30, "scatter": 1, "tilt": 90}})";
    ASSERT_EQ(BakeOne(kind, recipe), "");
    const Bytes first = Output("test.glb");
    // The first output goes, so that the second bake has to write the file anew on its single
    // thread.
    remove_all(setup.data);
    Jobs::SetThreadLimit(1);
    ASSERT_EQ(BakeOne(kind, recipe), "");
    EXPECT_TRUE(Output("test.glb") == first);
}

TEST_F(Models, FaultsAreRefusedWithTheirPlace) {
    // Places count from zero, so "parts[1]" is the second part. A bone that names itself as its
    // parent is refused as unknown, and a scale of zero leaves no face with any area.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"parts": [{"box": 1}, {"bocks": 1}]})", "parts[1]"},
        {R"({"box": 1, "sphere": {}})", "only one shape"},
        {R"({"tube": {"path": [[0, 0, 0], [0, 0, 0]]}})", "a path needs"},
        {R"({"box": 1, "bones": ["spine"]})", "no bone \"spine\""},
        {R"({"box": 1, "skeleton": [{"name": "a", "parent": "a"}]})", "no bone \"a\""},
        {R"({"box": 1, "scale": 0})", "no faces"},
    };
    for (const auto& [recipe, message] : cases) {
        EXPECT_THAT(BakeOne({"model", BakeModel}, recipe), HasSubstr(message));
    }
}

}  // namespace
}  // namespace Bake
