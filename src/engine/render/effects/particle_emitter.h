// The birth, flight and death of particles, apart from how they are drawn.
#pragma once

#include "engine/math/random.h"
#include "engine/serial/codecs.h"

namespace Engine {

/// A number drawn anew for each particle. In content: `[low, high]`, or one number.
struct RandomRange {
    float Draw(RandomStream& random) const { return random.Range(low, high); }

    float low = 0.0f;
    float high = 0.0f;
};

template <>
struct Codec<RandomRange> {
    static void Read(const Json& json, RandomRange& range, Reader& reader);
};

/// What one call decides about its particles. The rest comes from the emitter's own settings.
struct EmitParams {
    std::optional<Vec3> position;  ///< In the space that the particles fly in, like the velocity.
    std::optional<Vec3> velocity;
    std::optional<float> startSize;
    std::optional<Vec3> startSize3D;  ///< Holds over `startSize`.
    std::optional<Color> startColor;
    std::optional<float> startLifetime;
};

struct Particle {
    /// 0 at its birth and 1 at its death.
    float Progress() const { return age / lifetime; }

    Vec3 position;
    Vec3 velocity;
    Vec3 startSize;
    Color startColor;
    float age = 0.0f;
    float lifetime = 1.0f;
    float angle = 0.0f;  ///< Degrees.
    float spin = 0.0f;
    float variety = 0.0f;  ///< A random number in 0..1, for choosing a picture or an axis to tumble about.
};

class ParticleEmitter {
public:
    static void Describe(Type<ParticleEmitter>& type);

    /// From the oldest to the newest.
    std::span<const Particle> Particles() const { return particles; }
    Vec3 SizeOf(const Particle& particle) const {
        return particle.startSize * sizeOverLife.Evaluate(particle.Progress());
    }
    Color ColorOf(const Particle& particle) const {
        return particle.startColor * colorOverLife.Evaluate(particle.Progress());
    }

    /// `origin` places the emitter in the space that the particles fly in. Those beyond the capacity are dropped.
    void Emit(const EmitParams& params, int count, const Mat4& origin);
    void Advance(float deltaTime);
    void Clear() { particles.clear(); }

private:
    void Check();
    Particle Make(const EmitParams& params, const Mat4& origin, RandomStream& random) const;
    Vec3 DrawDirection(RandomStream& random) const;

    int maxParticles = 256;
    RandomRange lifetime{1.0f, 1.0f};  ///< Seconds.
    RandomRange speed;
    RandomRange size{1.0f, 1.0f};
    RandomRange angle;                         ///< Degrees.
    RandomRange spin;                          ///< Degrees a second.
    Gradient color{{{0.0f, Color::White()}}};  ///< Each particle takes a random place in 0..1 of it.
    float spread = 0.0f;                       ///< Degrees between the emitter's up and a direction of flight, at most.
    Vec3 scatter;                              ///< The half axes of the ellipsoid in which particles appear.
    float gravity = 0.0f;                      ///< A share of the Earth's; below 0 they rise.
    float drag = 0.0f;                         ///< The rate a second at which their speed decays.

    // Factors along a life from 0 to 1.
    Curve sizeOverLife{{{0.0f, 1.0f}}};
    Gradient colorOverLife{{{0.0f, Color::White()}}};

    std::vector<Particle> particles;
};

}  // namespace Engine
