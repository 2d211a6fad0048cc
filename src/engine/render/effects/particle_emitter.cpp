/*
 * Creates particles from a mix of the caller's values and random draws, then moves and ages them
 * until their lifetime runs out. One vector holds the live ones, and its order is their order of
 * birth. Emission checks each new particle before it enters that vector, so that later steps can
 * divide by its lifetime.
 */
#include "engine/render/effects/particle_emitter.h"

#include "engine/core/per_run.h"

namespace Engine {
namespace {

constexpr float earthGravity = 9.81f;
constexpr int mostParticles = 16'000;

/// Apart from the game's stream, so that tuning an effect does not change what happens in a seeded game.
struct ParticleRandom {
    RandomStream stream;
};

}  // namespace

void Codec<RandomRange>::Read(const Json& json, RandomRange& range, Reader& reader) {
    Vec2 bounds;
    ReadValue(json, bounds, reader);
    range = {bounds.x, bounds.y};
}

void ParticleEmitter::Describe(Type<ParticleEmitter>& type) {
    type.Field("maxParticles", &ParticleEmitter::maxParticles)
        .Field("lifetime", &ParticleEmitter::lifetime)
        .Field("speed", &ParticleEmitter::speed)
        .Field("size", &ParticleEmitter::size)
        .Field("angle", &ParticleEmitter::angle)
        .Field("spin", &ParticleEmitter::spin)
        .Field("color", &ParticleEmitter::color)
        .Field("spread", &ParticleEmitter::spread)
        .Field("scatter", &ParticleEmitter::scatter)
        .Field("gravity", &ParticleEmitter::gravity)
        .Field("drag", &ParticleEmitter::drag)
        .Field("sizeOverLife", &ParticleEmitter::sizeOverLife)
        .Field("colorOverLife", &ParticleEmitter::colorOverLife)
        .AfterRead(&ParticleEmitter::Check);
}

void ParticleEmitter::Check() {
    // The upper limit also bounds the memory that a single emitter reserves when it emits.
    if (maxParticles < 1 || maxParticles > mostParticles) {
        throw DataError("maxParticles must be from 1 to {}", mostParticles);
    }
}

void ParticleEmitter::Emit(const EmitParams& params, int count, const Mat4& origin) {
    // Reserving the whole capacity at once spares the vector from growing while particles are
    // added.
    particles.reserve(maxParticles);
    RandomStream& random = PerRun<ParticleRandom>().stream;
    // With 250 alive and room for 256, a request for 10 adds at most 6. A rejected particle still
    // uses up one of the count.
    for (int made = 0; made < count && std::ssize(particles) < maxParticles; ++made) {
        const Particle particle = Make(params, origin, random);
        // A lifetime of 0 would make Progress divide by zero, and a NaN fails this comparison too.
        // Adding the three vectors tests them together, since a NaN or an infinity in one carries
        // into the sum.
        if (particle.lifetime > 0.0f && IsFinite(particle.position + particle.velocity + particle.startSize)) {
            particles.push_back(particle);
        }
    }
}

Particle ParticleEmitter::Make(const EmitParams& params, const Mat4& origin, RandomStream& random) const {
    Particle particle;
    particle.position =
        params.position ? *params.position : TransformPoint(origin, random.InsideUnitSphere() * scatter);
    if (params.velocity) {
        particle.velocity = *params.velocity;
    } else {
        // Normalizing after the transform keeps a scaled origin from changing the drawn speed.
        const Vec3 direction = Normalized(TransformVector(origin, DrawDirection(random)));
        particle.velocity = direction * speed.Draw(random);
    }
    // The argument of value_or is evaluated even when the caller gave a value, so these draws
    // advance the random stream either way.
    particle.startSize = params.startSize3D.value_or(Vec3(params.startSize.value_or(size.Draw(random))));
    particle.startColor = params.startColor.value_or(color.Evaluate(random.Value()));
    particle.lifetime = params.startLifetime.value_or(lifetime.Draw(random));
    particle.angle = angle.Draw(random);
    particle.spin = spin.Draw(random);
    particle.variety = random.Value();
    return particle;
}

Vec3 ParticleEmitter::DrawDirection(RandomStream& random) const {
    // An even choice of height covers a sphere's cap evenly.
    const float height = random.Range(std::cos(spread * degToRad), 1.0f);
    const float radius = std::sqrt(std::max(0.0f, 1.0f - height * height));
    const float turn = random.Range(0.0f, 2.0f * pi);
    return {radius * std::cos(turn), height, radius * std::sin(turn)};
}

void ParticleEmitter::Advance(float deltaTime) {
    // Exponential decay makes drag alone independent of the frame rate: two steps of half the time
    // keep the same share of speed as one whole step.
    const float keptSpeed = std::exp(-drag * deltaTime);
    const Vec3 fall(0.0f, -gravity * earthGravity * deltaTime, 0.0f);
    for (Particle& particle : particles) {
        const Vec3 velocity = (particle.velocity + fall) * keptSpeed;
        // Moving by the mean of the old and new velocity makes a fall without drag exact for any
        // step length.
        particle.position += (particle.velocity + velocity) * (0.5f * deltaTime);
        particle.velocity = velocity;
        particle.angle += particle.spin * deltaTime;
        particle.age += deltaTime;
    }
    // Removal keeps the order of the survivors, and leaves them with a progress below 1.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

}  // namespace Engine
