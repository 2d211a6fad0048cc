/*
 * Turns what one camera sees into GL draws. Draw gathers items into the DrawList, writes camera,
 * light and fog values to the device's shared block, renders the shadow map, then selects the
 * picture's canvas and draws the visible batches around the sky. Shadows are batched first,
 * because that records the area of the casters by which visible items are then tested. Both steps
 * fill the same Batches member, so the shadow batches are drawn before the visible ones replace
 * them. Warming up sends a tiny triangle through the same choice of features.
 */
#include "engine/render/internal/camera_pass.h"

#include <algorithm>
#include <bit>

#include "engine/core/per_run.h"
#include "engine/render/internal/stage.h"

namespace Engine {
namespace {

/// The share of the way to the fog's end at which the last ramp of fog begins.
constexpr float fogRampStart = 0.82f;

/// Odd counts are rounded up, so that fewer variants have to be compiled.
int LampSlots(int count, const PipelineAsset& pipeline) {
    // The limit wins over the rounding: with maxLamps 5, a count of 1 gives 2, 3 gives 4, and 5
    // gives min(6, 5) = 5.
    return std::min(count + count % 2, pipeline.maxLamps);
}

// A batch out of shadow gets ShadowQuality::Off whatever the pipeline asks for, and a reflection
// counts only together with pixel lighting.
ShaderFeatures FeaturesFor(const PipelineAsset& pipeline, bool isShadowed, int lampCount) {
    return {.shadows = static_cast<std::uint8_t>(isShadowed ? pipeline.shadows : ShadowQuality::Off),
            .lamps = static_cast<std::uint8_t>(LampSlots(lampCount, pipeline)),
            .pixelLighting = pipeline.pixelLighting,
            .reflectionMap = pipeline.pixelLighting && Environment::Current().reflection};
}

void SetCameraValues(PropertyBlock& values, const Object& eye) {
    values.SetVector("_CameraPosition", Vec4(eye.Position(), 1.0f));
    values.SetVector("_CameraRight", Vec4(eye.Right(), 0.0f));
    values.SetVector("_CameraUp", Vec4(eye.Up(), 0.0f));
    values.SetVector("_CameraForward", Vec4(eye.Forward(), 0.0f));
}

void SetLightValues(PropertyBlock& values, const Environment& environment) {
    const Light* sun = Light::Sun();
    // Points towards the sun, against the way its light travels. Without a sun it is still a unit
    // vector, and the black colour below takes the light away.
    values.SetVector("_SunDirection", Vec4(sun ? -sun->Owner().Forward() : Axis::up, 0.0f));
    values.SetColor("_SunColor", sun ? sun->color * sun->intensity : Color::Black());
    values.SetColor("_AmbientSky", environment.ambientSky);
    values.SetColor("_AmbientEquator", environment.ambientEquator);
    values.SetColor("_AmbientGround", environment.ambientGround);
    values.SetTexture("_Reflection", environment.reflection);
}

void SetFogValues(PropertyBlock& values, const Environment& environment, const Camera& camera) {
    Vec4 fog(environment.fogDensity, environment.fogStart, 0.0f, 0.0f);
    if (const float end = environment.FogEndFor(camera); end < infinity) {
        // As distance * z + w, these two make a line that is 0 at the start of the ramp and 1 at
        // the fog's end. With an end of 100, z is 1 / 18 and w is -0.82 / 0.18, about -4.56, so 82
        // gives 0 and 100 gives 1. An infinite end leaves both at 0.
        fog.z = 1.0f / (end * (1.0f - fogRampStart));
        fog.w = -fogRampStart / (1.0f - fogRampStart);
    }
    // A camera without fog writes zeros instead of skipping the value, since the block is shared
    // and would keep the fog of the camera before.
    values.SetVector("_FogParams", camera.fog ? fog : Vec4());
    values.SetColor("_FogColor", environment.fogColor);
    for (const PropertyId id : {"_FogScatterColor", "_FogScatterDir", "_ScatterAngle"}) {
        values.SetVector(id, environment.sky ? environment.sky->GetVector(id) : Vec4());
    }
    // Far things fade into the sky behind them, not into one colour that a slope seen from below stands out against.
    // Without a sky the background is one colour, and so is the fog.
    const Material* sky = environment.sky.get();
    values.SetColor("_FogSkyColor", sky ? sky->GetColor("_SkyColor") : environment.fogColor);
    values.SetColor("_FogHorizonColor", sky ? sky->GetColor("_HorizonColor") : environment.fogColor);
}

RenderState StateFor(const Material& material, int passIndex, bool isMirrored) {
    RenderState state = material.State(passIndex);
    // A mirroring matrix reverses the winding of triangles, so front and back trade places.
    // Without culling there is nothing to trade.
    if (isMirrored && state.cull != Cull::Off) {
        state.cull = state.cull == Cull::Back ? Cull::Front : Cull::Back;
    }
    return state;
}

void DrawAlone(const PassSetup& setup, std::span<const Vec3> corners) {
    std::vector<Immediate::Vertex> vertices;
    for (const Vec3& corner : corners) {
        vertices.push_back({corner});
    }
    if (Device::Get().Use(setup)) {
        Device::Get().Draw(vertices);
    }
}

}  // namespace

void CameraPass::Draw(Camera& camera, const Canvas& canvas) {
    // The list holds a view from Collect until the picture ends. A nested call would empty the
    // list and replace the batches while they are being drawn.
    if (draws.GetView()) {
        throw Error("a camera cannot be drawn from inside the drawing of another");
    }
    const View view(camera);
    const auto reset = [](DrawList* list) { list->Reset(); };
    // Declared after the view and so destroyed before it: the list lets go of its pointer while
    // the view still exists, also when something below throws.
    const std::unique_ptr<DrawList, decltype(reset)> resetAtEnd(&draws);
    Collect(camera, view);

    Device& device = Device::Get();
    const Environment& environment = Environment::Current();
    SetCameraValues(device.builtIns, camera.Owner());
    SetLightValues(device.builtIns, environment);
    SetFogValues(device.builtIns, environment, camera);
    DrawShadowMap(view);

    // The shadow map may have left its own canvas and matrix in place, so the picture's are set
    // after it.
    device.Select(canvas);
    device.builtIns.SetMatrix("_WorldToClip", view.worldToClip);
    device.ClearDepth();
    if (camera.clear != CameraClear::DepthOnly) {
        // Blending leaves colours multiplied by their alpha, so the background starts that way too.
        device.ClearColor((camera.background * camera.background.a).WithAlpha(camera.background.a));
    }
    draws.BatchVisible(batches);
    device.SetInstances(batches.instances);
    auto batch = batches.list.begin();
    // Merge leaves solid batches at the front of the list, so one iterator serves both loops and
    // the sky falls between them, where blended things can mix with it.
    for (; batch != batches.list.end() && batch->queue <= RenderQueue::Cutout; ++batch) {
        DrawVisible(*batch, view);
    }
    if (camera.clear == CameraClear::Sky && environment.sky && !camera.orthographic) {
        DrawSky(*environment.sky, view);
    }
    for (; batch != batches.list.end(); ++batch) {
        DrawVisible(*batch, view);
    }
}

void CameraPass::Collect(Camera& camera, const View& view) {
    // The view has to be in place before anything is added, because each Add culls against it at
    // once.
    draws.Reset(&view);
    draws.Add(camera.Submissions());
    camera.pictureDraws = &draws;
    Graphics::OnFaceCamera().Raise(camera);
    Graphics::OnPreCull().Raise(camera);
    PerRun<Stage>().SubmitRenderers(camera);
    camera.pictureDraws = nullptr;
}

void CameraPass::DrawShadowMap(const View& view) {
    draws.BatchShadows(batches);
    // The old map and values stay set, but no batch asks for them: without casters there is no
    // caster area, so MayLieInShadow is false and the visible variants have shadows off.
    if (batches.list.empty()) {
        return;
    }
    const int side = view.pipeline->shadowMapSize;
    if (!shadowMap || shadowMap->Width() != side) {
        shadowMap = std::make_shared<ShadowTexture>(side);
    }
    Device& device = Device::Get();
    device.Select(GpuTexture::CanvasOf(*shadowMap));
    device.ClearDepth();
    device.builtIns.SetMatrix("_WorldToClip", view.shadow->worldToClip);
    device.SetInstances(batches.instances);
    for (const Batches::Batch& batch : batches.list) {
        DrawBatch(batch, batch.key.material->PassIndex("Shadow"), {});
    }
    device.builtIns.SetTexture("_ShadowMap", shadowMap);
    // Takes clip space to texture space by halving and adding 0.5: -1 goes to 0, 0 to 0.5 and 1 to
    // 1, for depth as well.
    device.builtIns.SetMatrix("_WorldToShadow", Compose(Vec3(0.5f), Quat(), Vec3(0.5f)) * view.shadow->worldToClip);
    device.builtIns.SetVector("_ShadowParams", {1.0f / static_cast<float>(side), view.shadow->texelSize,
                                                view.pipeline->shadowDistance, view.shadow->strength});
}

void CameraPass::DrawVisible(const Batches::Batch& batch, const View& view) {
    if (batch.key.lamps != 0) {
        std::array<Vec4, 3 * PipelineAsset::lampLimit> uniforms;
        auto next = uniforms.begin();
        // `rest & (rest - 1)` drops the lowest set bit. A set of binary 1010 copies lamp 1, leaves
        // 1000, copies lamp 3 and ends at 0. The second condition stops the loop once the array is
        // full.
        for (View::LampSet rest = batch.key.lamps; rest != 0 && next != uniforms.end(); rest &= rest - 1) {
            next = std::ranges::copy(view.lamps[std::countr_zero(rest)].uniforms, next).out;
        }
        Device::Get().builtIns.SetVectors("_Lamps", uniforms);
    }
    DrawBatch(batch, 0, FeaturesFor(*view.pipeline, batch.key.receivesShadows, std::popcount(batch.key.lamps)));
}

void CameraPass::DrawBatch(const Batches::Batch& batch, int passIndex, ShaderFeatures features) {
    const DrawKey& key = batch.key;
    // Set here because shadow and visible draws both need it; the bones themselves come with the
    // key's properties.
    features.skinned = key.isSkinned;
    Device& device = Device::Get();
    if (device.Use({*key.material, passIndex, StateFor(*key.material, passIndex, key.isMirrored), features,
                    draws.Properties(key)})) {
        device.Draw(*key.mesh, key.subMesh, batch.firstInstance, batch.instanceCount);
    }
}

void CameraPass::DrawSky(const Material& sky, const View& view) {
    // One triangle over the whole picture; each corner carries the direction in which it lies.
    const Mat4 clipToWorld = glm::inverse(view.worldToClip * Compose(view.position, Quat()));
    // The long edge runs from (-1, 3) to (3, -1) through (1, 1), so the triangle just covers the
    // square from -1 to 1.
    std::array<Immediate::Vertex, 3> corners{{{{-1.0f, -1.0f, 1.0f}}, {{-1.0f, 3.0f, 1.0f}}, {{3.0f, -1.0f, 1.0f}}}};
    for (Immediate::Vertex& corner : corners) {
        const Vec4 direction = clipToWorld * Vec4(Vec2(corner.position), 0.0f, 1.0f);
        corner.color = {direction.x, direction.y, direction.z, 0.0f};
    }
    if (Device::Get().Use({sky, 0, sky.State(0), FeaturesFor(*view.pipeline, false, 0)})) {
        Device::Get().Draw(corners);
    }
}

void WarmUpMaterials(std::span<const std::shared_ptr<Material>> materials) {
    const PipelineAsset& pipeline = *Graphics::Pipeline();
    const RenderTexture color(Int2(4));
    const auto depth = std::make_shared<ShadowTexture>(4);
    const Vec3 speck[] = {{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    Device& device = Device::Get();
    device.builtIns.SetMatrix("_WorldToClip", Immediate::Ortho());
    device.builtIns.SetTexture("_ShadowMap", depth);
    for (const std::shared_ptr<Material>& material : materials) {
        if (!material) {
            continue;
        }
        const std::optional<int> shadowPass = material->GetShader().FindPass("Shadow");
        if (shadowPass && pipeline.shadows != ShadowQuality::Off) {
            device.Select(GpuTexture::CanvasOf(*depth));
            DrawAlone({*material, *shadowPass, material->State(*shadowPass)}, speck);
        }
        device.Select(GpuTexture::CanvasOf(color, GpuTexture::Depth::Needed));
        for (const bool isShadowed : {false, true}) {
            // Rounding makes some counts ask for the same variant: with maxLamps 4, counts 0 to 4
            // give 0, 2, 2, 4 and 4 slots. Going through all of them also reaches an odd limit.
            for (int lamps = 0; lamps <= pipeline.maxLamps; ++lamps) {
                DrawAlone({*material, 0, material->State(0), FeaturesFor(pipeline, isShadowed, lamps)}, speck);
            }
        }
    }
}

}  // namespace Engine
