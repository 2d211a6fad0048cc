/*
 * Turns the state of a truck, its wheels and its engine sound into particles, splash sounds and a
 * wear tint. OnFrame first fits the wheel and intake lists to the truck, then runs the mud, water,
 * dust, engine and wear passes, which index those lists without a check. A pass works out how
 * strong an effect is, and GetNumEmitParticles makes a particle count of it. Sound levels, exhaust
 * timers and wheel heat carry over between frames. Hiss and FireproofExhaust stand apart: one
 * tracks a spot below a mesh, the other swaps the exhausts that the exhaust pass reads.
 */
#include "trucks/effects/truck_effects.h"

#include "engine/math/random.h"
#include "engine/render/scene/mesh_renderer.h"
#include "terrain/environment/audio_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/effects/truck_sound.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Physics::Trucks {
namespace {

using namespace Engine;
using SFX::EmitParticles;
using Types = SFX::ParticlesEmitterManager::ParticlesTypes;

constexpr float pi = glm::pi<float>();

float Rand() {
    return Random().Value();
}

// Centred on zero, for scatter to both sides; Rand is for chances and for one-sided ranges.
float Rands() {
    return Random().Value() - 0.5f;
}

/// Fewer particles from a truck with many wheels, down to a half.
float WaterWheelFactor(size_t wheels) {
    // Six wheels keep 1, eight give 0.75, and from ten on it stays at 0.5.
    return wheels < 7 ? 1.0f : std::max(1.0f - 0.125f * static_cast<float>(wheels - 6), 0.5f);
}

// Falls twice as fast as the water factor: seven wheels give 0.75, eight or more 0.5.
float DustWheelFactor(size_t wheels) {
    return wheels <= 6 ? 1.0f : std::max(1.0f - 0.25f * static_cast<float>(wheels - 6), 0.5f);
}

/// The axle turned outwards, away from the truck.
Vec3 OutwardAxle(const TruckWheel& wheel) {
    return wheel.IsRightSided() ? wheel.WheelAxle() : -wheel.WheelAxle();
}

Vec3 Flat(const Vec3& vector) {
    return {vector.x, 0.0f, vector.z};
}

void Emit(Types type, const EmitParams& params) {
    EmitParticles(type, params, 1);
}

// Without an audio manager the hit is silent, but the particles still come.
void PlayMudHit(float amount, const Vec3& position) {
    if (const auto& audio = Audio::AudioManager::Instance()) {
        audio->PlayMudHitSound(amount, position);
    }
}

void PlayWaterHit(float amount, const Vec3& position) {
    if (const auto& audio = Audio::AudioManager::Instance()) {
        audio->PlayWaterHitSound(amount, position);
    }
}

}  // namespace

void TruckEffects::Describe(Type<TruckEffects>& type) {
    type.Field("truckSound", &TruckEffects::truckSound).Field("wreckTint", &TruckEffects::wreckTint);
}

// The count is the elapsed time times the amount over the interval. Below one it becomes a chance,
// so weak effects keep their average rate: 0.016 s at amount 1 and interval 0.032 gives 0.5, a
// particle in about every second frame. From one on the fraction is dropped: 2.5 gives 2. The
// first test also keeps a zero interval out of the division.
int TruckEffects::GetNumEmitParticles(float minEmitInterval, float emitAmount, float elapsedTime) {
    if (emitAmount <= epsilon || minEmitInterval < epsilon) {
        return 0;
    }
    const float count = elapsedTime * emitAmount / minEmitInterval;
    if (count < 1.0f) {
        return Rand() < count ? 1 : 0;
    }
    return static_cast<int>(count);
}

// Compares the wheel's heading with the truck's, both as angles on the ground. Within 0.157 rad,
// or 9 degrees, of straight ahead or of a half turn the answer is false. Otherwise it depends on
// the side and flips when the wheel turns backwards: at a turn of 0.3 and rolling forward, a left
// wheel gives true and a right one false. The mud and water passes weaken the spray where it is
// true.
bool TruckEffects::IsPointInside(const TruckWheel& wheel) {
    constexpr float straight = 0.15707964f;
    const Vec3 dir = wheel.WheelDir();
    const Vec3 forward = wheel.Parent().Owner().Forward();
    const float turn = std::atan2(dir.x, dir.z) - std::atan2(forward.x, forward.z);
    if (std::abs(turn) <= straight || std::abs(turn - pi) <= straight) {
        return false;
    }
    return ((turn > 0.0f && turn < pi) != wheel.IsRightSided()) != (wheel.WheelAngVel() < 0.0f);
}

// A wheel in the air still counts if there is mud around it: 0.1 of mud gives 0.4, and 0.25 or
// more gives full contact.
float TruckEffects::GetContactFriction(TruckWheel& wheel) {
    return wheel.IsOnGround() ? 1.0f : Clamp01(4.0f * wheel.Mud().depth);
}

// A Default wheel counts without further tests. A Full one counts only while the diff lock is on,
// and that is read from the TruckControl singleton, so without a control or a truck in it such a
// wheel is not driven.
bool TruckEffects::IsDriven(const TruckWheel& wheel) const {
    const Ref<TruckControl>& control = TruckControl::Instance();
    return wheel.Torque() == TruckWheel::TorqueType::Default ||
           (wheel.Torque() == TruckWheel::TorqueType::Full && control && control->HasTruck() && control->IsDiffLock());
}

void TruckEffects::OnFrame() {
    if (!truck || !truckSound) {
        return;
    }
    const float dt = Time::UnscaledDelta();
    // Capped at 1 and kept for the exhaust pass, where it scales the chance of a backfire, so it
    // has to be set before the passes run.
    torqueFactor =
        std::min(truck->GetTorqueFactor(true, true) * truck->GetRobotClutchCoef() + truck->ExtraTorque(), 1.0f);
    // The steam pass uses a wheel's index in this list too. When the number of wheels changes, all
    // the heat starts again from zero.
    if (wheelsHeat.size() != truck->Wheels().size()) {
        wheelsHeat.assign(truck->Wheels().size(), {});
    }
    if (intakeSubmergedTime.size() != truck->Intakes().size()) {
        intakeSubmergedTime.assign(truck->Intakes().size(), 0.0f);
    }
    ProcessWheelMudEffects(dt);
    ProcessWheelWaterEffects(dt);
    ProcessTruckWheels(dt);
    ProcessTruckEffects(dt);
    ProcessWear();
}

void TruckEffects::ProcessWheelMudEffects(float dt) {
    // Remembers the loudest recent hit for all wheels together and fades by 0.1 a second. A new
    // hit must beat it by 0.1, so after one of 0.5 an equal one has to wait a little over a
    // second.
    soundMudParam = std::max(soundMudParam - 0.1f * dt, 0.0f);
    for (const Ref<TruckWheel>& wheelRef : truck->Wheels()) {
        TruckWheel& wheel = *wheelRef;
        const float mudDepth = wheel.Mud().depth;
        // Wheels without drive throw no mud, and from a water depth of 0.1 the water pass takes
        // over.
        if (!IsDriven(wheel) || wheel.Water().depth >= 0.1f) {
            continue;
        }
        const float r = wheel.Radius();
        const float spin = wheel.AngVelDamped();
        const float speed = wheel.WheelLinVel();
        const Vec3 o = wheel.WheelOrg();
        const Vec3 a = wheel.WheelAxle();
        const Vec3 s = wheel.WheelSusp();
        const Vec3 v = wheel.LinVelVector();
        const bool isInside = IsPointInside(wheel);

        // Needs both spin and mud: spin counts from 2.5 and is full at 5, mud counts from 0.05 and
        // is full a quarter of the radius deeper. With a radius of 0.6 that is at 0.2.
        float small = Clamp01((std::abs(spin) - 2.5f) * 0.4f) * Clamp01((mudDepth - 0.05f) / (0.25f * r));
        if (isInside) {
            small *= 0.35f;
        }
        const int smallCount = GetNumEmitParticles(0.032f, small, dt);
        // The side the tread throws towards: the rear while the wheel turns forward, the front
        // while it turns backwards.
        const Vec3 back = spin > 0.0f ? -wheel.WheelDir() : wheel.WheelDir();
        const float rim = r * std::abs(spin);
        // Slides from half the rim speed on a wheel that stands still to a flatter root curve from
        // a speed of 0.75 on. A rim speed of 6 gives 3 standing and 2 moving.
        const float launch =
            0.5f * rim + (2.0f * std::sqrt(rim / 6.0f) - 0.5f * rim) * Clamp01(2.0f * (std::abs(speed) - 0.25f));
        const float grow = std::abs(spin) > 6.0f ? 1.0f + 0.02f * (std::abs(spin) - 6.0f) : 1.0f;
        for (int index = 0; index < smallCount; ++index) {
            // From minus 72 to 18 degrees, measured from the throwing side of the wheel towards
            // its suspension axis.
            const float theta = (0.5f * Rand() - 0.4f) * pi;
            const Vec3 p = a * (Rands() * wheel.Width()) + back * (std::cos(theta) * (r - 0.05f)) +
                           s * (std::sin(theta) * (r - 0.05f)) + o;
            // The first two terms are the tangent to the rim at the same angle, so the mud leaves
            // along the tread and not straight out from the hub.
            const Vec3 u = (-back * std::sin(theta) + s * std::cos(theta) + 0.4f * v) * launch;
            Vec3 velocity = u;
            if (isInside) {
                velocity.x *= 0.2f;
                velocity.z *= 0.2f;
            }
            Emit(Types::MudSplashSmall,
                 {.position = Vec3(p.x + 0.1f * v.x, p.y - std::max(r - mudDepth, 0.0f) - 0.1f * u.y, p.z + 0.1f * v.z),
                  .velocity = velocity,
                  .startSize3D = Vec3(1.0f, 1.25f, 1.0f) * grow});
        }
        // Tested once per wheel, after the loop, so that a burst of particles makes one sound.
        if (smallCount > 0 && small > soundMudParam + 0.1f) {
            soundMudParam = small;
            PlayMudHit(small, o);
        }

        // The big splashes follow the ground speed and not the spin: none up to 4, full at 6.5,
        // and the mud must be deeper than 0.2.
        const float large = Clamp01((std::abs(speed) - 4.0f) / 2.5f) * Clamp01((mudDepth - 0.2f) / 0.1f);
        // A falling wheel splashes more often: the interval is 0.2 on level ground, 0.1 at a fall
        // of 0.1, and 0.05 from a fall of 0.15 on.
        const int largeCount = GetNumEmitParticles(std::max(std::min(v.y, 0.0f) + 0.2f, 0.05f), large, dt);
        const Vec3 out = OutwardAxle(wheel);
        const float m = std::min(0.5f * glm::length(v), 4.0f);
        for (int index = 0; index < largeCount; ++index) {
            Emit(Types::MudSplashLarge,
                 {.position = out * (0.5f * wheel.Width()) + o - Vec3(0.0f, 0.25f, 0.0f),
                  .velocity = Vec3(Rands() + 0.5f * v.x, 0.5f * m + 0.5f, 0.5f * v.z + Rands()) + out * (0.1f * m),
                  .startSize3D = Vec3(1.0f, 1.25f, 1.0f) * (0.6f + 0.5f * Rand())});
        }
        // A large splash plays without asking the level and then sets it to 1, which keeps the
        // small hits quiet for more than a second.
        if (largeCount > 0) {
            soundMudParam = 1.0f;
            PlayMudHit(2.0f, o);
        }
    }
}

void TruckEffects::ProcessWheelWaterEffects(float dt) {
    soundWaterParam = std::max(soundWaterParam - 0.5f * dt, 0.0f);
    const float wheelFactor = WaterWheelFactor(truck->Wheels().size());
    for (const Ref<TruckWheel>& wheelRef : truck->Wheels()) {
        TruckWheel& wheel = *wheelRef;
        const float r = wheel.Radius();
        const float depth = wheel.Water().depth;
        const float spin = wheel.AngVelDamped();
        const float speed = wheel.WheelLinVel();
        const Vec3 o = wheel.WheelOrg();
        const Vec3 v = wheel.LinVelVector();
        // Strongest with the wheel partly under and gone once it is covered. With a radius of 0.6,
        // depths of 0.4 and 0.8 both give 1, and 1.2 or more gives 0.
        const float sub = Clamp01((depth > r ? 2.0f * r - depth : depth) / 0.4f);
        const float subN = std::min(sub / 0.33f, 1.0f);
        // Only 0.8 of the ground speed is taken off, so a wheel that rolls without slipping still
        // splashes. With radius 0.5, spin 10 and speed 5 this is 5 - 4 = 1, and the splash below
        // gets a quarter of its strength. Backwards the signs swap and the result is the same.
        const float slip = std::max(spin > 0.0f ? r * spin - 0.8f * speed : 0.8f * speed - r * spin, 0.0f);
        const bool isInside = IsPointInside(wheel);

        float splash = subN * Clamp01((slip - 0.5f) * 0.5f);
        if (isInside) {
            splash *= 0.35f;
        }
        const int splashCount = GetNumEmitParticles(0.008f, splash, dt);
        if (splashCount > 0) {
            const Vec3 back = spin > 0.0f ? -wheel.WheelDir() : wheel.WheelDir();
            const Vec3 carried = ClampLength(v, 6.0f);
            const float immersion = depth / r;
            // Moves the arc up as the wheel sinks: it starts at minus 72 degrees up to half a
            // radius of water, and at 0 from a full radius on, with the same 90 degree spread
            // above that.
            const float base = immersion < 0.5f ? -0.4f : 0.8f * std::min(immersion - 0.5f, 0.5f) - 0.4f;
            const float size =
                (slip > 2.0f ? 0.05f * (slip - 2.0f) : 0.0f) + std::min(0.25f * std::abs(v.y) + 1.0f, 2.0f);
            for (int index = 0; index < splashCount; ++index) {
                const float theta = (base + 0.5f * Rand()) * pi;
                const Vec3 p = (wheel.WheelAxle() * (Rands() * wheel.Width()) + back * (r * std::cos(theta)) +
                                wheel.WheelSusp() * (r * std::sin(theta))) *
                                   0.8f +
                               o;
                const Vec3 u =
                    (-back * std::sin(theta) + wheel.WheelSusp() * std::cos(theta)) * std::min(slip, 8.0f) + carried;
                Vec3 velocity(u.x, 0.6f * u.y, u.z);
                if (isInside) {
                    velocity.x *= 0.5f;
                    velocity.z *= 0.5f;
                }
                Emit(Types::WaterSplashSmall, {.position = p, .velocity = velocity, .startSize = size});
            }
        }

        // Flattened before it is normalised, so a leaning wheel still throws its water sideways at
        // full length.
        const Vec3 out = Normalized(Flat(OutwardAxle(wheel)));
        // Either speed or a drop sets off a burst: speed counts from 3.5, a fall from 1 a second.
        // It is only compared with 0.01, so it decides whether there is a burst and not how big it
        // is.
        const float plunge = std::max(Clamp01(2.0f * (std::abs(speed) - 3.5f)), 1.2f * Clamp01(-1.0f - v.y));
        if (subN > 0.01f && plunge > 0.01f) {
            // Shortens from 0.15 to 0.05, through falling or through speeds from 5.5 up to 9. The
            // lower limit also keeps a fast fall from making it negative.
            const float interval =
                std::max((v.y < 0.0f ? v.y + 0.15f : 0.15f) - 0.1f * Clamp01((std::abs(speed) - 5.5f) / 3.5f), 0.05f);
            const int burstCount = GetNumEmitParticles(interval, wheelFactor, dt);
            const float lv = Clamp01((std::abs(speed) - 2.0f) / 4.5f);
            // Starts the burst under the surface, which lies at the wheel's bottom plus the depth,
            // and a little inwards. It is 0.35 below at a depth of 0.1, and 0.5 below from a depth
            // of 0.25 on.
            const Vec3 base = Vec3(o.x, o.y - r + depth - std::min(depth, 0.25f) - 0.25f, o.z) - 0.25f * out;
            const float q = 0.6f + 0.2f * Rand();
            const float side = 2.0f * sub * lv + 0.4f;
            const Vec3 w1(out.x * side + q * subN * v.x, std::min(0.5f * subN + 1.3f + 0.8f * lv, 5.0f),
                          out.z * side + q * subN * v.z);
            // A falling wheel throws its water more steeply: the velocity is drawn towards
            // straight up at 5, by 20 % at a fall of 0.5 and by 40 % at most.
            const Vec3 w = w1 + (Vec3(0.0f, 5.0f, 0.0f) - w1) * (0.4f * Clamp01(-v.y));
            for (int index = 0; index < burstCount; ++index) {
                Emit(Rand() < 0.5f ? Types::WaterBurstLarge : Types::WaterBurstMedium,
                     {.position =
                          Vec3(base.x + 0.2f * v.x, base.y + (v.y < 0.0f ? 0.06f * v.y : 0.0f), base.z + 0.2f * v.z),
                      .velocity = Vec3(w.x + Rands(), w.y, w.z + Rands()),
                      .startSize = v.y < 0.0f ? 0.85f - 0.04f * v.y : 0.85f});
            }
            const float hit = Clamp01((std::abs(speed) - 2.0f) / 3.0f) * Clamp01((depth - 0.1f) / 0.4f);
            // Sounds only in a frame that also shows a burst. This level fades five times as fast
            // as the one for mud, so an equal hit can follow after a fifth of a second.
            if (burstCount > 0 && hit > soundWaterParam + 0.1f) {
                soundWaterParam = hit;
                PlayWaterHit(hit, o);
            }
        }

        const float wave = wheelFactor * subN * Clamp01(0.5f * (std::abs(speed) - 1.5f));
        // The count is only tested, so a wheel makes at most one wave in a frame, however long the
        // frame was.
        if (GetNumEmitParticles(0.18f, wave, dt) > 0) {
            const float rush = Clamp01((std::abs(speed) - 1.2f) / 2.8f);
            Emit(Types::WaterFluidLarge,
                 {.position = Vec3(o.x + 0.1f * v.x, o.y - r + depth + 0.15f, o.z + 0.1f * v.z),
                  .velocity = Vec3(0.8f * v.x + 0.2f * out.x, 1.2f * rush + 0.6f, 0.8f * v.z + 0.2f * out.z),
                  .startSize = 0.5f * rush + 0.5f});
        }
    }
}

void TruckEffects::ProcessTruckWheels(float dt) {
    const Ref<GameTerrain::TerrainWorld>& terrain = GameTerrain::TerrainWorld::Instance();
    if (!terrain) {
        return;
    }
    const float wheelFactor = DustWheelFactor(truck->Wheels().size());
    for (const Ref<TruckWheel>& wheelRef : truck->Wheels()) {
        TruckWheel& wheel = *wheelRef;
        if (wheel.Water().depth >= 0.1f) {
            continue;
        }
        const float r = wheel.Radius();
        const Vec3 o = wheel.WheelOrg();
        const Vec3 v = wheel.LinVelVector();
        const float speed = wheel.WheelLinVel();
        const float spin = wheel.WheelAngVel();
        const float friction = GetContactFriction(wheel);
        Vec2 uv;
        // The first call fills uv and the second reads it. This order holds because the object of
        // a call is evaluated before the arguments.
        const GameTerrain::MaterialParams surface = terrain->GetBlockAndUV({o.x, o.z}, uv).GetMaterialParams(uv);

        if (surface.generateDust > 0.0f) {
            // Mud on the wheel holds the dust down, and a clean wheel gives the most. The faster
            // of ground and rim speed counts, from 0.5 up to 10.5, so a wheel spinning on the spot
            // still dusts, at a fifth of the strength.
            const float dust = wheelFactor * friction * (1.0f - wheel.MudCoef()) * surface.generateDust *
                               Clamp01((std::max(speed, r * std::abs(spin)) - 0.5f) * 0.1f) *
                               Clamp01(0.5f * speed + 0.2f);
            // The count is drawn once, when the loop starts; the other loops of this shape do the
            // same.
            for (int index = GetNumEmitParticles(0.06f, dust, dt); index > 0; --index) {
                Emit(Types::DustSmall, {.position = Vec3(o.x, o.y - r, o.z),
                                        .velocity = Vec3(Rands() * 0.5f * speed, 1.2f, Rands() * 0.5f * speed),
                                        .startSize = (r / 0.63f) * (0.1f * speed + 1.4f)});
            }
        }

        const float sideways = glm::dot(v, wheel.WheelAxle());
        // Sideways speed counts from 1.5 and is full at 5.5.
        const float slide = friction * Clamp01((std::abs(sideways) - 1.5f) * 0.25f);
        const Vec3 slideAxle = sideways >= 0.0f ? wheel.WheelAxle() : -wheel.WheelAxle();
        // True for the wheels on the side the truck slides towards. The axle points outwards on
        // the right, so a positive sideways speed picks the right wheels, and the others get no
        // slide effects.
        const bool isLeading = (sideways >= 0.0f) == wheel.IsRightSided();
        const float lead = isLeading ? slide : 0.0f;

        if (wheel.MudCoef() > 0.25f || surface.generateDebris > epsilon) {
            const float rim = r * std::abs(spin);
            // Takes the stronger of two sources. Loose ground gives at most half of its debris
            // value, between rim speeds of 5 and 7 with full contact. Mud on the tread gives up to
            // 1, at a rim speed of 7 with the wheel fully muddy.
            const float grit = std::max(surface.generateDebris * 0.5f * Clamp01((rim * friction - 5.0f) * 0.5f),
                                        Clamp01((rim * wheel.MudCoef() - 2.0f) * 0.2f));
            if (grit > epsilon) {
                for (int index = GetNumEmitParticles(0.02f, wheelFactor * grit, dt); index > 0; --index) {
                    // From minus 36 to 90 degrees, measured from the wheel's heading. A wheel
                    // turning forward mirrors this to its rear, where the tread comes up off the
                    // ground.
                    float theta = (0.7f * Rand() - 0.2f) * pi;
                    if (spin > 0.0f) {
                        theta = pi - theta;
                    }
                    const Vec3 p = wheel.WheelAxle() * (Rands() * wheel.Width()) +
                                   wheel.WheelDir() * (std::cos(theta) * (r + 0.025f)) +
                                   wheel.WheelSusp() * (std::sin(theta) * (r + 0.025f)) + o;
                    // Points the way the rim moves at that angle when the wheel turns forward,
                    // hence the flip below for the other direction.
                    Vec3 tangent = wheel.WheelDir() * std::sin(theta) - wheel.WheelSusp() * std::cos(theta);
                    if (spin < 0.0f) {
                        tangent = -tangent;
                    }
                    const Vec3 velocity =
                        (tangent + 0.2f * Rands() * wheel.WheelAxle()) * std::min(rim, 6.0f) * (0.6f + 0.4f * Rands()) +
                        0.8f * v;
                    Emit(Types::FragmentsDirt, {.position = p, .velocity = velocity});
                }
            }
            if (lead * surface.generateDebris > epsilon) {
                const Vec3 burst =
                    Vec3(0.5f * slideAxle.x, lead + 0.5f * slideAxle.y + 0.8f, 0.5f * slideAxle.z) + 0.25f * v;
                // Drawn outside the loop, so all the clods of one frame leave from the same place
                // on the wheel.
                const float offset = wheel.Width() * (0.25f * Rand() + 0.1f);
                const float k = Clamp(r / 0.58f, 0.8f, 1.2f);
                for (int index = GetNumEmitParticles(0.02f, lead, dt); index > 0; --index) {
                    Emit(Types::DirtBurstMedium,
                         {.position = Vec3(o.x + slideAxle.x * offset, o.y - r + 0.1f, o.z + slideAxle.z * offset),
                          .velocity = Vec3(burst.x + 1.5f * Rands(), burst.y + Rand(), burst.z + 1.5f * Rands()) *
                                      (0.2f * lead + k)});
                }
            }
        }

        if (lead > epsilon) {
            const Vec3 drift = Vec3(0.5f * slideAxle.x, 0.25f, 0.5f * slideAxle.z) + 0.33f * v;
            // A full slide on a wheel of radius 0.58 gives 1.6; a bigger wheel raises more.
            const float size = 0.8f * lead + 0.8f * r / 0.58f;
            for (int index = GetNumEmitParticles(0.05f, lead, dt); index > 0; --index) {
                Emit(Types::DustSmall, {.position = Vec3(o.x, o.y - r, o.z),
                                        .velocity = Vec3(drift.x + 1.5f * Rands(), drift.y + 0.8f * Rand() + 0.4f,
                                                         drift.z + 1.5f * Rands()) *
                                                    (size / 100.0f),
                                        .startSize = size,
                                        .startColor = Color(1.0f, 1.0f, 1.0f, 0.4f * surface.generateDebris + 0.6f)});
            }
        }
    }
}

/// 0 up to 70 % damage, 1 from 80 %.
float TruckEffects::DamageSmoke() const {
    // A truck with a capacity below 1 counts as undamaged. Halfway, at 75 % damage, this gives
    // 0.5.
    const DamageData& damage = truck->DamageData();
    const float progress = damage.Capacity() < 1 ? 0.0f : damage.Progress();
    return Clamp01((progress - 0.7f) / 0.1f);
}

namespace {

/// Skips the add-ons, which come and go with their own paint.
void TintParts(Object& part, const Color& tint) {
    if (part.Name() == "Addons") {
        return;
    }
    if (auto* renderer = part.Get<MeshRenderer>()) {
        renderer->tint = tint;
    }
    // Reached only for parts that are not skipped, so a skipped part keeps its whole branch
    // untouched.
    for (const auto& child : part.Children()) {
        TintParts(*child, tint);
    }
}

}  // namespace

/// None below half the capacity, all of it at the full; a repair takes it off again.
void TruckEffects::ProcessWear() {
    const DamageData& damage = truck->DamageData();
    const float progress = damage.Capacity() < 1 ? 0.0f : damage.Progress();
    const float wear = SmoothStep(0.5f, 1.0f, progress);
    // Tinting walks the whole tree of parts, so changes below 0.01 wait. The second half lets the
    // last step to zero through: with 0.009 shown and a full repair, the truck still returns to
    // plain white.
    if (std::abs(wear - shownWear) < 0.01f && (wear > 0.0f || shownWear == 0.0f)) {
        return;
    }
    shownWear = wear;
    // Blended from white each time and not from the present tint, so repeated steps do not add up.
    TintParts(truck->Owner(), Lerp(Color::White(), wreckTint, wear));
}

void TruckEffects::ProcessTruckEffects(float dt) {
    ProcessExhausts(dt);
    ProcessIntakes(dt);
    ProcessSteam(dt);
    ProcessWheelSteam(dt);
}

void TruckEffects::ProcessExhausts(float dt) {
    const bool isIgnited = truck->IsEngineIgnited();
    const float tension = truckSound->EngineTension();
    const float sinceIgnition = truckSound->ElapsedStartTime();
    const float damage = DamageSmoke();

    // Minus one stands for no fog in this frame. Every 4 seconds of running it gets the mean
    // tension, of which only the sign is read. Stopping the engine starts the wait anew.
    float fogLevel = -1.0f;
    if (isIgnited) {
        exhaustSmokeFogTimer += dt;
        exhaustSmokeFogTensionSumm += tension * dt;
        if (exhaustSmokeFogTimer > 4.0f) {
            fogLevel = exhaustSmokeFogTensionSumm / exhaustSmokeFogTimer;
            exhaustSmokeFogTimer = exhaustSmokeFogTensionSumm = 0.0f;
        }
    } else {
        exhaustSmokeFogTimer = exhaustSmokeFogTensionSumm = 0.0f;
    }
    if (truck->Exhausts().empty()) {
        return;
    }

    const float delay = truck->GetEngineStartDelay();
    float smoke = 0.0f;
    if (isIgnited) {
        // Until 1.5 s after the start delay the smoke is full once the exhaust start time has
        // passed. After that an extra share fades over 4 s: with a delay of 1, tension 0.5 and 4.5
        // s since ignition it is 0.25 + 0.5 = 0.75.
        if (sinceIgnition < delay + 1.5f) {
            smoke = sinceIgnition > truck->GetExhaustStartTime() ? 1.0f : tension * tension;
        } else {
            smoke = std::min(tension * tension + std::max(1.0f - (sinceIgnition - delay - 1.5f) / 4.0f, 0.0f), 1.0f);
        }
    }
    // Damage thickens thin smoke the most: at full damage 0.1 becomes 0.8. With no smoke it adds
    // nothing.
    smoke += damage * (Clamp01(8.0f * smoke) - smoke);

    if (isIgnited && smoke > 0.06f) {
        // Smoke above 0.06 warms the exhaust, by 0.8 a second at full smoke. Damage slows only the
        // second factor, so a wrecked engine keeps the thick smoke of a cold one.
        const float warming = 0.8f * dt * (smoke - 0.06f) / 0.94f;
        exhaustStartFactor = std::min(exhaustStartFactor + warming, 2.0f);
        exhaustCoolFactor = std::min(exhaustCoolFactor + (1.0f - damage) * warming, 16.0f);
    } else {
        // Cannot be negative: with the engine off the smoke is 0, otherwise it is at most 0.06
        // here.
        const float cooling = dt * (0.06f - smoke) / 0.06f;
        exhaustStartFactor = std::max(exhaustStartFactor - 2.0f * cooling, 0.0f);
        exhaustCoolFactor = std::max(exhaustCoolFactor - 0.6f * cooling, 0.0f);
    }
    // Counts up while the smoke is thick and the exhaust not yet hot, and back down otherwise. At
    // 0.6 the large puffs are due.
    exhaustLargeSmokeCooldown = smoke > 0.25f && exhaustCoolFactor < 8.0f
                                    ? std::min(exhaustLargeSmokeCooldown + dt, 0.6f)
                                    : std::max(exhaustLargeSmokeCooldown - dt, 0.0f);

    if (isIgnited && sinceIgnition > truck->GetExhaustStartTime()) {
        const Vec3 chassisVelocity = truck->Chassis().Velocity();
        // 1 on a cold exhaust and 0 once the start factor has reached 1; it makes the smoke
        // denser, larger and darker.
        const float cold = Clamp01(1.0f - exhaustStartFactor);
        const float intensity = std::min(smoke * (0.6f * cold + 0.8f) + truckSound->Revving(), 1.0f);
        const float startSize = 1.0f + 0.2f * cold + Clamp((glm::length(chassisVelocity) - 4.0f) * 0.125f, 0.0f, 2.0f);
        const float push = 0.8f * (0.2f * intensity + 0.8f);
        const Object& body = truck->Owner();
        for (const ExhaustData& exhaust : truck->Exhausts()) {
            const Vec3 u = (body.TransformDirection(exhaust.Velocity()) + chassisVelocity) * push;
            const Vec3 at = body.TransformPoint(exhaust.position);
            if (fogLevel >= 0.0f && exhaust.isLight) {
                Emit(Types::ExhaustFog,
                     {.position = body.TransformPoint(0.6f * chassisVelocity) + exhaust.position + 0.6f * u,
                      .velocity = 0.1f * u,
                      .startSize = startSize});
            }
            // Ends this exhaust's turn, so without smoke there is no backfire either.
            if (intensity <= epsilon) {
                continue;
            }
            // Never below half the rate, so weak smoke stays an unbroken trail; it gets fainter
            // through alpha instead.
            const int count = GetNumEmitParticles(0.04f, std::max(intensity, 0.5f), dt);
            // Adds up to 1.5 when cold. The 0.8 is gone at a factor of 0.5, and the 0.4 fades
            // between 2 and 6, which leaves 0.3 when hot.
            float alpha = 0.4f * Clamp01(1.0f - 0.25f * (exhaustCoolFactor - 2.0f)) + 0.3f +
                          0.8f * (1.0f - Clamp01(2.0f * exhaustCoolFactor));
            // Meets the normal alpha without a jump, since 4 times 0.25 is 1.
            if (intensity < 0.25f) {
                alpha *= 4.0f * intensity;
            }
            alpha += (1.0f - alpha) * std::min(damage + truckSound->Revving(), 1.0f);
            if (exhaust.isLight) {
                alpha *= 0.5f;
            }
            // Nearly black at 0.1 when cold, 0.8 when warm, and fully black at full damage.
            const float grey = std::max(0.8f - cold, 0.1f) * (1.0f - damage);
            for (int index = 0; index < count; ++index) {
                Emit(Types::ExhaustSmall, {.position = at,
                                           .velocity = u,
                                           .startSize = startSize * Random().Range(0.2f, 0.8f),
                                           .startColor = Color(grey, grey, grey, alpha)});
            }
            if (count > 0 && !exhaust.isLight && exhaustLargeSmokeCooldown >= 0.6f) {
                Emit(Types::ExhaustLarge, {.position = at, .velocity = 0.4f * u, .startSize = 2.0f * startSize});
            }
            // Needs both damage and torque. With both at 1 it is one chance in five, drawn anew
            // for each exhaust in each frame.
            if (Rand() < damage * torqueFactor * 0.2f) {
                Emit(Types::EngineFire, {.position = at, .velocity = u});
                truckSound->PlayExhaustShot();
                for (int spark = 0; spark < 16; ++spark) {
                    Emit(Types::EngineSparks,
                         {.position = at,
                          .velocity = Vec3(u.x + 4.0f * Rands(), u.y + 2.0f * Rand(), u.z + 4.0f * Rands()) *
                                      (0.5f + 0.5f * Rand())});
                }
            }
        }
    }
    // Reset only after the loop, so that all the exhausts can puff in the same frame.
    if (exhaustLargeSmokeCooldown >= 0.6f) {
        exhaustLargeSmokeCooldown = 0.0f;
    }
}

void TruckEffects::ProcessIntakes(float dt) {
    const bool isIgnited = truck->IsEngineIgnited();
    const float tension = truckSound->EngineTension();
    const Object& body = truck->Owner();
    const Vec3 chassisVelocity = truck->Chassis().Velocity();
    for (size_t index = 0; index < truck->Intakes().size(); ++index) {
        const IntakeData& intake = truck->Intakes()[index];
        // A reference, so the countdown is kept in the member. It runs only while the engine does.
        float& submerged = intakeSubmergedTime[index];
        if (isIgnited) {
            submerged = std::max(submerged - dt, 0.0f);
        }
        if (std::min(tension + 0.5f * truckSound->Revving(), 1.0f) <= 0.25f || submerged >= epsilon ||
            intake.size < epsilon) {
            continue;
        }
        const Vec3 mouth = body.TransformPoint(intake.position);
        // A larger intake draws more: a size of 0.3 gives an interval of 0.1. The size test above
        // keeps zero out of this division.
        for (int count = GetNumEmitParticles(0.03f / intake.size, 1.0f, dt); count > 0; --count) {
            // Starts 0.6 out from the mouth, scattered by the intake's size, and then flies back
            // to it; the chassis velocity is added so that a moving truck does not outrun it.
            const Vec3 start = body.TransformPoint(intake.direction * 0.6f + intake.position +
                                                   Vec3(Rands(), Rands(), Rands()) * intake.size);
            Emit(Types::Intake, {.position = start,
                                 .velocity = 2.0f * Normalized(mouth - start) + chassisVelocity,
                                 .startColor = Color(1.0f, 1.0f, 1.0f, tension)});
        }
    }
}

void TruckEffects::ProcessSteam(float dt) {
    const float tension = truckSound->EngineTension();
    // At most 0.25, and 0 with the engine off, which stops the steam at once.
    const float boil = truck->IsEngineIgnited() ? 0.25f * DamageSmoke() : 0.0f;
    const Object& body = truck->Owner();
    const Vec3 chassisVelocity = truck->Chassis().Velocity();
    for (const SteamData& steam : truck->Steams()) {
        steamFactor = Clamp01(steamFactor + (0.1f * tension - 0.01f) * dt);
        const float amount = boil * steam.scale;
        if (amount <= epsilon) {
            continue;
        }
        // Driving thins the steam: at full boil 0.55 standing still, and 0.15 from a speed of 4
        // on.
        const float alpha = 0.6f * boil + 0.4f - std::min(0.1f * glm::length(chassisVelocity), 0.4f);
        const Vec3 at = body.TransformPoint(steam.position);
        for (int count = GetNumEmitParticles(0.1f, amount, dt); count > 0; --count) {
            Emit(Types::Steam, {.position = at + Vec3(Rands(), Rand() - 0.8f, Rands()),
                                .velocity = Vec3(Rands() * 1.5f, Rand() + 0.5f, Rands() * 1.5f) * steam.scale +
                                            0.8f * chassisVelocity,
                                .startSize = (0.2f * steamFactor + 1.0f) * 2.0f,
                                .startColor = Color(1.0f, 1.0f, 1.0f, alpha)});
        }
    }
}

void TruckEffects::ProcessWheelSteam(float dt) {
    const Vec3 chassisVelocity = truck->Chassis().Velocity();
    for (size_t index = 0; index < truck->Wheels().size(); ++index) {
        TruckWheel& wheel = *truck->Wheels()[index];
        WheelHeat& heat = wheelsHeat[index];
        const float r = wheel.Radius();
        // How much faster the rim moves than the ground passes, whichever way the wheel turns.
        // Spinning on the spot heats it, and plain rolling lets it cool.
        const float slip = r * std::abs(wheel.AngVelDamped()) - std::abs(wheel.WheelLinVel());
        heat.heatFactor =
            slip > 0.5f ? std::min(heat.heatFactor + 1e-4f * slip, 1.0f) : std::max(heat.heatFactor - 0.004f, 0.0f);
        // Heat stops at 1, so this is at most a third; below half heat it is 0.
        const float hot = Clamp01((heat.heatFactor - 0.5f) / 1.5f);
        // Steam has two causes: a wheel that is hot now, or one that went into water after
        // driving. The second lasts until its store is used up.
        if (hot > 0.0f || heat.isSteaming) {
            const float amount = std::max(hot, heat.steamFactor);
            if (amount > 0.0f) {
                for (int count = GetNumEmitParticles(0.2f, amount, dt); count > 0; --count) {
                    Emit(Types::Steam,
                         {.position = wheel.Body().Position(),
                          .velocity = Vec3(Rands() * 0.6f, 0.4f * Rand() + 0.2f, Rands() * 0.6f) + chassisVelocity,
                          .startSize = 0.1f * amount + std::max(r / 0.6f, 1.0f),
                          .startColor = Color(1.0f, 1.0f, 1.0f, 0.3f * amount + 0.1f)});
                }
                // A full store lasts 12.5 s. It is refilled only in the branch below, when the
                // wheel is neither hot nor steaming.
                heat.steamFactor = std::max(heat.steamFactor - 0.08f * dt, 0.0f);
            } else {
                heat.isSteaming = false;
            }
        } else {
            // Tests the centre of the wheel, so a shallow puddle is not enough. The steam starts
            // with the next frame.
            if (wheel.Body().Position().y < wheel.Water().height) {
                heat.isSteaming = true;
            }
            // Driving fills the store and standing drains it slowly. A speed of 10 adds about 3 a
            // second, so it is full in a third of a second.
            heat.steamFactor =
                Clamp01(heat.steamFactor +
                        (0.3f * glm::length(chassisVelocity) + 0.008f * std::abs(wheel.AngVelDamped()) - 0.01f) * dt);
        }
    }
}

// Throws a ring of dust: the directions are random, but normalising gives them all the same
// outward speed. A scale of 1.25 gives 7.5 and a particle size of 0.5.
void TruckEffects::SpawnAirHissDust(const Vec3& position, float scale) const {
    for (int index = 0; index < 24; ++index) {
        const Vec3 outward = Normalized(Vec3(Rands(), 0.0f, Rands())) * (6.0f * scale);
        Emit(Types::HonkDust,
             {.position = position, .velocity = Vec3(outward.x, -2.0f, outward.z), .startSize = 0.4f * scale});
    }
}

void Hiss::OnFrame() {
    if (!meshRenderer) {
        return;
    }
    bounds = meshRenderer->WorldBounds();
    const Vec3 low = bounds.Min();
    // The middle of the underside of the mesh's box, taken anew each frame; this stands as it is
    // over dry ground.
    hissPosition = {bounds.center.x, low.y, bounds.center.z};
    const Ref<GameTerrain::TerrainWorld>& terrain = GameTerrain::TerrainWorld::Instance();
    if (!terrain) {
        return;
    }
    const Vec2 ground(hissPosition.x, hissPosition.z);
    if (const float water = terrain->GetWaterHeight(ground); water > terrain->GetHeight(ground)) {
        // A metre below the mesh but never under the surface: with water at 1, an underside at 3
        // gives 2, and one at 1.5 gives 1.
        hissPosition.y = std::max(low.y - 1.0f, water);
        const Vec3 high = bounds.Max();
        // An eighth of the diagonal of the box seen from above: 6 by 8 has a diagonal of 10 and
        // gives 1.25.
        hissScale = glm::length(Vec2(high.x - low.x, high.z - low.z)) * 0.125f;
    }
}

void FireproofExhaust::Describe(Type<FireproofExhaust>& type) {
    type.Field("exhaustData", &FireproofExhaust::exhaustData);
}

// Starts at the parent, and gives null for an object without one or outside a truck.
Truck* FireproofExhaust::OwnerTruck() const {
    const Object* parent = Owner().Parent();
    return parent ? parent->GetInParents<Truck>() : nullptr;
}

// Saves the truck's exhausts and puts this one in their place. A second call does nothing, or it
// would save its own exhaust as the truck's and lose the real ones.
void FireproofExhaust::ReplaceTruckExhausts() {
    Truck* truck = OwnerTruck();
    if (!truck || isReplacing) {
        return;
    }
    truckExhausts = truck->Exhausts();
    ExhaustData own = exhaustData;
    // Moves the position from this object's space to its parent's. Only the offset is added, not a
    // rotation.
    own.position += Owner().LocalPosition();
    truck->Exhausts() = {own};
    isReplacing = true;
}

// Gives back the list saved by ReplaceTruckExhausts, and does nothing to the truck if none was
// replaced. The flag is cleared even when the truck is gone, so a later replacement can start
// afresh.
void FireproofExhaust::RestoreTruckExhausts() {
    if (Truck* truck = OwnerTruck(); truck && isReplacing) {
        truck->Exhausts() = truckExhausts;
    }
    isReplacing = false;
}

}  // namespace Korvane::Physics::Trucks
