// A truck's sound mixer: which of its sources play, and how loud and how high, from what the truck does.
#pragma once

#include "engine/audio/audio_source.h"
#include "terrain/environment/random_clip_audio_source.h"

namespace Korvane::Physics::Trucks {

class Truck;
class TruckWheel;
class TruckEffects;

/// Volumes of the world's sounds carry the level's environment factor. Every source but the engine's start and stop
/// and its running layers may be left out.
class TruckSound final : public Engine::Component {
public:
    static void Describe(Engine::Type<TruckSound>& type);

    /// Once a frame, for every truck, whoever drives it.
    void ProcessTruck(Truck& truck);
    /// Silences the engine, so that the next start cranks from the beginning.
    void StopTruckEngine();
    /// For a start without cranking: the running layers follow at once, with no start bump.
    void SkipTruckEngineStart();
    /// The engine's load 0..1, with the bump of a fresh start.
    float GetTruckEngineTension() const;

    void PlayHonk() { PlayIfSet(honkSource.Get()); }
    void PlayWinchStart() { PlayIfSet(winchStartSource.Get()); }
    void PlayWinchRemove() { PlayIfSet(winchRemoveSource.Get()); }
    void PlayCracleHeavy() { PlayIfSet(cracleHeavySource.Get()); }
    void PlayExhaustShot();
    void PlayHullHit(const Engine::Vec3& position, float volume);
    void PlayHullHitCritical(float volume);

    float EngineTension() const { return engineTension; }
    /// Seconds since the engine was switched on; 0 while it is silent.
    float ElapsedStartTime() const { return elapsedStartTime; }
    float ExhaustStartTime() const { return exhaustStartTime; }
    /// 1 right after a blip of the throttle, falling to 0.
    float Revving() const { return revving; }
    /// Set by the damage model while the engine strains.
    float StallHigh() const { return stallHigh; }
    float StallCoef() const { return stallCoef; }
    void SetStallHigh(float value) { stallHigh = value; }
    void SetStallCoef(float value) { stallCoef = value; }

private:
    static void PlayIfSet(Engine::AudioSource* source);

    void TakeSnapshot(Truck& truck);
    void ProcessBrakes(float speed);
    void ProcessSwitches();
    void ProcessEngine(float frameTime);
    void ProcessEngineLayers(float frameTime);
    void ProcessJolts(float frameTime);
    void ProcessAirHiss(float frameTime);
    void ProcessWinch();
    void ProcessStall(float frameTime);
    void ProcessWheels(float frameTime);
    void SpawnAirHissDust() const;

    Engine::Ref<TruckEffects> truckEffects;
    Engine::Vec3 origin;
    float engineStartDelay = 0.0f;  ///< Seconds of cranking before the running layers start.
    float airHissInterval = 0.0f;   ///< The least seconds between blows of the air brakes; 0 for none.
    bool isSignalsReverse = false;  ///< The reverse source is a beeper, with its own volume and pitch.
    float exhaustStartTime = 0.0f;

    Engine::Ref<Engine::AudioSource> engineStopSource;
    Engine::Ref<Engine::AudioSource> engineStartSource;
    Engine::Ref<Engine::AudioSource> engineLowSource;
    Engine::Ref<Engine::AudioSource> engineIdleSource;
    Engine::Ref<Engine::AudioSource> engineNeutralSource;
    Engine::Ref<Engine::AudioSource> engineHighSource;
    Engine::Ref<Engine::AudioSource> engineHeavySource;
    Engine::Ref<Engine::AudioSource> engineTurboSource;
    Engine::Ref<Engine::AudioSource> engineTransSource;
    Engine::Ref<Audio::RandomClipAudioSource> engineRevSource;
    Engine::Ref<Engine::AudioSource> reverseSource;
    Engine::Ref<Engine::AudioSource> brakesSquealSource;
    Engine::Ref<Engine::AudioSource> brakeReleaseSource;
    Engine::Ref<Engine::AudioSource> brakePullSource;
    Engine::Ref<Engine::AudioSource> headLightSource;
    Engine::Ref<Engine::AudioSource> handbrakeSource;
    Engine::Ref<Audio::RandomClipAudioSource> gearSource;
    Engine::Ref<Audio::RandomClipAudioSource> abruptStopSource;
    Engine::Ref<Audio::RandomClipAudioSource> exhaustShotSource;
    Engine::Ref<Audio::RandomClipAudioSource> difflockSource;
    Engine::Ref<Engine::AudioSource> wheelExtrudeSource;
    Engine::Ref<Engine::AudioSource> wheelGrassSource;
    Engine::Ref<Engine::AudioSource> wheelSpinningSource;
    Engine::Ref<Engine::AudioSource> wheelSteerSource;
    Engine::Ref<Engine::AudioSource> wheelWaterSource;
    Engine::Ref<Audio::RandomClipAudioSource> wheelMudSource;
    Engine::Ref<Engine::AudioSource> winchActiveSource;
    Engine::Ref<Engine::AudioSource> winchStartSource;
    Engine::Ref<Engine::AudioSource> winchRemoveSource;
    Engine::Ref<Engine::AudioSource> honkSource;
    Engine::Ref<Audio::RandomClipAudioSource> hullHitsCritical;
    Engine::Ref<Audio::RandomClipAudioSource> hullHits;
    Engine::Ref<Engine::AudioSource> cracleHeavySource;
    Engine::Ref<Engine::AudioSource> stallingSource;

    std::vector<Engine::Ref<TruckWheel>> wheels;
    float engineTension = 0.0f;
    float heavy = 0.0f;
    float turbo = 0.0f;
    float trans = 0.0f;
    float transReverse = 0.0f;
    float revving = 0.0f;
    float prevSteeringAngle = 0.0f;
    float prevPedalAccelerate = 0.0f;
    float prevPedalBrake = 0.0f;
    bool isBreakPulled = false;
    Engine::Vec3 chassisPrevLinVel;
    Engine::Vec3 chassisPrevAngVel;
    float elapsedStartTime = 0.0f;
    int prevGear = 0;
    bool wasHandbrake = false;
    bool wasDifferentialLocked = false;
    bool wasAllWheelDrive = false;
    bool wasHeadLight = false;
    float breaksAirTime = std::numeric_limits<float>::quiet_NaN();  ///< Seconds to the next blow of the air brakes.
    float stallHigh = 0.0f;
    float stallCoef = 0.0f;
    bool isWinchFading = false;

    // What the truck did this frame
    bool isEngineIgnited = false;
    int gear = 0;
    float pedalAccelerate = 0.0f;
    float pedalBrake = 0.0f;
    float torqueFactor = 0.0f;
    float steeringAngle = 0.0f;
    float damageFactor = 0.0f;
    bool isHandbrake = false;
    bool isDifferentialLocked = false;
    bool isAllWheelDrive = false;
    bool isHeadLight = false;
    Engine::Vec3 linVelVector;
    Engine::Vec3 angVelVector;
    Engine::Vec3 hissOrg;
    float hissScale = 0.0f;
    float envSoundsVolumeMult = 1.0f;
};

}  // namespace Korvane::Physics::Trucks
