/*
 * Turns what a truck is doing into sound. Each call to ProcessTruck first copies the truck's state
 * into members through TakeSnapshot, and the Process steps then work from that copy, starting,
 * stopping and mixing the audio sources. Many steps compare the copy with the previous frame's
 * values, which they store when done, so a change is heard once. The engine's life hangs on
 * elapsedStartTime: zero means stopped, up to engineStartDelay it is cranking, and beyond that the
 * running layers are blended by tension. Sources are optional, and one that is not set simply
 * stays silent.
 */
#include "trucks/effects/truck_sound.h"

#include "engine/math/random.h"
#include "engine/tween/tween.h"
#include "terrain/environment/audio_manager.h"
#include "trucks/control/truck_control.h"
#include "trucks/effects/truck_effects.h"
#include "trucks/ports.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Physics::Trucks {
namespace {

using namespace Engine;
using Audio::RandomClipAudioSource;

// Doubles as the null check, so callers can hand over an unset source.
bool HasClip(const AudioSource* source) {
    return source && source->Clip();
}

// Can be called every frame: a sound that is still playing goes on instead of starting over.
void StartIfIdle(AudioSource* source) {
    if (HasClip(source) && !source->IsPlaying()) {
        source->Play();
    }
}

// The clip is drawn only when the source is idle, so a sound under way is never swapped for
// another halfway through.
void StartRandomIfIdle(RandomClipAudioSource* source) {
    if (source && source->HasClips() && !source->AudioSource().IsPlaying()) {
        source->RandomClip();
        source->AudioSource().Play();
    }
}

void StopIfPlaying(AudioSource* source) {
    if (source && source->IsPlaying()) {
        source->Stop();
    }
}

/// Plays a looped layer at a volume, and a pitch when one is given, while `isOn`, and stops it otherwise.
void Layer(AudioSource* source, bool isOn, float volume, std::optional<float> pitch = std::nullopt) {
    // Without a clip the source is left untouched, its volume and pitch included.
    if (!HasClip(source)) {
        return;
    }
    if (!isOn) {
        StopIfPlaying(source);
        return;
    }
    StartIfIdle(source);
    source->SetVolume(volume);
    if (pitch) {
        source->SetPitch(*pitch);
    }
}

// Separate rates let a layer swell and die away at different speeds. With value 0, target 1,
// upPerSecond 2 and a frame of 0.02 s, the step is 0.04.
float Approach(float value, float target, float upPerSecond, float downPerSecond, float seconds) {
    return MoveTowards(value, target, (target > value ? upPerSecond : downPerSecond) * seconds);
}

}  // namespace

// Only the sources and tuning values are registered under a name; running state such as
// elapsedStartTime, turbo or heavy is not.
void TruckSound::Describe(Type<TruckSound>& type) {
    type.Field("truckEffects", &TruckSound::truckEffects)
        .Field("origin", &TruckSound::origin)
        .Field("engineStartDelay", &TruckSound::engineStartDelay)
        .Field("airHissInterval", &TruckSound::airHissInterval)
        .Field("isSignalsReverse", &TruckSound::isSignalsReverse)
        .Field("engineStopSource", &TruckSound::engineStopSource)
        .Field("engineStartSource", &TruckSound::engineStartSource)
        .Field("engineLowSource", &TruckSound::engineLowSource)
        .Field("engineIdleSource", &TruckSound::engineIdleSource)
        .Field("engineNeutralSource", &TruckSound::engineNeutralSource)
        .Field("engineHighSource", &TruckSound::engineHighSource)
        .Field("engineHeavySource", &TruckSound::engineHeavySource)
        .Field("engineTurboSource", &TruckSound::engineTurboSource)
        .Field("engineTransSource", &TruckSound::engineTransSource)
        .Field("engineRevSource", &TruckSound::engineRevSource)
        .Field("reverseSource", &TruckSound::reverseSource)
        .Field("brakesSquealSource", &TruckSound::brakesSquealSource)
        .Field("brakeReleaseSource", &TruckSound::brakeReleaseSource)
        .Field("brakePullSource", &TruckSound::brakePullSource)
        .Field("headLightSource", &TruckSound::headLightSource)
        .Field("handbrakeSource", &TruckSound::handbrakeSource)
        .Field("gearSource", &TruckSound::gearSource)
        .Field("abruptStopSource", &TruckSound::abruptStopSource)
        .Field("exhaustShotSource", &TruckSound::exhaustShotSource)
        .Field("difflockSource", &TruckSound::difflockSource)
        .Field("wheelExtrudeSource", &TruckSound::wheelExtrudeSource)
        .Field("wheelGrassSource", &TruckSound::wheelGrassSource)
        .Field("wheelSpinningSource", &TruckSound::wheelSpinningSource)
        .Field("wheelSteerSource", &TruckSound::wheelSteerSource)
        .Field("wheelWaterSource", &TruckSound::wheelWaterSource)
        .Field("wheelMudSource", &TruckSound::wheelMudSource)
        .Field("winchActiveSource", &TruckSound::winchActiveSource)
        .Field("winchStartSource", &TruckSound::winchStartSource)
        .Field("winchRemoveSource", &TruckSound::winchRemoveSource)
        .Field("honkSource", &TruckSound::honkSource)
        .Field("hullHitsCritical", &TruckSound::hullHitsCritical)
        .Field("hullHits", &TruckSound::hullHits)
        .Field("cracleHeavySource", &TruckSound::cracleHeavySource)
        .Field("stallingSource", &TruckSound::stallingSource);
}

// Unlike StartIfIdle, this calls Play even on a source that is already playing.
void TruckSound::PlayIfSet(AudioSource* source) {
    if (source) {
        source->Play();
    }
}

// A shot that comes while the last one still sounds is dropped. The volume uses the multiplier
// stored by the latest ProcessTruck.
void TruckSound::PlayExhaustShot() {
    if (exhaustShotSource && !exhaustShotSource->AudioSource().IsPlaying()) {
        exhaustShotSource->AudioSource().SetVolume(envSoundsVolumeMult);
        exhaustShotSource->RandomClip();
        exhaustShotSource->AudioSource().Play();
    }
}

// The source's owner is moved to the point of impact before playing. A hit during an earlier one
// is dropped whole, so it does not drag the sound still playing to a new place.
void TruckSound::PlayHullHit(const Vec3& position, float volume) {
    if (hullHits && !hullHits->AudioSource().IsPlaying()) {
        hullHits->RandomClip();
        hullHits->AudioSource().SetVolume(volume);
        hullHits->Owner().SetPosition(position);
        hullHits->AudioSource().Play();
    }
}

void TruckSound::PlayHullHitCritical(float volume) {
    if (hullHitsCritical && !hullHitsCritical->AudioSource().IsPlaying()) {
        hullHitsCritical->RandomClip();
        hullHitsCritical->AudioSource().SetVolume(volume);
        hullHitsCritical->AudioSource().Play();
    }
}

// Leaves engineStopSource out of the list, because ProcessEngine starts that sound just before
// calling this. Setting elapsedStartTime to zero is what makes the next ignition play the starter
// again.
void TruckSound::StopTruckEngine() {
    for (AudioSource* source : {engineIdleSource.Get(), engineNeutralSource.Get(), engineLowSource.Get(),
                                engineHighSource.Get(), engineHeavySource.Get(), engineTurboSource.Get(),
                                engineTransSource.Get(), engineStartSource.Get(), reverseSource.Get()}) {
        StopIfPlaying(source);
    }
    elapsedStartTime = engineTension = turbo = trans = 0.0f;
}

void TruckSound::SkipTruckEngineStart() {
    // Any value above zero keeps ProcessEngine from playing the starter, and this one also lies
    // beyond the bump in GetTruckEngineTension, which ends 4 s after the engine catches. With a
    // delay of 1.5 and an exhaust time of 3 the result is 11, or 9.5 s after the catch.
    elapsedStartTime = std::max(engineStartDelay, exhaustStartTime) + 8.0f;
}

/// Right after cranking the engine catches and races a little before it settles.
float TruckSound::GetTruckEngineTension() const {
    // Negative while still cranking, which makes the bump negative too, so an engineTension of
    // zero or more wins.
    const float sinceCaught = elapsedStartTime - engineStartDelay;
    // Climbs to 0.6 in the first half second, then falls in a straight line to zero at 4 s. At
    // 2.25 s it is 0.6 * (1 - 1.75 / 3.5) = 0.3.
    const float bump =
        sinceCaught <= 0.5f ? 1.2f * sinceCaught : std::max(0.6f * (1.0f - (sinceCaught - 0.5f) / 3.5f), 0.0f);
    return std::max(engineTension, bump);
}

// The snapshot must come first, since everything after it reads the copied members and not the
// truck.
void TruckSound::ProcessTruck(Truck& truck) {
    TakeSnapshot(truck);
    const float frameTime = Time::Delta();
    // Closes a share of the gap each frame: 5% for a frame of 0.02 s. The cap of 1 makes a frame
    // longer than 0.4 s land on the target instead of shooting past it.
    engineTension += (torqueFactor - engineTension) * std::min(frameTime / 0.4f, 1.0f);
    envSoundsVolumeMult = Audio::EnvSoundsVolumeMult();
    if (wheels.empty()) {
        wheels = truck.Wheels();
    }
    // ProcessJolts and ProcessWheels divide by frameTime, so they must not run with zero. As the
    // previous values stay untouched too, a switch flipped during the pause is heard on the first
    // frame after it.
    if (frameTime <= 0.0f) {
        return;  // Paused: the layers keep what they had.
    }

    const float speed = glm::length(linVelVector);
    ProcessBrakes(speed);
    ProcessSwitches();
    ProcessEngine(frameTime);
    ProcessJolts(frameTime);
    ProcessAirHiss(frameTime);
    ProcessWinch();
    ProcessStall(frameTime);
    ProcessWheels(frameTime);
}

void TruckSound::TakeSnapshot(Truck& truck) {
    // A truck without gears counts as switched off, so it gets no engine sounds at all.
    isEngineIgnited = truck.IsEngineIgnited() && truck.GetNumGears() > 0;
    gear = truck.GetGear();
    const Truck::Pedals pedals = truck.GetPedalsInput(false);
    pedalBrake = pedals.brake;
    pedalAccelerate = pedals.accelerate * truck.Input().fAccelLimit;
    // Extra torque can raise the factor up to 1 but not beyond, which keeps the layer blends
    // within their range.
    torqueFactor = std::min(truck.GetTorqueFactor(true, true) * truck.GetRobotClutchCoef() + truck.ExtraTorque(), 1.0f);
    steeringAngle = truck.Input().fSteer * truck.GetSteerSpeed();
    exhaustStartTime = truck.GetExhaustStartTime();
    // A truck that takes no damage has no progress to speak of.
    damageFactor = truck.DamageData().Capacity() > 0 ? truck.DamageData().Progress() : 0.0f;
    const Ref<TruckControl>& control = TruckControl::Instance();
    // When a TruckControl exists, its handbrake state takes the place of the one in the truck's
    // own input.
    isHandbrake = control ? control->IsHanbrakeEnabled() : truck.Input().isHandbrake;
    isDifferentialLocked = truck.Input().isDiffLock;
    isAllWheelDrive = truck.Input().isAllWheelDrive;
    isHeadLight = truck.IsHeadLightEnabled();
    linVelVector = truck.Chassis().Velocity();
    angVelVector = truck.Chassis().AngularVelocity();
    // Without a hiss the last known position and scale remain.
    if (const Hiss* hiss = truck.GetHiss()) {
        hissOrg = hiss->Position();
        hissScale = hiss->Scale();
    }
}

void TruckSound::SpawnAirHissDust() const {
    if (truckEffects) {
        truckEffects->SpawnAirHissDust(hissOrg, hissScale);
    }
}

void TruckSound::ProcessBrakes(float speed) {
    // isBreakPulled makes each press and each release sound once. For pedal values 0, 0.3, 0.6,
    // 0.08 the pull plays at 0.3, nothing at 0.6, and the release at 0.08. A pedal held still
    // changes nothing.
    if (pedalBrake > 0.05f && pedalBrake > prevPedalBrake && !isBreakPulled) {
        StartIfIdle(brakePullSource.Get());
        isBreakPulled = true;
    } else if (pedalBrake < 0.1f && pedalBrake < prevPedalBrake && isBreakPulled) {
        // The dust goes with the sound: if the release cannot start, none is blown, yet the brake
        // still counts as released.
        if (HasClip(brakeReleaseSource.Get()) && !brakeReleaseSource->IsPlaying()) {
            brakeReleaseSource->SetVolume(2.0f * envSoundsVolumeMult);
            brakeReleaseSource->Play();
            SpawnAirHissDust();
        }
        isBreakPulled = false;
    }
    prevPedalBrake = pedalBrake;

    if (speed > 2.5f && pedalBrake > 0.05f) {
        if (HasClip(brakesSquealSource.Get()) && !brakesSquealSource->IsPlaying()) {
            // Starts quieter at low speed, at 0.5 of the multiplier for a speed of 5, and then
            // swells to full volume within half a second.
            brakesSquealSource->SetVolume(envSoundsVolumeMult * std::min(0.1f * speed, 0.8f));
            brakesSquealSource->Play();
            Tweens::To(*brakesSquealSource, &AudioSource::Volume, &AudioSource::SetVolume, 1.0f, 0.5f);
        }
    } else if (brakesSquealSource && brakesSquealSource->IsPlaying()) {
        // The swell has to end with the squeal, or it would keep changing the volume of a stopped
        // source.
        Tweens::KillAllOf(*brakesSquealSource);
        brakesSquealSource->Stop();
    }
}

void TruckSound::ProcessSwitches() {
    // Only pulling the handbrake is heard, not letting it go, whereas the headlights click both
    // ways.
    if (isHandbrake && !wasHandbrake) {
        StartIfIdle(handbrakeSource.Get());
    }
    wasHandbrake = isHandbrake;

    // Going into neutral is silent, but prevGear still records it, so 1 to 0 to 2 sounds once, on
    // reaching 2. A gear change also takes precedence over a differential or drive switch in the
    // same frame.
    if (gear != prevGear && gear != 0) {
        StartRandomIfIdle(gearSource.Get());
        // Clearing both makes a pedal that is still held down look freshly pressed, so
        // ProcessEngine, which runs next, can rev the engine again in the new gear.
        revving = 0.0f;
        prevPedalAccelerate = 0.0f;
    } else if (isDifferentialLocked != wasDifferentialLocked || isAllWheelDrive != wasAllWheelDrive) {
        StartRandomIfIdle(difflockSource.Get());
    }
    prevGear = gear;
    wasDifferentialLocked = isDifferentialLocked;
    wasAllWheelDrive = isAllWheelDrive;

    if (isHeadLight != wasHeadLight) {
        StartIfIdle(headLightSource.Get());
    }
    wasHeadLight = isHeadLight;
}

void TruckSound::ProcessEngine(float frameTime) {
    if (!isEngineIgnited) {
        StopIfPlaying(engineStartSource.Get());
        // Time on the clock means the engine was running until now. StopTruckEngine zeroes it, so
        // the stop sound is started once and not on every frame with the engine off.
        if (elapsedStartTime > 0.0f) {
            StartIfIdle(engineStopSource.Get());
            StopTruckEngine();
        }
        return;
    }
    StopIfPlaying(engineStopSource.Get());
    // The exact comparison works because the clock is reset by assigning zero, and each ignited
    // frame then adds a positive time.
    if (elapsedStartTime == 0.0f) {
        StartIfIdle(engineStartSource.Get());
    }
    elapsedStartTime += frameTime;
    // Until the delay has passed only the starter is heard; the layers join once the engine has
    // caught.
    if (elapsedStartTime > engineStartDelay) {
        ProcessEngineLayers(frameTime);
    }
}

void TruckSound::ProcessEngineLayers(float frameTime) {
    // The engine follows the environment volume only halfway: a multiplier of 0 still leaves it at
    // 0.5.
    const float loudness = (envSoundsVolumeMult + 1.0f) / 2.0f;
    const float tension = GetTruckEngineTension();

    // Runs from 1 to 0 in 0.8 s after a rev.
    revving = std::max(revving - frameTime / 0.8f, 0.0f);
    if (engineRevSource && engineRevSource->HasClips()) {
        // A rev needs the pedal to rise by more than 0.01 in one frame, and by much more soon
        // after the last one. A 0.02 s frame after a rev with the pedal at 0.5, revving is 0.975
        // and the pedal would have to pass 0.9975.
        if (engineTension > 0.1f && pedalAccelerate > 0.0001f &&
            pedalAccelerate > 0.5f * revving + prevPedalAccelerate + 0.01f) {
            StartRandomIfIdle(engineRevSource.Get());
            engineRevSource->AudioSource().SetVolume(loudness * (0.4f + 0.4f * engineTension));
            revving = 1.0f;
        }
        // Easing off the pedal lifts that higher bar at once, so quick stabs at the accelerator
        // each count.
        if (pedalAccelerate < 0.0001f || pedalAccelerate < prevPedalAccelerate - 0.05f) {
            revving = 0.0f;
        }
        prevPedalAccelerate = pedalAccelerate;
    }
    // Dips the pitch of the heavy, low and high layers by up to 0.1 during a rev, recovering as
    // revving runs out.
    const float revPitch = -0.1f * revving;

    // Sets in above a tension of 0.6 and is complete at 1. Fading in fully takes half a second,
    // fading out a whole one.
    heavy = Approach(heavy, Clamp01((tension - 0.6f) / 0.4f), 2.0f, 1.0f, frameTime);
    // Damage is heard from 0.7 upwards. At damage 0.8 and tension 0.5 the growl is 0.4, which adds
    // that much volume and lowers the pitch by as much.
    const float growl = damageFactor < 0.7f ? 0.0f : tension * damageFactor;
    Layer(engineHeavySource.Get(), heavy > 0.0f || growl > 0.0001f, loudness * heavy + growl, 1.0f + revPitch - growl);

    // The three shares overlap so that one layer hands over to the next. At tension 0.305 low and
    // idle are both 0.5 and high is 0; idle is gone at about 0.49, and high is full from 0.9.
    const float low = Clamp01((tension - 0.01f) / 0.59f);
    const float high = Clamp01((tension - 0.4f) / 0.5f);
    const float idle = std::max(1.0f - low - high, 0.0f);
    // A truck without a neutral clip uses the idle sound in neutral as well.
    const bool isNeutral = gear == 0 && HasClip(engineNeutralSource.Get());
    Layer(engineNeutralSource.Get(), idle > 0.0001f && isNeutral, loudness * idle);
    Layer(engineIdleSource.Get(), idle > 0.0001f && !isNeutral, loudness * idle);

    // The square root brings a layer in faster than its share grows: a low of 0.5 already gives
    // about 0.71.
    const float lowVolume = (1.0f - high) * std::sqrt(low);
    Layer(engineLowSource.Get(), lowVolume > 0.0001f, loudness * lowVolume, revPitch + 0.8f + 0.2f * low);

    float heavyShare = 1.0f;
    if (HasClip(engineHeavySource.Get())) {
        // Pulls the high layer towards the volume just set on the heavy source as that one takes
        // over. With that volume at 0.8 and heavy at 0.5 the share is 1 - 0.2 * 0.25 = 0.95. At
        // heavy 0 the source's old volume has no effect.
        heavyShare = 1.0f + (engineHeavySource->Volume() - 1.0f) * heavy * heavy;
    }
    const float highVolume = heavyShare * std::sqrt(high);
    Layer(engineHighSource.Get(), highVolume > 0.0001f, loudness * highVolume, revPitch + 0.8f + 0.3f * high);

    if (HasClip(engineTurboSource.Get())) {
        const float boost = Clamp01((tension - 0.1f) / 0.6f);
        // The slow value only decides how long the source keeps running; volume and pitch follow
        // boost directly. The source thus stays alive through short dips, up to 5 s from full,
        // instead of restarting.
        turbo = Approach(turbo, boost, 0.4f, 0.2f, frameTime);
        Layer(engineTurboSource.Get(), turbo > 0.0f, 0.5f * boost * envSoundsVolumeMult, boost + 0.2f);
    }
    if (HasClip(engineTransSource.Get())) {
        // Heard only in first and second gear, and squared so that it stays faint under light
        // load. Tension 0.5 gives 0.25, hence volume 0.4 and pitch 0.75.
        const float whine = gear == 1 || gear == 2 ? tension * tension : 0.0f;
        trans = Approach(trans, whine, 0.1f, 0.5f, frameTime);
        Layer(engineTransSource.Get(), trans > 0.0f, 1.6f * whine, 0.6f + 0.6f * whine);
    }
    if (HasClip(reverseSource.Get())) {
        // Uses the plain engineTension, so the race after starting does not sound the reverse
        // gear.
        const float reversing = gear < 0 ? engineTension : 0.0f;
        transReverse = Approach(transReverse, reversing, 2.0f, 0.5f, frameTime);
        if (transReverse > 0.01f) {
            StartIfIdle(reverseSource.Get());
        }
        // A reverse signal keeps the pitch and volume of its source, while gear noise follows the
        // load and drops to zero volume out of reverse.
        if (!isSignalsReverse) {
            reverseSource->SetPitch(0.8f + 0.4f * reversing);
            reverseSource->SetVolume(reversing);
        }
    }
}

void TruckSound::ProcessJolts(float frameTime) {
    const float speed = glm::length(linVelVector);
    if (speed > 1.0f) {
        // The part of the acceleration that lies along the travel, negative when slowing. Dropping
        // from 10 to 9.9 in 0.02 s gives -5 and a volume of 0.5. The speed check above keeps the
        // division away from zero.
        const float deceleration = glm::dot(linVelVector, (linVelVector - chassisPrevLinVel) / frameTime) / speed;
        if (deceleration < -2.0f) {
            StartRandomIfIdle(abruptStopSource.Get());
            if (abruptStopSource) {
                abruptStopSource->AudioSource().SetVolume(std::max(std::min(-0.1f * deceleration, 1.0f), 0.4f));
            }
        }
    }
    if (glm::length(angVelVector) > 0.5f) {
        // Takes the size of the change, so a spin that starts abruptly counts like one that ends
        // abruptly. It shares its source with the braking jolt, and when both occur this volume is
        // the one that stays.
        const float angularJolt = glm::length((angVelVector - chassisPrevAngVel) / frameTime);
        if (angularJolt > 0.8f) {
            StartRandomIfIdle(abruptStopSource.Get());
            if (abruptStopSource) {
                abruptStopSource->AudioSource().SetVolume(std::max(std::min(0.2f * angularJolt, 1.4f), 0.4f));
            }
        }
    }
    // Stored on every frame, loud or not; otherwise the next difference would span several frames
    // but be divided by the time of one.
    chassisPrevLinVel = linVelVector;
    chassisPrevAngVel = angVelVector;
}

void TruckSound::ProcessAirHiss(float frameTime) {
    // An interval of zero or less turns the idle hiss off. With the engine off the countdown
    // stands still.
    if (!isEngineIgnited || airHissInterval <= 0.0f) {
        return;
    }
    // The random part keeps the hisses from falling into a steady beat.
    const auto restart = [this] { breaksAirTime = airHissInterval * (1.0f + Random().Value()); };
    // Restarted on every braked frame, so the countdown effectively runs from the moment the pedal
    // is let go.
    if (pedalBrake > 0.0001f) {
        restart();
    }
    breaksAirTime -= frameTime;  // Never below 0 before the first braking: it starts as not a number.
    if (breaksAirTime < 0.0f) {
        // Here the dust and the restart do not depend on the sound, unlike the release in
        // ProcessBrakes.
        if (HasClip(brakeReleaseSource.Get()) && !brakeReleaseSource->IsPlaying()) {
            brakeReleaseSource->SetVolume(envSoundsVolumeMult);
            brakeReleaseSource->Play();
        }
        SpawnAirHissDust();
        restart();
    }
}

void TruckSound::ProcessWinch() {
    if (!HasClip(winchActiveSource.Get())) {
        return;
    }
    AudioSource& winch = *winchActiveSource;
    if (Ports::IsWinchPulling()) {
        // Pulling again during the fade-out counts as a new start. Clearing the flag also tells
        // the pending completion callback not to stop the renewed sound.
        if (!winch.IsPlaying() || isWinchFading) {
            isWinchFading = false;
            winch.SetPitch(0.5f);
            winch.SetVolume(0.0f);
            winch.Play();
            Tweens::To(winch, &AudioSource::Pitch, &AudioSource::SetPitch, 1.0f, 0.5f);
            Tweens::To(winch, &AudioSource::Volume, &AudioSource::SetVolume, 1.0f, 0.1f);
        }
    } else if (winch.IsPlaying() && !isWinchFading) {
        // Set before the tweens so that later frames do not add another pair while the fade runs.
        isWinchFading = true;
        Tweens::To(winch, &AudioSource::Pitch, &AudioSource::SetPitch, 0.5f, 0.2f);
        Tweens::To(winch, &AudioSource::Volume, &AudioSource::SetVolume, 0.0f, 0.2f)
            .OnComplete({this, [this] {
                             // Both are checked again because the winch may have resumed, or the
                             // source gone, during the fade.
                             if (isWinchFading && winchActiveSource) {
                                 winchActiveSource->Stop();
                             }
                             isWinchFading = false;
                         }});
    }
}

void TruckSound::ProcessStall(float frameTime) {
    AudioSource* stall = stallingSource.Get();
    if (!HasClip(stall)) {
        return;
    }
    if (isEngineIgnited && std::max(stallCoef, stallHigh) > 0.0001f) {
        StartIfIdle(stall);
        // Stalling from stallCoef alone weighs half: at 1 it gives 0.7, while a stallHigh of 1
        // gives the full 1.
        stall->SetVolume(0.4f + 0.6f * std::max(stallHigh, 0.5f * stallCoef));
    } else {
        StopIfPlaying(stall);
    }
    // stallHigh goes first and lets the pitch sink by 0.25 a second to a floor, 0.4 at full
    // strength. Otherwise stallCoef lets it climb at the same rate to a ceiling, 1 at full
    // strength.
    if (stallHigh > 0.0001f) {
        stall->SetPitch(std::max(stall->Pitch() - 0.25f * frameTime, 1.2f - 0.8f * stallHigh));
    } else if (stallCoef > 0.0001f) {
        stall->SetPitch(std::min(stall->Pitch() + 0.25f * frameTime, 0.4f + 0.6f * stallCoef));
    }
}

// The strongest wheel sets each sound, so the number of wheels does not add loudness.
void TruckSound::ProcessWheels(float frameTime) {
    float grassMax = 0.0f;
    float spinMax = 0.0f;
    float waterMax = 0.0f;
    float mudMax = 0.0f;
    float steerMax = 0.0f;
    for (const Ref<TruckWheel>& wheel : wheels) {
        if (!wheel) {
            continue;
        }
        const float rolling = std::abs(wheel->AngVelDamped()) / 6.0f;
        const float size = std::min(wheel->Radius() / 0.58f, 1.4f);
        // A wheel off the ground still counts as touching when it sits in mud: a depth of 0.1
        // gives 0.4, and 0.25 or more gives 1.
        const float ground = wheel->IsOnGround() ? 1.0f : Clamp01(4.0f * wheel->Mud().depth);
        grassMax = std::max(grassMax, size * ground * rolling);
        if (ground > 0.0f) {
            spinMax = std::max(spinMax, size * 0.3f * rolling);
        }
        waterMax = std::max(waterMax, size * rolling * std::min(wheel->Water().depth / 0.4f, 1.4f));
        mudMax = std::max(mudMax, size * rolling * std::min(wheel->Mud().depth / 0.3f, 1.0f));
        steerMax = std::max(steerMax, 0.5f * ground * size);
    }
    // Water drowns out the rest, so it is worked out first. A waterMax of 0.6 gives wet 0.5 and
    // dry 0.5, which cuts a grassMax of 1 to a grass of 0.4.
    const float wet = Clamp01(waterMax - 0.1f);
    const float dry = 1.0f - wet;
    const float grass = Clamp01(grassMax * dry - 0.1f);
    const float mud = Clamp01(mudMax * dry - 0.1f);
    const float spin = spinMax * dry;
    const float mult = envSoundsVolumeMult;

    Layer(wheelGrassSource.Get(), grass > 0.0f, (0.4f + 0.8f * grass) * mult, 0.8f + 0.4f * grass);
    Layer(wheelSpinningSource.Get(), spin > 0.1f, spin * mult, 0.6f + 0.6f * spin);
    if (wheelMudSource) {
        AudioSource& source = wheelMudSource->AudioSource();
        // Shallow mud plays random clips one after another; above 0.5 this source stops and the
        // looped wheelExtrudeSource takes over.
        if (mud > 0.0f && mud < 0.5f) {
            StartRandomIfIdle(wheelMudSource.Get());
            source.SetVolume((0.4f + 1.2f * mud) * mult);
            source.SetPitch(0.8f + 0.8f * mud);
        } else {
            StopIfPlaying(&source);
        }
    }
    Layer(wheelExtrudeSource.Get(), mud > 0.5f, (0.4f + 2.0f * (mud - 0.5f)) * mult, 0.8f + 0.4f * (mud - 0.5f));
    const float splash = 0.8f + 0.4f * wet;
    Layer(wheelWaterSource.Get(), wet > 0.0f, splash * mult, splash);

    // Measures how fast the steering turns, not how far. A change of 0.0002 in 0.02 s with
    // steerMax 0.5 on dry ground gives 0.5, and so a volume of about 0.56 times mult.
    const float steering = steerMax * dry * std::abs(steeringAngle - prevSteeringAngle) / frameTime * 100.0f;
    if (HasClip(wheelSteerSource.Get())) {
        if (steering > 0.05f) {
            StartIfIdle(wheelSteerSource.Get());
            wheelSteerSource->SetVolume(mult * std::min((steering - 0.05f) / 0.8f, 1.0f));
        } else {
            StopIfPlaying(wheelSteerSource.Get());
        }
    }
    prevSteeringAngle = steeringAngle;
}

}  // namespace Korvane::Physics::Trucks
