#include "terrain/register.h"

#include "engine/scene/registry.h"
#include "terrain/blocks/terrain_texture_2d_array.h"
#include "terrain/environment/audio_manager.h"
#include "terrain/environment/particles_emitter_manager.h"
#include "terrain/environment/random_clip_audio_source.h"
#include "terrain/plants/plant_physics_component.h"
#include "terrain/plants/plant_proxy.h"
#include "terrain/splines/register.h"
#include "terrain/world/terrain_world.h"
#include "terrain/world/world_borders.h"

namespace Korvane::GameTerrain {

void RegisterTerrainTypes() {
    Engine::RegisterTypes<TerrainWorld, WorldBorders, TerrainTexture2DArray>();
    Engine::RegisterTypes<Audio::RandomClipAudioSource, Audio::AudioManager, SFX::ParticlesEmitterManager>();
    Tools::RegisterSplineTypes();
    Engine::RegisterTypes<PlantPhysicsComponent, TreeBreakHandler, PlantProxy>();
}

}  // namespace Korvane::GameTerrain
