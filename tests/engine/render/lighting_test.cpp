/*
 * Checks light, shadow, fog and sky by the colour of single points, with every test run on each of
 * three pipelines. The fixture's camera looks down at the origin on a white ground, so a grey
 * value there tells directly how much light arrives. Tests add lights and shapes with AddLight and
 * AddShape, change the environment or the camera, and call See, which takes a new picture each
 * time. Expected values are worked out from the ambient 0.2, which alone gives a grey of 51.
 */
#include "engine/render/assets/pipeline_asset.h"
#include "engine/render/assets/shader_collection.h"
#include "engine/render/scene/environment.h"
#include "engine/render/scene/light.h"
#include "engine/render/scene/mesh_renderer.h"
#include "render_support/render_test.h"

namespace {

using namespace Engine;
using Testing::PixelAt;

auto IsGrey(int value) {
    return IsColor(value, value, value);
}

/// White ground under a camera that looks down at it, with an ambient light of 0.2 and no sun; on each pipeline.
class Lighting : public Testing::RenderTest, public testing::WithParamInterface<const char*> {
protected:
    Lighting() : RenderTest({240, 160}) {
        // The camera and the ground are already there at this point, as members are initialised
        // before the constructor's body runs.
        Graphics::SetPipeline(Assets::Load<PipelineAsset>(std::string("pipelines/") + GetParam()));
        environment.ambientSky = environment.ambientEquator = environment.ambientGround = {0.2f, 0.2f, 0.2f};
    }

    MeshRenderer& AddShape(const std::string& shape, const Vec3& position, float size) {
        Object& object = Object::Create(shape);
        object.SetPosition(position);
        object.SetLocalScale(Vec3(size));
        auto& renderer = object.Add<MeshRenderer>();
        renderer.mesh = Assets::Load<Mesh>("builtin:" + shape);
        renderer.SetMaterial(Assets::Load<Material>("materials/default"));
        return renderer;
    }

    Light& AddLight(LightType type, const Vec3& position, const Vec3& direction, float intensity) {
        Object& object = Object::Create("Light");
        // The direction need not have unit length; the sun below is given as one of length 2.
        object.SetPose(position, LookRotation(direction));
        Light& light = object.Add<Light>();
        light.type = type;
        light.intensity = intensity;
        return light;
    }

    Color32 See(const Vec3& point) { return PixelAt(Graphics::Screenshot(), camera, point); }

    Environment& environment = Environment::Current();
    Camera& camera = AddCamera({0, 9, -9}, Vec3());
    MeshRenderer& ground = AddShape("plane", Vec3(), 40.0f);
};

INSTANTIATE_TEST_SUITE_P(Pipelines, Lighting, testing::Values("low", "medium", "high"));

TEST_P(Lighting, AmbientLightHasThreeColors) {
    environment.ambientSky = {1, 0, 0};
    environment.ambientEquator = {0, 1, 0};
    environment.ambientGround = {0, 0, 1};
    // At height 0 the ground would cut through the cube and hide its underside from the camera
    // below.
    ground.SetEnabled(false);
    AddShape("cube", Vec3(), 4.0f);
    EXPECT_THAT(See({0, 2, 0}), IsColor(255, 0, 0));
    EXPECT_THAT(See({0, 0, -2}), IsColor(0, 255, 0));
    camera.Owner().SetPosition({0, -9, -9});
    camera.Owner().LookAt(Vec3());
    EXPECT_THAT(See({0, -2, 0}), IsColor(0, 0, 255));
}

TEST_P(Lighting, ShadowsFallAwayFromTheSunEvenFromOutOfView) {
    // From 30 degrees above the horizon: 0.2 + 0.8 x 0.5 x (1.5 - 0.25) = 0.7.
    AddLight(LightType::Directional, Vec3(), {std::sqrt(3.0f), -1, 0}, 0.8f);
    // The sunlight moves the square root of 3 sideways for each metre down, so from a height of 20
    // m the shadow falls on the origin. The cube itself is outside the picture.
    MeshRenderer& caster = AddShape("cube", {-20 * std::sqrt(3.0f), 20, 0}, 2.0f);
    const Image image = Graphics::Screenshot();
    EXPECT_THAT(PixelAt(image, camera, Vec3()), IsGrey(51));
    EXPECT_THAT(PixelAt(image, camera, {0, 0, 2}), IsGrey(179));
    // The cube's shadow reaches 1 + 1.73 = 2.73 m along x, so these points are clear of it. The
    // uneven step spreads them over different places in the shadow map.
    for (float x = 3.5f; x < 8.0f; x += 0.13f) {
        EXPECT_THAT(PixelAt(image, camera, {x, 0, 0}), IsGrey(179)) << "the ground must not shadow itself";
    }

    ground.receiveShadows = false;
    EXPECT_THAT(See(Vec3()), IsGrey(179));
    ground.receiveShadows = true;
    caster.castShadows = ShadowCasting::Off;
    EXPECT_THAT(See(Vec3()), IsGrey(179));
    caster.castShadows = ShadowCasting::ShadowsOnly;
    // From 4 m up the shadow still falls on the origin, and the caster is now in view. Looking
    // through its place must show the lit ground behind it.
    caster.Owner().SetPosition({-4 * std::sqrt(3.0f), 4, 0});
    EXPECT_THAT(See(Vec3()), IsGrey(51));
    EXPECT_THAT(See(caster.Owner().Position() + Vec3(0.9f, 0, 0)), IsGrey(179));
}

TEST_P(Lighting, PlantsCastTheirOwnShadowOrOnTheCheapestPipelineARoundOne) {
    AddLight(LightType::Directional, Vec3(), {std::sqrt(3.0f), -1, 0}, 0.8f);
    MeshRenderer& plant = AddShape("cube", {-4 * std::sqrt(3.0f), 4, 0}, 2.0f);
    plant.Owner().SetLayer(Layer::Named("TerrainPlant"));
    const Image image = Graphics::Screenshot();
    EXPECT_THAT(PixelAt(image, camera, Vec3()), IsGrey(51));
    EXPECT_THAT(PixelAt(image, camera, {0, 0, 1.5f}), IsGrey(179));
    // Near the edge of the cube's shadow, but outside the ball's.
    const bool isRound = GetParam() == std::string_view("low");
    // The cube is 1 m wide to each side, so 0.9 is still in its shadow.
    EXPECT_THAT(PixelAt(image, camera, {0, 0, 0.9f}), IsGrey(isRound ? 179 : 51));
}

TEST_P(Lighting, AHeadlightLightsTheRoadAheadAndALampAllAround) {
    Light& light = AddLight(LightType::Spot, {-6, 1, 0}, {1, -0.1f, 0}, 1.0f);
    light.range = 30.0f;
    for (int index = 0; index < 6; ++index) {  // Weak ones must not crowd it out.
        AddLight(LightType::Point, {index, 0.5f, 12}, Axis::up, 0.3f).range = 2.0f;
    }
    // This point is 10 m ahead of the lamp. The next two are behind it and 45 degrees to its side,
    // outside the cone.
    EXPECT_GT(See({4, 0, 0}).r, 140);
    EXPECT_THAT(See({-8, 0, 0}), IsGrey(51));
    EXPECT_THAT(See({-2, 0, 4}), IsGrey(51));

    light.type = LightType::Point;
    light.range = 5.0f;
    // As a point light it shines backwards too: this point is about 2.2 m away, and the origin, 6
    // m away, is out of range.
    EXPECT_GT(See({-8, 0, 0}).r, 140);
    EXPECT_THAT(See({0, 0, 0}), IsGrey(51));
}

TEST_P(Lighting, FogThickensWithDistanceAndMeetsTheSky) {
    environment.fogColor = {1, 0.2f, 0.2f};
    // The origin is 9 x 1.41 m from the camera, so 5 m of the way are in fog. With a density of
    // 0.2 that leaves 1 / e = 0.37 of the ground: red is 0.2 x 0.37 + 0.63 = 0.7, or 180.
    environment.fogStart = camera.Owner().Position().y * std::sqrt(2.0f) - 5.0f;
    environment.fogDensity = 0.2f;
    EXPECT_THAT(See(Vec3()), IsColor(180, 51, 51)) << "1 / e of the ground is left";
    camera.fog = false;
    EXPECT_THAT(See(Vec3()), IsGrey(51));

    camera.fog = true;
    environment.fogDensity = 0.0f;
    environment.fogEnd = 20.0f;
    environment.sky = Assets::Load<Material>("materials/sky");
    environment.sky->SetFloat("_CloudCover", 0.0f);
    camera.Owner().SetPose({0, 1, 5}, FromEuler({0, 180, 0}));
    // At 22.5 m this is past the fog's end at 20 m, so only the fog's colour should be left, and
    // the sky at the horizon has to match it.
    const Color32 farGround = See({0, 0, -17.5f});
    const Color32 horizon = See({0, 0.5f, -500});
    EXPECT_GT(farGround.r, 240);
    EXPECT_NEAR(horizon.g, farGround.g, 4);
    EXPECT_GT(See({0, 50, -100}).b, 120);
}

TEST_P(Lighting, FarThingsFadeIntoTheSkyBehindThemAndAreLeftOutBeyondTheFogsEnd) {
    environment.fogColor = {1, 0.2f, 0.2f};
    environment.fogDensity = 0.0f;
    environment.sky = Assets::Load<Material>("materials/sky");
    environment.sky->SetFloat("_CloudCover", 0.0f);
    // The end is given as a distance times the camera's LodScale: 45 m less the inset of 5 m.
    environment.fogEndLod = 45.0f * camera.LodScale();
    environment.fogEndInset = 5.0f;  // 40 m for this camera.
    ground.SetEnabled(false);
    camera.Owner().SetPose({0, 1, 5}, FromEuler({-15, 180, 0}));

    // 39 m off and 19 degrees up, mostly hidden: high above the haze it turns blue, not red.
    MeshRenderer& roof = AddShape("cube", {0, 13.5f, -31.5f}, 2.0f);
    const Color32 fading = See(roof.Owner().Position());
    EXPECT_GT(fading.b, fading.r + 40);

    const Vec3 beyond{0, 16, -42};  // 49 m off.
    roof.Owner().SetPosition(beyond);
    roof.SetEnabled(false);
    // The sky is first taken without the roof, so that both its colour and its number of draws can
    // be compared.
    const Color32 sky = See(beyond);
    const int skyDraws = Graphics::LastFrame().drawCalls;
    roof.SetEnabled(true);
    EXPECT_EQ(See(beyond), sky);
    EXPECT_EQ(Graphics::LastFrame().drawCalls, skyDraws) << "what only fog would show is not drawn";

    // A narrower view has a smaller LodScale, so the same fogEndLod now reaches past 49 m and the
    // roof is drawn.
    camera.fieldOfView /= 2.0f;  // A narrow camera picks nearer levels of detail, and sees as far as they reach.
    Graphics::Screenshot();
    EXPECT_EQ(Graphics::LastFrame().drawCalls, skyDraws + 1);
}

TEST_P(Lighting, EveryVariantOfTheStandardShadersCompiles) {
    Content::AddFile("all.json", R"({"materials": [
        {"shader": "shaders/lit.glsl", "keywords": ["BASE_MAP", "ALPHA_CUTOUT", "DOUBLE_SIDED"]},
        {"shader": "shaders/lit.glsl", "keywords": ["_RECEIVE_SHADOWS_OFF"]},
        {"shader": "shaders/unlit.glsl", "keywords": ["ADDITIVE", "ALPHA_CUTOUT"]},
        {"shader": "shaders/unlit.glsl", "keywords": ["NO_FOG"]}]})");
    environment.reflection = std::make_shared<Texture>(Int2(1), TextureOptions{.shape = TextureShape::Cube});
    Graphics::SetDrawing(true);
    Assets::Load<ShaderCollection>("all")->WarmUp();
    // The ground still has to show the plain ambient light after all variants were prepared.
    EXPECT_THAT(See(Vec3()), IsGrey(51));
}

}  // namespace
