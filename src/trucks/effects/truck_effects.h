// What a truck throws into the air: mud, water, dust and dirt from its wheels, smoke and fire from its exhausts,
// air drawn into its intakes and steam from a damaged engine or hot wheels, and the worn, rusty look of a wreck. None
// of it touches the physics.
#pragma once

#include "terrain/environment/particles_emitter_manager.h"
#include "trucks/effects/effect_points.h"

namespace Korvane::Physics::Trucks {

class Truck;
class TruckWheel;
class TruckSound;

class TruckEffects final : public Engine::Component {
public:
    static constexpr float epsilon = 1e-5f;

    static void Describe(Engine::Type<TruckEffects>& type);

    void Initialize(Truck& owner) { truck = &owner; }
    /// The dust that the air brakes blow off the ground or the water.
    void SpawnAirHissDust(const Engine::Vec3& position, float scale) const;

    /// How many particles a rule emits this frame, for `amount` of its full rate of one per `minEmitInterval`
    /// seconds. Below one a frame it is one now and then, so that the rate does not follow the frame rate.
    static int GetNumEmitParticles(float minEmitInterval, float emitAmount, float elapsedTime);
    /// A wheel on the inside of a turn, which throws less and mostly under the truck.
    static bool IsPointInside(const TruckWheel& wheel);
    static float GetContactFriction(TruckWheel& wheel);

private:
    using Types = SFX::ParticlesEmitterManager::ParticlesTypes;

    /// The state of one wheel that lasts from frame to frame.
    struct WheelHeat {
        float steamFactor = 0.0f;
        float heatFactor = 0.0f;
        bool isSteaming = false;
    };

    void OnFrame() override;
    void ProcessWheelMudEffects(float dt);
    void ProcessWheelWaterEffects(float dt);
    void ProcessTruckWheels(float dt);
    void ProcessTruckEffects(float dt);
    void ProcessExhausts(float dt);
    void ProcessIntakes(float dt);
    void ProcessSteam(float dt);
    void ProcessWheelSteam(float dt);
    bool IsDriven(const TruckWheel& wheel) const;
    float DamageSmoke() const;
    /// Fades the truck's own parts, not its add-ons, towards `wreckTint` as the damage nears its capacity.
    void ProcessWear();

    Engine::Ref<TruckSound> truckSound;
    Engine::Ref<Truck> truck;
    float torqueFactor = 0.0f;
    float exhaustSmokeFogTimer = 0.0f;
    float exhaustSmokeFogTensionSumm = 0.0f;
    float exhaustStartFactor = 0.0f;
    float exhaustCoolFactor = 0.0f;
    float exhaustLargeSmokeCooldown = 0.0f;
    float steamFactor = 0.0f;
    bool isSteaming = false;
    std::vector<float> intakeSubmergedTime;
    std::vector<WheelHeat> wheelsHeat;
    float soundMudParam = 0.0f;
    float soundWaterParam = 0.0f;
    /// What a wrecked truck's paint, glass and rubber look like under dust and rust: it multiplies their colours.
    Engine::Color wreckTint{0.62f, 0.48f, 0.38f, 1.0f};
    float shownWear = 0.0f;  ///< 0..1 of `wreckTint`, as last applied.
};

/// Takes over the exhaust of the truck that carries its add-on, for as long as it is enabled.
class FireproofExhaust final : public Engine::Component {
public:
    static void Describe(Engine::Type<FireproofExhaust>& type);

    void ReplaceTruckExhausts();
    void RestoreTruckExhausts();

private:
    void OnEnable() override { ReplaceTruckExhausts(); }
    void OnDisable() override { RestoreTruckExhausts(); }
    Truck* OwnerTruck() const;

    ExhaustData exhaustData;  ///< Its position is from the add-on's own place on the truck.
    std::vector<ExhaustData> truckExhausts;
    bool isReplacing = false;
};

}  // namespace Korvane::Physics::Trucks
