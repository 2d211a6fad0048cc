/*
 * Checks particles, lines and skinned meshes, partly by their numbers and partly by rendering them
 * and reading single pixels. The fixture sets up an orthographic camera with a black background
 * that looks along z, and SeenAt captures its view anew at each call. A change to a component or a
 * bone can thus be tested without running a frame in between.
 */
#include "engine/render/animation/skinned_mesh_renderer.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/register.h"
#include "engine/render/scene/camera.h"
#include "support/engine_test.h"

namespace {

using namespace Engine;

class EffectsTest : public Testing::EngineTest {
protected:
    EffectsTest() {
        Testing::UseBakedContent();
        RegisterRenderTypes();
        camera = Spawn(R"({"position": [0, 0, -10],
            "Camera": {"orthographic": true, "orthographicSize": 5, "clear": "Color", "background": "#000000"}})")
                     .Get<Camera>();
    }

    // The fields go behind the material and a comma, so they must hold at least one entry.
    ParticleSystem& Particles(const std::string& fields) {
        return Spawn(R"({"ParticleSystem": {"material": {"shader": "shaders/particle.glsl", "keywords": ["UNLIT"],
            "properties": {"_Edge": 50}}, )" +
                     fields + "}}")
            .Require<ParticleSystem>();
    }

    /// What the camera sees at a point of the plane z = 0.
    Color32 SeenAt(Vec2 point) {
        // The view reaches from -5 to 5 on both axes and the picture has 100 pixels a side, so a
        // unit is 10 pixels. The point (1.3, 1.5) becomes pixel (63, 65). Points must lie within
        // the view.
        const Int2 pixel((point + 5.0f) * 10.0f);
        return camera->Capture({100, 100}).At(pixel.x, pixel.y);
    }

    static constexpr Color32 black{0, 0, 0, 255};
    static constexpr Color32 white{255, 255, 255, 255};

    Camera* camera;
};

TEST_F(EffectsTest, ACallOverridesOnlyWhatItNamesAndParticlesFallAndDie) {
    ParticleSystem& system =
        Particles(R"("emitter": {"lifetime": 1.5, "size": 3, "speed": 7, "gravity": 1, "maxParticles": 3})");
    // The turn makes particles leave along +x, which tells the system's own direction from its
    // unturned one.
    system.Owner().SetPose({5, 0, 0}, AngleAxis(-90.0f, Axis::forward));
    system.Emit({.position = Vec3(0, 10, 0), .velocity = Vec3(2, 0, 0)}, 1);
    system.Emit({.startSize3D = Vec3(1, 2, 1)}, 5);
    // One and five were asked for, but maxParticles is 3.
    ASSERT_EQ(system.ParticleCount(), 3);
    RunSeconds(1.0);

    const std::span<const Particle> particles = system.Emitter().Particles();
    // A position given in the call is taken as it is, without the owner's (5, 0, 0). In 1 s the
    // fall is 9.81 / 2 = 4.905.
    EXPECT_THAT(particles[0].position, IsNear(Vec3(2, 10 - 4.905f, 0), 1e-3f));
    EXPECT_EQ(particles[0].startSize, Vec3(3.0f));
    // Without a position or velocity, the particle starts at the owner and moves at speed 7: 5 + 7
    // = 12.
    EXPECT_THAT(particles[1].position, IsNear(Vec3(12, -4.905f, 0), 1e-3f));
    EXPECT_EQ(particles[1].startSize, Vec3(1, 2, 1));
    // The bounds include the size of the particle: half of 2 around (12, -4.905) reaches (13,
    // -5.905).
    EXPECT_TRUE(system.WorldBounds().Contains({13, -5.9f, 0}));

    // Brings the age to 1.6 s, just past the lifetime of 1.5.
    RunSeconds(0.6);
    EXPECT_EQ(system.ParticleCount(), 0);
    system.Emit({.velocity = Vec3(NAN)}, 1);
    EXPECT_EQ(system.ParticleCount(), 0);
    system.Emit({}, 3);
    // The old span serves for its address alone, as its particles are dead by now.
    EXPECT_EQ(system.Emitter().Particles().data(), particles.data()) << "the storage is kept";
}

TEST_F(EffectsTest, TheRateHoldsAtAnyFrameRateAndEndsWithTheDuration) {
    for (const double seconds : {1.0 / 15.0, 1.0 / 144.0}) {
        frameSeconds = seconds;
        ParticleSystem& system = Particles(R"("burst": 5, "rate": 10.25, "duration": 2, "emitter": {"lifetime": 9})");
        RunSeconds(3.0);
        // The burst of 5 and 10.25 * 2 = 20.5 make 25.5, of which 25 are whole. The lifetime of 9
        // keeps them all alive until the count.
        EXPECT_EQ(system.ParticleCount(), 25);
        EXPECT_FALSE(system.IsPlaying());
    }
}

TEST_F(EffectsTest, EachShapeCoversWhatItShould) {
    struct Case {
        std::string fields;
        Vec2 covered;
        Vec2 bare;
    };
    const Case cases[] = {
        {R"("shape": "Billboard")", {1.0f, 0.8f}, {1.9f, 0.9f}},
        {R"("shape": "Stretched", "stretch": 1)", {3.0f, 2.0f}, {-1.0f, 2.0f}},
        {R"("shape": "Mesh", "mesh": "builtin:cube", "materials": [{"shader": "shaders/unlit.glsl"}], "material": null)",
         {1.9f, 0.9f},
         {2.2f, 0.0f}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.fields);
        const bool isMesh = each.fields.find("Mesh") != std::string::npos;
        // The mesh case brings its own materials, so it cannot go through Particles, which adds
        // one.
        ParticleSystem& system = isMesh
                                     ? Spawn(R"({"ParticleSystem": {)" + each.fields + "}}").Require<ParticleSystem>()
                                     : Particles(each.fields);
        system.Emit(
            {.position = Vec3(1, 0, 0), .velocity = Vec3(4, 4, 0), .startSize = 2.0f, .startColor = Color{1, 0, 0}}, 1);
        // No frame has run since the emission, so the particle is still at (1, 0, 0).
        EXPECT_EQ(SeenAt(each.covered), (Color32{255, 0, 0, 255}));
        EXPECT_EQ(SeenAt(each.bare), black);
        // Otherwise this shape would still be in view when the next one is checked.
        system.Owner().DestroyNow();
    }
}

TEST_F(EffectsTest, ALineFacesTheCameraAndFollowsItsPoints) {
    auto& line = Spawn(R"({"position": [1, 3, 0], "LineRenderer": {"material": {"shader": "shaders/unlit.glsl"},
        "width": 1, "points": [[0, 0, 0], [0, -2, 0]]}})")
                     .Require<LineRenderer>();
    // The owner is at (1, 3), so the line runs down from y = 3 to 1 and, at width 1, covers x from
    // 0.5 to 1.5.
    EXPECT_EQ(SeenAt({1.3f, 1.5f}), white);
    EXPECT_EQ(SeenAt({1.7f, 1.5f}), black);
    EXPECT_EQ(SeenAt({1.0f, -2.0f}), black);
    // Moves the end to y = 3 - 6 = -3, past the point that was black. Writing to the points is
    // enough.
    line.points[1].y = -6.0f;
    EXPECT_EQ(SeenAt({1.0f, -2.0f}), white);
}

TEST_F(EffectsTest, ASkinnedMeshAndItsBoundsFollowTheBonesOfItsOwnCopy) {
    const auto mesh = Assets::Load<Mesh>("builtin:quad");
    MeshData& data = mesh->Edit();
    for (const Vec3& position : data.positions) {
        // The upper corners follow joint 1 and the lower ones joint 0, each with full weight, so
        // moving Top stretches the quad.
        data.joints.emplace_back(position.y > 0.0f ? 1 : 0, 0, 0, 0);
        data.weights.emplace_back(1, 0, 0, 0);
    }
    data.jointNames = {"Foot", "Top"};
    // Undoes the rest position of Top, half a unit above Foot, so the quad keeps its shape until a
    // bone moves.
    data.bindPoses = {Mat4(1.0f), Compose({0, -0.5f, 0}, Quat())};
    const std::string renderer =
        R"("SkinnedMeshRenderer": {"mesh": "builtin:quad", "material": {"shader": "shaders/unlit.glsl"}})";
    Object& tree = Spawn("{" + renderer + R"(, "position": [2, 0, 0],
        "children": [{"name": "Foot", "children": [{"name": "Top", "position": [0, 0.5, 0]}]}]})");
    const auto& skin = tree.Require<SkinnedMeshRenderer>();
    EXPECT_EQ(&skin.RootBone(), tree.Find("Foot"));
    EXPECT_EQ(SeenAt({2.0f, 2.5f}), black);

    tree.Find("Foot/Top")->SetLocalPosition({0, 3, 0});
    EXPECT_EQ(SeenAt({2.0f, 2.5f}), white);
    // The upper corners were level with Top and follow it to y = 3, while the lower ones stay with
    // Foot at -0.5.
    EXPECT_EQ(skin.WorldBounds(), Bounds::FromMinMax({1.5f, -0.5f, 0}, {2.5f, 3, 0}));
    // The same renderer without the child objects has no bones to bind to, and the message names
    // the first.
    EXPECT_THAT(Testing::MessageThrownBy([&] { Spawn("{" + renderer + "}"); }), testing::HasSubstr("bone \"Foot\""));
}

}  // namespace
