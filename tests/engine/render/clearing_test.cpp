/*
 * Draws one whole scene on each pipeline, first by day and then by night, and checks a few loose
 * bounds besides saving the pictures. Both pictures use the same objects: the night is made by
 * recolouring the light, the environment and the sky, so the day picture has to be taken first.
 */
#include "render_support/clearing.h"

#include "engine/render/assets/pipeline_asset.h"
#include "render_support/render_test.h"

namespace {

using namespace Engine;
using Testing::PixelAt;

/// Leaves pictures of each pipeline by day and by night in build/shots, for a person to look at.
class Clearing : public Testing::RenderTest, public testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Pipelines, Clearing, testing::Values("low", "medium", "high"));

TEST_P(Clearing, IsDrawnInAFewInstancedDrawsByDayAndByHeadlight) {
    Graphics::SetPipeline(Assets::Load<PipelineAsset>(fmt::format("pipelines/{}", GetParam())));
    Testing::AddClearing();
    Object& daylight = Testing::AddDaylight();
    Environment& environment = Environment::Current();
    environment.fogEnd = 85.0f;
    Camera& camera = AddCamera({-3.5f, 4.0f, -11.0f}, {0.5f, 2.6f, 8.0f});
    camera.fieldOfView = 45.0f;
    camera.postProcessProfile = Assets::Load<PostProcessProfile>("pipelines/post_process");

    const Image day = Shot(fmt::format("clearing_day_{}", GetParam()));
    EXPECT_LT(Graphics::LastFrame().drawCalls, 35);
    const Color32 track = PixelAt(day, camera, {0, 0, 8});
    // More red than blue means that an earthy colour is seen here, not blue haze.
    EXPECT_GT(track.r, track.b);

    daylight.Require<Light>().color = {0.1f, 0.13f, 0.2f};
    environment.ambientSky = environment.ambientEquator = {0.13f, 0.17f, 0.27f};
    environment.ambientGround = environment.fogColor = {0.06f, 0.08f, 0.13f};
    environment.sky->SetColor("_SkyColor", {0.02f, 0.03f, 0.08f});
    environment.sky->SetColor("_HorizonColor", {0.05f, 0.08f, 0.15f});
    environment.sky->SetColor("_FogScatterColor", {0.12f, 0.15f, 0.22f});
    for (const float x : {-0.8f, 0.8f}) {
        // Two lamps 1.6 m apart shine along z and tilt 6 degrees down.
        Spawn(R"({"rotation": [6, 0, 0],
                  "Light": {"type": "Spot", "color": "#ffe6b8", "intensity": 1.2, "range": 45, "spotAngle": 70}})")
            .SetPosition({x, 1.2f, 2.0f});
    }
    const Image night = Shot(fmt::format("clearing_night_{}", GetParam()));
    // The lamps stand at z = 2 and shine forwards, so z = 10 is in their light and z = 1 is behind
    // them.
    EXPECT_GT(PixelAt(night, camera, {0, 0, 10}).r, 3 * PixelAt(night, camera, {0, 0, 1}).r);
}

}  // namespace
