// The drawing into the ring of simulation maps.
#include "terrain/water/water_compute_system.h"
#include "terrain/water/water_system.h"

namespace Korvane::GameTerrain {
namespace {

using namespace TerrainTools;
using Engine::Immediate::Vertex;

constexpr Engine::PropertyId simulationMapId = "_SimulationMap";
constexpr Engine::PropertyId simulationMaxTexcoordId = "_SimulationMaxTexcoord";
constexpr Engine::PropertyId waterMapId = "_WaterMap";
constexpr Engine::PropertyId blockSimTexcoordsDataId = "_BlockSimTexcoordsData";
constexpr Engine::PropertyId baseMapId = "_BaseMap";
constexpr Engine::PropertyId mudMapId = "_MudMap";
constexpr Engine::PropertyId blockCornersId = "_BlockCorners";
constexpr Engine::PropertyId textureId = "_Texture";
constexpr Engine::PropertyId sourceId = "_Source";
constexpr Engine::PropertyId destinationId = "_Destination";
constexpr Engine::PropertyId blendFactorId = "_BlendFactor";

/// The share of a map that is simulated. The tables take the rest.
const Vec2 simulatedUV = Vec2(waterSimSize) / Vec2(waterSimMapSize);

/// While it lives, x and y of 0..1 cover the simulated texels of a map.
struct RenderToSimulation : Rendering::RenderToTexture {
    template <class... MaybePass>
    explicit RenderToSimulation(const WaterSystem::Map& map, const MaybePass&... pass) : RenderToTexture(map, pass...) {
        // Keeps triangles off the tables, even where a quad reaches beyond 0..1 as in MoveSpan.
        Engine::Immediate::SetViewport({.size = Int2(waterSimSize)});
    }
};

}  // namespace

// With index 0, map 0 is the last step, map 1 the blend and map 2 the step before. Moving to index
// 1 overwrites the blend, makes map 0 the previous one and leaves map 2 for the next blend. Until
// Interpolate has run, SimultaionMap therefore holds an old step.
void WaterSystem::AdvanceRing() {
    simultaionMapIndex = (simultaionMapIndex + 1) % simultaionMapsCount;
    const RenderToSimulation scope(ActualMap());
    // Dry blocks and the strip that a moved span uncovers are not drawn afterwards, so this is
    // what they hold.
    Engine::Immediate::Clear(Engine::ToColor(waterSimDefault));
}

void WaterSystem::MoveSpan(const BlocksSpan& span) {
    AdvanceRing();
    // A block counts as an eighth even in a clipped span, where old wakes therefore jump a little.
    const Vec2 shift = Vec2(blocksSpan.start - span.start) / Vec2(waterSimMapMaxBlocks);
    parameters.copyTexturePass.Material()->SetTexture(textureId, PreviousMap());
    const RenderToSimulation scope(ActualMap(), parameters.copyTexturePass);
    // A start that goes from block 4 to 5 gives a shift of -1/8: the old picture slides down by
    // one block, and the last eighth keeps the default.
    Rendering::Tools::DrawQuad(shift, shift + 1.0f, Vec2(), simulatedUV);
    // Set only now, since the shift needs the old start.
    blocksSpan = span;
}

// Reads the previous map, which is MoveSpan's shifted copy if the span has just changed, and
// writes the new one. The stamps come last because they go on top of the simulated blocks.
void WaterSystem::Step() {
    AdvanceRing();
    const Vec4 maxTexcoord(GetSimulationData().maxUV, 0.0f, 0.0f);
    // Both passes are prepared, since SimulateBlock picks one of them for each block.
    for (const Rendering::Pass* pass : {&parameters.simulationPass, &parameters.simulationWithMudPass}) {
        pass->Material()->SetTexture(simulationMapId, PreviousMap());
        pass->Material()->SetVector(simulationMaxTexcoordId, maxTexcoord);
    }
    for (int x = blocksSpan.start.x; x <= blocksSpan.end.x; ++x) {
        for (int z = blocksSpan.start.y; z <= blocksSpan.end.y; ++z) {
            SimulateBlock({x, z});
        }
    }

    // The jobs append to the lists that are read below, so they must have ended by now.
    waterComputeSystem->Dependency().Wait();
    DrawSimulationVertices(waterComputeSystem->DynamicFlowVertices(), parameters.simulationDynamicFlow);
    DrawSimulationVertices(waterComputeSystem->FoamVertices(), parameters.simulationFoam);
    DrawSimulationVertices(waterComputeSystem->HeightVertices(), parameters.simulationHeightPass);
}

void WaterSystem::SimulateBlock(Int2 blockIndex) const {
    const TerrainBlock& block = (*parameters.blocks)[blockIndex];
    if (!block.HasWater()) {
        return;
    }
    const Vec2 counts(blocksSpan.Counts());
    const Vec2 place(blockIndex - blocksSpan.start);
    const auto mudMap = block.NewestMudMap();
    const Rendering::Pass& pass = mudMap ? parameters.simulationWithMudPass : parameters.simulationPass;
    // Blocks with the same pass share its material, so it is filled again just before each block's
    // triangles.
    Engine::Material& material = *pass.Material();
    material.SetTexture(waterMapId, block.water->mapTexture);
    // The offset and scale turn the block's 0..1 into its own part of the previous map, the same
    // part that it writes in the new one. In a span of 8, place 3 covers 3/8 to 4/8 of the
    // simulated side.
    material.SetVector(blockSimTexcoordsDataId, {place / counts * simulatedUV, simulatedUV / counts});
    if (mudMap) {
        material.SetTexture(baseMapId, block.NewestBaseMap());
        material.SetTexture(mudMapId, mudMap);
        material.SetVector(blockCornersId, block.corners);
    }

    const auto corner = [&](float u, float v) {
        const Vec2 uv(u, v);
        return Vertex{
            .position = {(place + uv) / counts, 0.0f}, .uv0 = uv, .uv1 = {block.water->far.heightMap.Get(uv), 0.0f}};
    };
    const RenderToSimulation scope(ActualMap(), pass);
    Engine::Immediate::Triangles(
        std::array{corner(0, 0), corner(0, 1), corner(1, 1), corner(0, 0), corner(1, 1), corner(1, 0)});
}

// Every three stamps in a row make one triangle, and their uv already counts in 0..1 of the
// simulated part.
void WaterSystem::DrawSimulationVertices(std::span<const SimulationVertex> stamps, const Rendering::Pass& pass) {
    if (stamps.empty()) {
        return;
    }
    vertices.clear();
    for (const SimulationVertex& stamp : stamps) {
        vertices.push_back({.position = {stamp.uv, 0.0f}, .color = Color(stamp.texel)});
    }
    const RenderToSimulation scope(ActualMap(), pass);
    Engine::Immediate::Triangles(vertices);
}

void WaterSystem::Interpolate() const {
    Engine::Material& material = *parameters.interpolatePass.Material();
    material.SetTexture(sourceId, ActualMap());
    material.SetTexture(destinationId, PreviousMap());
    // 0.08 s after a step this is 0.5. The clamp is needed because a step falls due only once the
    // time has passed 0.16 s.
    material.SetFloat(blendFactorId, Engine::Clamp01(simulationTime / simulationStepTime));
    const RenderToSimulation scope(SimultaionMap(), parameters.interpolatePass);

    // Without a GPU this is the dearest pass, and most of a span is dry land, where nothing reads it.
    constexpr int filterReach = 4;
    const BlocksSpan span = GetBlocksSpan();
    const BlocksSpan wet = FindWetBlocks().value_or(span);
    // Multiplies before it divides, as whole numbers would otherwise round a block's share down to
    // 0.
    const auto toTexel = [&](Int2 block) { return (block - span.start) * waterSimSize / span.Counts(); };
    const Int2 first = toTexel(wet.start) - filterReach;
    // The span includes its end, hence the + 1. With wet blocks 2..3 of 8 the rectangle runs from
    // 2/8 to 4/8 of the side, and 4 texels further both ways. Where that passes the simulated
    // part, the viewport still stops the quad.
    Engine::Immediate::SetScissor(Engine::PixelRect{first, toTexel(wet.end + 1) + filterReach - first});
    Rendering::Tools::DrawQuad(Vec2(0.0f), Vec2(1.0f), Vec2(), simulatedUV);
}

}  // namespace Korvane::GameTerrain
