// The level's one particle system of each kind, so that trucks and props throw particles without carrying systems.
// Each kind names a template, which the manager's first frame places as its child.
#pragma once

#include <array>

#include "engine/render/effects/particle_system.h"
#include "framework/singletons/singletons.h"

namespace Korvane::SFX {

class ParticlesEmitterManager final : public Vek::Singletons::SceneSingletonBehaviour<ParticlesEmitterManager> {
public:
    enum class ParticlesTypes {
        FragmentsDirt,
        DirtBurstLarge,
        DirtBurstMedium,
        DirtBurstMediumFast,
        DirtChunkSmall,
        DustSmall,
        HonkDust,
        MudSplashLarge,
        MudSplashSmall,
        WaterSplashSmall,
        WaterBurstLarge,
        WaterBurstMedium,
        WaterFluidLarge,
        ExhaustFog,
        ExhaustSmall,
        ExhaustLarge,
        EngineFire,
        EngineSparks,
        ExhaustHeat,
        Steam,
        SteamHeat,
        Intake,
        IntakeDistortion,
        PumpkinBreak,
        MushroomBreak,
    };
    static constexpr int typeCount = static_cast<int>(ParticlesTypes::MushroomBreak) + 1;

    static void Describe(Engine::Type<ParticlesEmitterManager>& type);

    /// Nothing for a kind that this level has no system for, and nothing before the manager's first frame.
    void Emit(ParticlesTypes type, const Engine::EmitParams& params, int count);
    /// Null for a kind without a system, and before the first frame.
    Engine::ParticleSystem* Emitter(ParticlesTypes type) const;

private:
    void OnInit() override {}
    void OnRelease() override {}
    void OnFirstFrame() override;

    using Slot = Engine::Ref<Engine::ParticleSystem> ParticlesEmitterManager::*;
    static const std::array<Slot, typeCount> slots;

    // The templates, in the order of the kinds. A missing one leaves its kind without particles.
    Engine::Ref<Engine::ParticleSystem> fragmentsDirt;
    Engine::Ref<Engine::ParticleSystem> dirtBurstLarge;
    Engine::Ref<Engine::ParticleSystem> dirtBurstMedium;
    Engine::Ref<Engine::ParticleSystem> dirtBurstMediumFast;
    Engine::Ref<Engine::ParticleSystem> dirtChunkSmall;
    Engine::Ref<Engine::ParticleSystem> dustSmall;
    Engine::Ref<Engine::ParticleSystem> honkDust;
    Engine::Ref<Engine::ParticleSystem> mudSplashLarge;
    Engine::Ref<Engine::ParticleSystem> mudSplashSmall;
    Engine::Ref<Engine::ParticleSystem> waterSplashSmall;
    Engine::Ref<Engine::ParticleSystem> waterBurstLarge;
    Engine::Ref<Engine::ParticleSystem> waterBurstMedium;
    Engine::Ref<Engine::ParticleSystem> waterFluidLarge;
    Engine::Ref<Engine::ParticleSystem> exhaustFog;
    Engine::Ref<Engine::ParticleSystem> exhaustSmall;
    Engine::Ref<Engine::ParticleSystem> exhaustLarge;
    Engine::Ref<Engine::ParticleSystem> engineFire;
    Engine::Ref<Engine::ParticleSystem> engineSparks;
    Engine::Ref<Engine::ParticleSystem> exhaustHeat;
    Engine::Ref<Engine::ParticleSystem> steam;
    Engine::Ref<Engine::ParticleSystem> steamHeat;
    Engine::Ref<Engine::ParticleSystem> intake;
    Engine::Ref<Engine::ParticleSystem> intakeDistortion;
    Engine::Ref<Engine::ParticleSystem> pumpkinBreak;
    Engine::Ref<Engine::ParticleSystem> mushroomBreak;

    /// The systems made from the templates, by kind.
    std::array<Engine::Ref<Engine::ParticleSystem>, typeCount> emitters;
};

/// Emits through the level's pool when there is one.
inline void EmitParticles(ParticlesEmitterManager::ParticlesTypes type, const Engine::EmitParams& params,
                          int count = 1) {
    if (const auto& pool = ParticlesEmitterManager::Instance()) {
        pool->Emit(type, params, count);
    }
}

}  // namespace Korvane::SFX
