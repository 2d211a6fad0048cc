/*
 * Runs an emitter in game time: while enabled, each update moves the living particles and then
 * adds those that the rate has earned. Particles are kept in flight space, which is the world or
 * the object's own space, and FlightToWorld leads from there to the world for bounds and drawing.
 */
#include "engine/render/effects/particle_system.h"

#include "engine/core/time.h"
#include "engine/scene/loop.h"

namespace Engine {

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
    type.Base<Renderer>()
        .Field("emitter", &ParticleSystem::emitter)
        .Field("space", &ParticleSystem::space)
        .Field("shape", &ParticleSystem::shape)
        .Field("mesh", &ParticleSystem::mesh)
        .Field("stretch", &ParticleSystem::stretch)
        .Field("playOnEnable", &ParticleSystem::playOnEnable)
        .Field("burst", &ParticleSystem::burst)
        .Field("rate", &ParticleSystem::rate)
        .Field("duration", &ParticleSystem::duration)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("SetRate", &ParticleSystem::SetRate)
        .AfterRead(&ParticleSystem::Check);
}

void ParticleSystem::Check() {
    // The bounds and the drawing of this shape use the mesh without testing it for null.
    if (shape == Shape::Mesh && !mesh) {
        throw DataError("mesh particles need a mesh");
    }
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    Loop::At(Phase::Animation).Add(this, &ParticleSystem::Update);
    if (playOnEnable) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Loop::At(Phase::Animation).Remove(this, &ParticleSystem::Update);
    Stop();
    Clear();
    Renderer::OnDisable();
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    if (IsActiveAndEnabled()) {
        // World particles take the object's matrix at birth and then fly free of it. Local ones
        // start from the identity, because FlightToWorld applies that matrix later.
        emitter.Emit(params, count, space == Space::World ? Owner().LocalToWorld() : Mat4(1.0f));
    }
}

void ParticleSystem::Play() {
    isPlaying = IsActiveAndEnabled();
    // Playing again restarts the clock and drops the owed fraction, but leaves particles in flight
    // alone.
    playTime = owed = 0.0f;
    Emit({}, burst);
}

void ParticleSystem::Update() {
    // Advancing first means that particles born in this update start at age 0, unmoved.
    emitter.Advance(Time::Delta());
    if (isPlaying) {
        EmitAtRate(Time::Delta());
    }
}

void ParticleSystem::EmitAtRate(float deltaTime) {
    // The last step counts just the time left: at rate 12 with 0.1 seconds remaining, a longer
    // frame gathers 1.2, emits one particle and keeps 0.2 owed.
    owed += rate * std::min(deltaTime, duration - playTime);
    const float due = std::floor(owed);
    owed -= due;
    Emit({}, static_cast<int>(due));
    playTime += deltaTime;
    isPlaying = playTime < duration;
}

Mat4 ParticleSystem::FlightToWorld() const {
    return space == Space::Local ? Owner().LocalToWorld() : Mat4(1.0f);
}

Bounds ParticleSystem::WorldBounds() const {
    if (emitter.Particles().empty()) {
        return {Owner().Position(), Vec3()};
    }
    const bool isMesh = shape == Shape::Mesh;
    // This is the reach at size 1 whichever way the particle turns: half the diagonal for a quad,
    // and for a mesh the distance of its box's center from the origin plus the box's half
    // diagonal.
    const float unitReach =
        isMesh ? glm::length(mesh->GetBounds().center) + glm::length(mesh->GetBounds().extents) : 0.5f;
    Vec3 low(infinity);
    Vec3 high(-infinity);
    for (const Particle& particle : emitter.Particles()) {
        const float streak = shape == Shape::Stretched ? glm::length(particle.velocity) * stretch : 0.0f;
        const float reach = (glm::length(emitter.SizeOf(particle)) + streak) * unitReach;
        low = glm::min(low, particle.position - reach);
        high = glm::max(high, particle.position + reach);
    }
    return Bounds::FromMinMax(low, high).Transformed(FlightToWorld());
}

}  // namespace Engine
