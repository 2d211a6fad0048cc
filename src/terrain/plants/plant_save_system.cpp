/*
 * Carries moved and destroyed plants between the entity world and one Base64 string in the save
 * keys. Saving finds the plants by their marker components and encodes them. Loading only decodes
 * into two member lists, which wait there until the update hands their entries to the renderer
 * system and empties them.
 */
#include "terrain/plants/plant_save_system.h"

#include "engine/serial/compression.h"
#include "terrain/plants/plant_instance_system.h"
#include "terrain/plants/plant_renderer_system.h"

namespace Korvane::GameTerrain {

void PlantSaveSystem::OnCreate() {
    plantRendererSystem = &World().GetOrCreateSystem<PlantRendererSystem>();
    RunAlways();
}

void PlantSaveSystem::OnBeforeSave(Vek::Services::ISaveKeys& keys) {
    std::vector<TransformSave> moved;
    Engine::Query<const PlantComponent, const PlantSaveComponent>(World()).Each(
        [&](Engine::Entity entity, const PlantComponent& plant, const PlantSaveComponent&) {
            moved.push_back({entity, plant.position, plant.rotation});
        });
    std::vector<Engine::Entity> destroyed;
    Engine::Query<const PlantComponent, const PlantDestroyComponent>(World()).Each(
        [&](Engine::Entity entity, const PlantComponent&, const PlantDestroyComponent&) {
            destroyed.push_back(entity);
        });
    if (moved.empty() && destroyed.empty()) {
        return;
    }
    keys.SetString(saveKey, Engine::ToBase64(Encode(moved, destroyed)));
}

void PlantSaveSystem::OnAfterLoad(const Vek::Services::ISaveKeys& keys) {
    const std::string text = keys.GetString(saveKey, "");
    if (text.empty()) {
        return;
    }
    try {
        if (!Decode(Engine::FromBase64(text), applyTransform, applyDestroy)) {
            Vek::Services::ReportDamagedObject(saveKey, text, "the record ends before its counts are met");
        }
    } catch (const Engine::DataError& error) {
        Vek::Services::ReportDamagedObject(saveKey, text, error.what());
    }
}

void PlantSaveSystem::OnUpdate() {
    if (!applyTransform.empty()) {
        auto* instances = World().FindSystem<PlantInstanceSystem>();
        // The exchange empties the member first, so that each entry is applied in one update only.
        for (const TransformSave& save : std::exchange(applyTransform, {})) {
            if (plantRendererSystem->UpdatePlantTransform(save.Entity, save.Position, save.Rotation)) {
                // OnBeforeSave collects plants by this component; without it a restored pose would
                // be missing from the next save.
                World().Add<PlantSaveComponent>(save.Entity);
                if (instances) {
                    instances->PlantMoved(save.Entity);
                }
            }
        }
    }
    // Runs after the moves, so a plant in both lists is posed first and then hidden.
    for (const Engine::Entity entity : std::exchange(applyDestroy, {})) {
        plantRendererSystem->MarkAsDestroyed(entity, PostUpdateCommands());
    }
}

}  // namespace Korvane::GameTerrain
