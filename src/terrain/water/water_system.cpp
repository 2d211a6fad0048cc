// Where the simulation is, and what it does in each frame.
#include "terrain/water/water_system.h"

#include "engine/core/time.h"
#include "engine/render/graphics.h"
#include "engine/render/scene/camera.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "framework/tools/math.h"
#include "terrain/water/simulation_tables.h"
#include "terrain/water/water_compute_system.h"

namespace Korvane::GameTerrain {
namespace {

using namespace TerrainTools;

constexpr Engine::PropertyId foamColor0Id = "_FoamColor0";
constexpr Engine::PropertyId foamColor1Id = "_FoamColor1";
constexpr Engine::PropertyId foamColor2Id = "_FoamColor2";

void DrawAllOf(const WaterSystem::Map& target, const Rendering::Pass& pass) {
    const Rendering::RenderToTexture scope(target, pass);
    Rendering::Tools::DrawQuad(Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(1.0f));
}

}  // namespace

void WaterSystem::OnCreate() {
    waterComputeSystem = &World().GetOrCreateSystem<WaterComputeSystem>();
    wavesRenderTexture = std::make_shared<Engine::RenderTexture>(
        Int2(wavesSize),
        Engine::TextureOptions{.format = Engine::TextureFormat::ARGB32, .wrap = Engine::TextureWrap::Repeat});
    // DrawWavesIfDue needs the waves' texture made above, so the handler is added only after all
    // the maps exist.
    InitSimMaps();
    Engine::Graphics::OnBeforeDraw().Add(this, &WaterSystem::DrawWavesIfDue);
}

void WaterSystem::OnDestroy() {
    Engine::Graphics::OnBeforeDraw().Remove(this, &WaterSystem::DrawWavesIfDue);
}

// Every map of the ring starts with the default, except where the tables are written. All three
// need the tables, because each in turn becomes the map that is shown, and later drawing is
// confined to the simulated part.
void WaterSystem::InitSimMaps() {
    Engine::Image image(waterSimMapSize.x, waterSimMapSize.y, waterSimDefault);
    WriteSimulationTables(image);
    const auto texture = CreateWaterSimMapTexture();
    texture->SetImage(image);
    texture->MakeUnreadable();
    for (Map& map : simultaionMapsRenderTexture) {
        map = CreateWaterSimMapRenderTexture();
        Engine::Immediate::Copy(*texture, *map);
    }
}

void WaterSystem::OnUpdate() {
    const float deltaTime = Engine::Time::Delta();
    // This comes first because HasActiveWater looks at the blocks around the camera position,
    // which this may change.
    UpdateSimulationPosition();
    if (HasActiveWater()) {
        ProcessFoam(deltaTime);
        areWavesDue = true;
        ProcessSimulationMap(deltaTime);
    }
}

void WaterSystem::DrawWavesIfDue() {
    // A retired world lives on for a frame, which may already be the next level's.
    if (!areWavesDue || !World().Simulation().IsEnabled()) {
        return;
    }
    areWavesDue = false;
    ProcessWaves();
    DrawFoam();
}

// Between steps the position is held while there is water, so GetBlocksSpan keeps naming the
// blocks that the last step simulated.
void WaterSystem::UpdateSimulationPosition() {
    // Without water no time gathers, so a span that waited for a step would stay where it began for good.
    if (IsSimulationFrame() || !HasActiveWater()) {
        const Engine::Camera* camera = Engine::Camera::Main();
        cameraPosition = camera ? XZ(camera->Owner().Position()) : Vec2();
    }
}

BlocksSpan WaterSystem::GetBlocksSpan() const {
    const WorldGrid& grid = parameters.worldGrid;
    const Int2 start = grid.GetBlockIndex(cameraPosition) - waterSimMapMaxBlocks / 2;
    // The end counts from the unclipped start, so at an edge the span shrinks and does not slide
    // inwards. With 8 blocks at most on a large level, a camera in block 10 gives 6..13, and one
    // in block 2 gives 0..5.
    return {glm::max(start, 0), glm::min(start + waterSimMapMaxBlocks - 1, grid.maxBlockIndex)};
}

std::optional<BlocksSpan> WaterSystem::FindWetBlocks() const {
    if (!parameters.blocks) {
        return std::nullopt;
    }
    const BlocksSpan span = GetBlocksSpan();
    std::optional<BlocksSpan> wet;
    for (Int2 index = span.start; index.x <= span.end.x; ++index.x) {
        for (index.y = span.start.y; index.y <= span.end.y; ++index.y) {
            if ((*parameters.blocks)[index].HasWater()) {
                // The least and greatest are taken for x and y apart, so dry blocks can fall
                // inside: wet blocks (2, 5) and (4, 3) give (2, 3)..(4, 5).
                wet = {wet ? glm::min(wet->start, index) : index, wet ? glm::max(wet->end, index) : index};
            }
        }
    }
    return wet;
}

WaterSimulationData WaterSystem::GetSimulationData() const {
    const WorldGrid& grid = parameters.worldGrid;
    const BlocksSpan span = GetBlocksSpan();
    const Vec2 mapSize(waterSimMapSize);
    const Vec2 metres = grid.blockSize * Vec2(span.Counts());
    const Vec2 middle = (grid.GetBlockCenter(span.start) + grid.GetBlockCenter(span.end)) / 2.0f;
    // For a square span, 0.707 of the diagonal is the side: 100 m by 100 m has a diagonal of 141.4
    // m, which gives about 100 m.
    return {.maxUV = (Vec2(span.Counts() * waterSimMapDefaultBlockSize) - 0.5f) / mapSize,
            .positionData = {grid.GetBlockOrigin(span.start), Vec2(waterSimSize) / (metres * mapSize)},
            .sizeData = {middle, 0.707f * glm::length(metres), 1.0f / (grid.blockSize.x * 0.5f)}};
}

void WaterSystem::ProcessWaves() const {
    DrawAllOf(wavesRenderTexture, parameters.wavesPass);
}

void WaterSystem::ProcessFoam(float deltaTime) {
    // Takes off one whole turn at most, so a frame must add less than 1. At 0.32 a second that
    // means a frame under 3.125 s.
    const auto wrap = [](float phase) { return phase >= 1.0f ? phase - 1.0f : phase; };
    Vec4 opposite;
    for (int layer = 0; layer < Vec4::length(); ++layer) {
        foamS[layer] = wrap(foamS[layer] + deltaTime * foamAnimSpeed);
        // Before Herp01 shapes it, the weight rises from 0 at phase 0 to 1 at 0.5 and falls back
        // to 0 at 1, so the phase jumps back where this value is 0.
        foamW[layer] = Tools::Math::Herp01(1.0f - std::abs(foamS[layer] - 0.5f) * 2.0f);
        opposite[layer] = wrap(foamS[layer] + 0.5f);
    }
    Engine::Material& material = *parameters.foamPass.Material();
    material.SetVector(foamColor0Id, (foamS - foamDistortOffset) * foamDistortScale);
    material.SetVector(foamColor1Id, (opposite - foamDistortOffset) * foamDistortScale);
    material.SetVector(foamColor2Id, foamW);
}

void WaterSystem::DrawFoam() const {
    DrawAllOf(wavesRenderTexture, parameters.foamPass);
}

void WaterSystem::ProcessSimulationMap(float deltaTime) {
    if (IsSimulationFrame()) {
        // MoveSpan must come before Step, which simulates the blocks of blocksSpan and reads the
        // previous map as if it lay over them.
        if (const BlocksSpan span = GetBlocksSpan(); span != blocksSpan) {
            MoveSpan(span);
        }
        Step();
        // What exceeds 0.16 s is dropped, and an update makes one step at most. Updates of 0.05 s
        // bring the time to 0.05, 0.10, 0.15 and 0.20, and the next one makes a step.
        simulationTime = 0.0f;
    }
    simulationTime += deltaTime;
    Interpolate();
}

}  // namespace Korvane::GameTerrain
