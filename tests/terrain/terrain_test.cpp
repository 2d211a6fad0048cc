#include "terrain_test.h"

#include "app/register_types.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/scene/scenes.h"
#include "framework/services/quick_start.h"
#include "framework/services/services_manager.h"
#include "framework/shell/loading/loading_manager.h"
#include "terrain/ports.h"

namespace Korvane::GameTerrain {

using Vek::Services::ServicesManager;

Engine::Object* Ports::FindActiveTruck() {
    return Engine::PerRun<TruckSide>().activeTruck.Get();
}

Engine::RigidBody* Ports::FindActiveTruckChassis() {
    return FindActiveTruck() ? FindActiveTruck()->Get<Engine::RigidBody>() : nullptr;
}

void Ports::RemoveWinchOfActiveTruck() {
    ++Engine::PerRun<TruckSide>().winchRemovals;
}

void Ports::AddBodyAndWheelSystems(Engine::EntityWorld&) {}

void Ports::SetBoundStateParameters(Engine::EntityWorld&, const DynamicBody::BoundStateParameters& parameters) {
    Engine::PerRun<TruckSide>().boundStateParameters = parameters;
}

TerrainBlock PlainBlock(BaseMapTexel texel) {
    TerrainBlock block;
    block.SetBaseMap(Engine::Image(32, 32, Color32(texel)));
    return block;
}

TerrainBlocks PlainBlocks(Int2 count, BaseMapTexel texel) {
    TerrainBlocks blocks(count);
    std::ranges::generate(blocks, [&] { return PlainBlock(texel); });
    return blocks;
}

std::shared_ptr<WaterBlock> PlainWater(float height) {
    auto water = std::make_shared<WaterBlock>();
    water->SetMap(Engine::Image(32, 32, Color32(WaterTexel(128, 128, 0, 255))));
    water->cleanMaterial = water->muddyMaterial = {.diffuse = {40, 80, 90, 255}, .tintDepth = 1, .opacityDepth = 1};
    std::ranges::fill(water->far.normalMudAlphaMap.Texels(), FarWaterTexel(128, 128, 0, 255));
    std::ranges::fill(water->far.heightMap.Texels(), height);
    std::ranges::fill(water->subBlock.Texels(), 1);
    return water;
}

void TerrainTest::StartServices() {
    Engine::Platform::Open({.dataFolder = TemporaryFolder() / "data"});
    Testing::UseBakedContent();
    RegisterAllTypes();
    Vek::Services::BringServicesUp();
    LoadingManager::InstantiateSingleton();
}

void TerrainTest::RestartGame() {
    RestartEngine();
    StartServices();
}

void TerrainTest::WriteLevel(const TerrainBlocks& blocks, Vec2 origin) {
    const auto add = [](std::string path, const Engine::Bytes& bytes) {
        Engine::Content::AddFile(std::move(path), std::string(Engine::AsText(bytes)));
    };
    add(Serialization::GetTerrainBlocksDataBinaryPath(levelName), Serialization::EncodeTerrainBlocks({}, blocks));
    add(Serialization::GetWorldBinaryPath(levelName), Serialization::EncodeTerrainWorld(Engine::EntityWorld("")));
    const Int2 size = blocks.Size() * TerrainTools::blockSize;
    Engine::Content::AddFile(fmt::format("scenes/{}.json", levelName),
                             fmt::format(R"({{"children": [{{"extends": "terrain/terrain_world",
                                 "TerrainWorld": {{"levelName": "{}", "worldBounds": [{}, {}, {}, {}]}}}}]}})",
                                         levelName, origin.x, origin.y, size.x, size.y));
}

TerrainWorld& TerrainTest::LoadLevel() {
    ServicesManager::Instance()->SetFileSaveName("");
    Engine::Scenes::LoadNow(levelName);
    ServicesManager::Instance()->SetFileSaveName(levelName);
    ServicesManager::Instance()->FileSave().Load();
    return *TerrainWorld::Instance();
}

TerrainWorld& TerrainTest::LoadLevel(const TerrainBlocks& blocks, Vec2 origin) {
    WriteLevel(blocks, origin);
    return LoadLevel();
}

void TerrainTest::SaveLevel() {
    ServicesManager::Instance()->FileSave().Save();
}

Engine::Entity TerrainTest::AddBody(const Engine::Bounds& bounds, DynamicBody::BoundState::State state) {
    return TerrainWorld::Instance()->World()->Create(DynamicBody::WorldBounds{bounds},
                                                     DynamicBody::BoundState{.state = state});
}

}  // namespace Korvane::GameTerrain
