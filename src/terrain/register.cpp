/*
 * Hands the terrain's component classes to the engine's type registry, grouped by area, and leaves
 * the spline types to a function of their own.
 */
#include "terrain/register.h"

#include "engine/scene/registry.h"
#include "terrain/blocks/terrain_texture_2d_array.h"
#include "terrain/environment/audio_manager.h"
#include "terrain/environment/birds_manager.h"
#include "terrain/environment/day_time_manager.h"
#include "terrain/environment/flare.h"
#include "terrain/environment/music_manager.h"
#include "terrain/environment/particles_emitter_manager.h"
#include "terrain/environment/plant_audio_handler.h"
#include "terrain/environment/random_clip_audio_source.h"
#include "terrain/plants/plant_physics_component.h"
#include "terrain/plants/plant_proxy.h"
#include "terrain/splines/register.h"
#include "terrain/world/terrain_world.h"
#include "terrain/world/world_borders.h"

namespace Korvane::GameTerrain {

void RegisterTerrainTypes() {
    // The template arguments are the whole list: a class is registered here only if it is named in
    // one of these calls and its header is included above.
    Engine::RegisterTypes<TerrainWorld, WorldBorders, TerrainTexture2DArray>();
    Engine::RegisterTypes<Audio::RandomClipAudioSource, Audio::AudioManager, SFX::ParticlesEmitterManager>();
    Engine::RegisterTypes<DayTime::DayTimeManager, Audio::MusicManager, Audio::PlantAudioHandler, BirdsManager, Bird,
                          Flare>();
    Tools::RegisterSplineTypes();
    // The break handlers are listed one by one beside the plant physics component, so a further
    // handler needs its own entry.
    Engine::RegisterTypes<PlantPhysicsComponent, TreeBreakHandler, MushroomBreakHandler, PumpkinBreakHandler,
                          PlantProxy>();
}

}  // namespace Korvane::GameTerrain
