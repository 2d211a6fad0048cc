/*
 * Builds the drawable water of a terrain and passes the simulation's textures and vectors to the
 * shaders. SetParameters clears the old entities and materials, makes one mesh entry per level of
 * detail, and then has CreateWater add an entity per level for each block with water. What differs
 * between blocks travels in copies of the material, and what changes from frame to frame travels
 * in global properties that OnUpdate sets. SetParameters must come before CreateWater, which
 * relies on the meshes and slots it prepares.
 */
#include "terrain/water/water_renderer_system.h"

#include "engine/render/graphics.h"
#include "framework/tools/extensions/color_extentions.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "framework/tools/math.h"

namespace Korvane::GameTerrain {
namespace {

using namespace SimpleRender;
using Engine::PropertyId;

constexpr PropertyId wavesId = "_Waves";
constexpr PropertyId waterSimId = "_WaterSim";
constexpr PropertyId simPosDataId = "_SimPosData";
constexpr PropertyId simMaxTexcoordId = "_SimMaxTexcoord";
constexpr PropertyId simSizeParamsId = "_SimSizeParams";
constexpr PropertyId waterMapId = "_WaterMap";
constexpr PropertyId tintId = "_Tint";
constexpr PropertyId opacityId = "_Opacity";
constexpr PropertyId colorDiffuseId = "_ColorDiffuse";
constexpr PropertyId colorFoamId = "_ColorFoam";
constexpr PropertyId colorRefractionId = "_ColorRefraction";
constexpr PropertyId colorScatterId = "_ColorScatter";
constexpr PropertyId normals01Id = "_Normals01";
constexpr PropertyId normals32Id = "_Normals32";
constexpr PropertyId mudsId = "_Muds";
constexpr PropertyId heightsId = "_Heights";
constexpr PropertyId depthMapId = "_DepthMap";

constexpr float roomForWaves = 1.5f;  ///< Metres, above and below the surface together.
constexpr int firstDistantLevel = 2;

// The grid covers a unit square, which the matrix in CreateWater stretches to the size of a block.
std::shared_ptr<Engine::Mesh> CreateWaterMesh(int steps) {
    const auto mesh = TerrainTools::CreateGridMesh(steps);
    mesh->Edit().uv2 = mesh->Data().uv0;
    mesh->SetBounds({.center = {0.5f, 0.0f, 0.5f}, .extents = {0.5f, 2.5f, 0.5f}});
    return mesh;
}

/// How deep the drawn surface lies over each texel of the ground. The base map's own steps of 6 cm would show as bands
/// along the shore. The shader's `DepthAt` unpacks it.
std::shared_ptr<Engine::Texture> CreateDepthMap(const TerrainBlock& block, const Vec4& heights) {
    // The range of 3 m is spread over the 255 steps of the red byte, about 1.2 cm each. A depth of
    // 1 m is stored as (1 + 0.5) / 3 = 0.5. Ground that rises above the surface has a negative
    // depth, which is why the range starts below 0. Changing either limit means changing the
    // shader's unpacking too.
    constexpr float least = -0.5f;
    constexpr float greatest = 2.5f;
    constexpr int side = TerrainTools::baseMapSize;
    Engine::Image image(side, side);
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            // Dividing by side - 1 puts the first and last texels exactly on the block's edges,
            // where the corner heights apply unblended.
            const Vec2 uv = Vec2(x, z) / Vec2(side - 1);
            const float surface = Tools::Math::BiFilter(uv.x, uv.y, heights.x, heights.y, heights.z, heights.w);
            const float depth = surface - block.GetHeight(Int2(x, z));
            image.At(x, z).r = Engine::ToByte(Engine::InverseLerp(least, greatest, depth));
        }
    }
    return TerrainTools::CreateMapTexture(image);
}

}  // namespace

void WaterRendererSystem::OnCreate() {
    waterSystem = &World().GetOrCreateSystem<WaterSystem>();
    blockLodSystem = &World().GetOrCreateSystem<BlockLodSystem>();
}

void WaterRendererSystem::SetParameters(const WaterRendererSystemParameters& value) {
    // Tested before anything is destroyed, so a failed call leaves the present water as it was.
    if (!value.material) {
        throw Engine::Error("the terrain has no material for its water");
    }
    // The exchange leaves the member list empty, ready for CreateWater to fill with the new
    // entities.
    for (const Engine::Entity entity : std::exchange(entities, {})) {
        World().Destroy(entity);
    }
    materials.clear();
    // CreateLodMeshes and CreateWater read the member, not the argument, so it has to be stored
    // before they run.
    parameters = value;
    CreateLodMeshes();
    const TerrainBlocks& blocks = *parameters.blocks;
    // Dry blocks get slots as well, so that a slot follows from a block's index alone.
    renderMeshes =
        RenderMeshes("WaterRendererSystem", blocks.Size().x * blocks.Size().y, static_cast<int>(lodMeshes.size()));
    for (const Int2& index : blocks.Indices()) {
        if (blocks[index].HasWater()) {
            CreateWater(index);
        }
    }
}

void WaterRendererSystem::SetLodGridSteps(const std::vector<int>& steps) {
    // A change of steps rebuilds everything through SetParameters. It therefore throws if no
    // material has been set yet.
    if (steps != parameters.lodGridSteps) {
        WaterRendererSystemParameters changed = parameters;
        changed.lodGridSteps = steps;
        SetParameters(changed);
    }
}

void WaterRendererSystem::CreateLodMeshes() {
    const std::vector<int>& steps = parameters.lodGridSteps;
    lodMeshes.clear();
    for (size_t level = 0; level < steps.size(); ++level) {
        // Equal neighbours share one mesh: steps of 32, 16, 16 build two meshes for three levels.
        // Only the level just before is compared, so 16, 8, 16 builds three.
        const bool isRepeat = level > 0 && steps[level] == steps[level - 1];
        lodMeshes.push_back({.meshes = {.mesh = isRepeat ? lodMeshes.back().meshes.mesh : CreateWaterMesh(steps[level]),
                                        .material = parameters.material,
                                        .layer = parameters.layerIndex,
                                        .castShadows = Engine::ShadowCasting::Off,
                                        .receiveShadows = false}});
    }
}

// Samples normal, mud and height at the four corners of the far maps and gives them to the
// material, while the entity itself is placed level at the mean height. Each call appends entities
// without removing earlier ones, so a second call for the same block would draw its water twice.
void WaterRendererSystem::CreateWater(Int2 blockIndex) {
    const TerrainBlock& block = (*parameters.blocks)[blockIndex];
    const std::array corners{Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)};
    std::array<Vec2, 4> normals;
    Vec4 muds;
    Vec4 heights;
    for (int corner = 0; corner < Vec4::length(); ++corner) {
        const auto texel = static_cast<Vec4>(block.water->far.normalMudAlphaMap.Get(corners[corner]));
        // The texel arrives as 0..1 in the order normalX, normalY, mud, alpha; the first two make
        // the normal and z is the mud.
        normals[corner] = Vec2(texel);
        muds[corner] = texel.z;
        heights[corner] = block.water->far.heightMap.Get(corners[corner]);
    }
    const float mean = (heights.x + heights.y + heights.z + heights.w) / 4.0f;
    const auto [lowest, highest] = std::minmax({heights.x, heights.y, heights.z, heights.w});

    const WorldGrid& grid = parameters.worldGrid;
    const Mat4 matrix = Engine::Compose(XAY(grid.GetBlockOrigin(blockIndex), mean), Quat(), XAY(grid.blockSize, 1.0f));
    // The height is halved along with the rest, so a level surface at 10 m has a box from 9.25 to
    // 10.75 m.
    const Engine::Bounds bounds{.center = XAY(grid.GetBlockCenter(blockIndex), mean),
                                .extents = XAY(grid.blockSize, highest - lowest + roomForWaves) / 2.0f};
    const Engine::Entity group = blockLodSystem->GetLodGroupEntity(blockIndex);
    // In a terrain of 8 by 8 blocks, block (2, 3) takes slot 3 + 2 * 8 = 19. The slots were
    // counted as Size().x * Size().y, so an index inside the terrain stays within them.
    const int meshIndex = blockIndex.y + blockIndex.x * parameters.blocks->Size().y;
    const auto depthMap = CreateDepthMap(block, heights);
    for (int level = 0; level < std::ssize(lodMeshes); ++level) {
        // A copy, so that the block's material does not replace the shared one in lodMeshes.
        RenderMeshes::Mesh entry = lodMeshes[level].meshes;
        // Each level needs a material of its own because the keyword set below differs between
        // levels. The depth map is the same for them all and is made once, before the loop.
        entry.material =
            CreateMaterialWithCorners(block, {normals[0], normals[1]}, {normals[2], normals[3]}, muds, heights);
        entry.material->SetTexture(depthMapId, depthMap);
        entry.material->SetKeyword("WATER_DISTANT", level >= firstDistantLevel);
        renderMeshes.SetMesh(std::move(entry), meshIndex, level);
        // The mask has one bit for the entity's level, so level 2 has mask 4.
        entities.push_back(World().Create(RenderMatrix{matrix}, WorldRenderBounds{bounds},
                                          LodMembership{.group = group, .mask = 1 << level}, renderMeshes,
                                          Render{meshIndex}));
    }
}

std::shared_ptr<Engine::Material> WaterRendererSystem::CreateMaterialWithCorners(
    const TerrainBlock& block, const Vec4& normals01, const Vec4& normals32, const Vec4& muds, const Vec4& heights) {
    using Extentions::ToVector4;
    using Kind = WaterBlockMaterial;
    const WaterBlock& water = *block.water;
    // Writing to the parameters' material directly would change the water of the other blocks. The
    // list keeps the copies until SetParameters next clears it.
    const auto material = materials.emplace_back(parameters.material->Copy());
    // The shader receives an array of two vectors, the clean material first and the muddy one
    // second.
    const auto setBoth = [&](PropertyId id, auto valueOf) {
        material->SetVectors(id, std::array{valueOf(water.cleanMaterial), valueOf(water.muddyMaterial)});
    };
    setBoth(colorDiffuseId, [](const Kind& kind) { return ToVector4(kind.diffuse); });
    setBoth(colorFoamId, [](const Kind& kind) { return ToVector4(kind.foam); });
    setBoth(colorRefractionId, [](const Kind& kind) { return ToVector4(kind.refraction); });
    setBoth(colorScatterId, [](const Kind& kind) { return ToVector4(kind.scatter); });
    // Depths go over as reciprocals and must not be 0. A tint depth of 4 m with a bias of 0.1
    // gives (0.25, 0.1).
    setBoth(tintId, [](const Kind& kind) { return Vec4(1.0f / kind.tintDepth, kind.tintBias, 0, 0); });
    // Here the reciprocal is negative and the bias is taken from 1: a depth of 4 m and a bias of
    // 0.1 give (-0.25, 0.9).
    setBoth(opacityId, [](const Kind& kind) { return Vec4(-1.0f / kind.opacityDepth, 1.0f - kind.opacityBias, 0, 0); });
    material->SetTexture(waterMapId, water.mapTexture);
    material->SetVector(normals01Id, normals01);
    material->SetVector(normals32Id, normals32);
    material->SetVector(mudsId, muds);
    material->SetVector(heightsId, heights);
    return material;
}

void WaterRendererSystem::OnUpdate() {
    const WaterSimulationData data = waterSystem->GetSimulationData();
    // Being global, these reach the materials of all blocks at once, and none has to be touched
    // when the simulated span moves.
    Engine::PropertyBlock& globals = Engine::Graphics::Globals();
    globals.SetTexture(wavesId, waterSystem->Waves());
    globals.SetTexture(waterSimId, waterSystem->SimultaionMap());
    globals.SetVector(simPosDataId, data.positionData);
    globals.SetVector(simMaxTexcoordId, {data.maxUV, 0.0f, 0.0f});
    globals.SetVector(simSizeParamsId, data.sizeData);
}

void WaterRendererSystem::OnDestroy() {
    // By now they may be the next level's.
    Engine::PropertyBlock& globals = Engine::Graphics::Globals();
    // The waves stand for both textures in this test, since OnUpdate sets the two together.
    if (globals.GetTexture(wavesId) == waterSystem->Waves()) {
        globals.Remove(wavesId);
        globals.Remove(waterSimId);
    }
}

}  // namespace Korvane::GameTerrain
