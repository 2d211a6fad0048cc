/*
 * Makes one particle system for each configured kind and passes requests for particles to it. A
 * kind's number is the index that joins everything: it selects the template through the table of
 * slots and the finished system in the array of emitters. The first frame fills that array, and
 * from then on Emit only looks up and forwards.
 */
#include "terrain/environment/particles_emitter_manager.h"

#include "engine/scene/templates.h"

namespace Korvane::SFX {

// The position here must equal the kind's value: HonkDust is 6, so honkDust stands seventh. Two
// swapped entries would compile and throw the wrong particles. A new kind needs its enum value,
// its field, its entry here and its name in Describe. If an entry were left out, the array would
// end in a null member pointer, which OnFirstFrame would follow.
const std::array<ParticlesEmitterManager::Slot, ParticlesEmitterManager::typeCount> ParticlesEmitterManager::slots{
    &ParticlesEmitterManager::fragmentsDirt,    &ParticlesEmitterManager::dirtBurstLarge,
    &ParticlesEmitterManager::dirtBurstMedium,  &ParticlesEmitterManager::dirtBurstMediumFast,
    &ParticlesEmitterManager::dirtChunkSmall,   &ParticlesEmitterManager::dustSmall,
    &ParticlesEmitterManager::honkDust,         &ParticlesEmitterManager::mudSplashLarge,
    &ParticlesEmitterManager::mudSplashSmall,   &ParticlesEmitterManager::waterSplashSmall,
    &ParticlesEmitterManager::waterBurstLarge,  &ParticlesEmitterManager::waterBurstMedium,
    &ParticlesEmitterManager::waterFluidLarge,  &ParticlesEmitterManager::exhaustFog,
    &ParticlesEmitterManager::exhaustSmall,     &ParticlesEmitterManager::exhaustLarge,
    &ParticlesEmitterManager::engineFire,       &ParticlesEmitterManager::engineSparks,
    &ParticlesEmitterManager::exhaustHeat,      &ParticlesEmitterManager::steam,
    &ParticlesEmitterManager::steamHeat,        &ParticlesEmitterManager::intake,
    &ParticlesEmitterManager::intakeDistortion, &ParticlesEmitterManager::pumpkinBreak,
    &ParticlesEmitterManager::mushroomBreak,
};

// Here each name goes with its own member, so the order has no effect on the kinds.
void ParticlesEmitterManager::Describe(Engine::Type<ParticlesEmitterManager>& type) {
    type.Field("fragmentsDirt", &ParticlesEmitterManager::fragmentsDirt)
        .Field("dirtBurstLarge", &ParticlesEmitterManager::dirtBurstLarge)
        .Field("dirtBurstMedium", &ParticlesEmitterManager::dirtBurstMedium)
        .Field("dirtBurstMediumFast", &ParticlesEmitterManager::dirtBurstMediumFast)
        .Field("dirtChunkSmall", &ParticlesEmitterManager::dirtChunkSmall)
        .Field("dustSmall", &ParticlesEmitterManager::dustSmall)
        .Field("honkDust", &ParticlesEmitterManager::honkDust)
        .Field("mudSplashLarge", &ParticlesEmitterManager::mudSplashLarge)
        .Field("mudSplashSmall", &ParticlesEmitterManager::mudSplashSmall)
        .Field("waterSplashSmall", &ParticlesEmitterManager::waterSplashSmall)
        .Field("waterBurstLarge", &ParticlesEmitterManager::waterBurstLarge)
        .Field("waterBurstMedium", &ParticlesEmitterManager::waterBurstMedium)
        .Field("waterFluidLarge", &ParticlesEmitterManager::waterFluidLarge)
        .Field("exhaustFog", &ParticlesEmitterManager::exhaustFog)
        .Field("exhaustSmall", &ParticlesEmitterManager::exhaustSmall)
        .Field("exhaustLarge", &ParticlesEmitterManager::exhaustLarge)
        .Field("engineFire", &ParticlesEmitterManager::engineFire)
        .Field("engineSparks", &ParticlesEmitterManager::engineSparks)
        .Field("exhaustHeat", &ParticlesEmitterManager::exhaustHeat)
        .Field("steam", &ParticlesEmitterManager::steam)
        .Field("steamHeat", &ParticlesEmitterManager::steamHeat)
        .Field("intake", &ParticlesEmitterManager::intake)
        .Field("intakeDistortion", &ParticlesEmitterManager::intakeDistortion)
        .Field("pumpkinBreak", &ParticlesEmitterManager::pumpkinBreak)
        .Field("mushroomBreak", &ParticlesEmitterManager::mushroomBreak);
}

void ParticlesEmitterManager::OnFirstFrame() {
    for (size_t index = 0; index < slots.size(); ++index) {
        // Follows the member pointer to this manager's template. An empty one is skipped, and its
        // emitter stays null.
        if (const Engine::Ref<Engine::ParticleSystem>& source = this->*slots[index]) {
            const Engine::Object& placed = source->Owner();
            // The new system becomes the manager's child but starts at the template's place and
            // rotation in the world.
            emitters[index] = &Engine::Instantiate(
                *source, {.parent = &Owner(), .position = placed.Position(), .rotation = placed.Rotation()});
        }
    }
}

Engine::ParticleSystem* ParticlesEmitterManager::Emitter(ParticlesTypes type) const {
    const auto index = static_cast<size_t>(type);
    // The cast turns a negative value into a huge index, so this one test catches values on both
    // sides of the range.
    return index < emitters.size() ? emitters[index].Get() : nullptr;
}

void ParticlesEmitterManager::Emit(ParticlesTypes type, const Engine::EmitParams& params, int count) {
    // A missing system is no error: the request is dropped, and callers need not know which kinds
    // the level has.
    if (Engine::ParticleSystem* system = Emitter(type)) {
        system->Emit(params, count);
    }
}

}  // namespace Korvane::SFX
