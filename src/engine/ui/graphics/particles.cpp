/*
 * Repaints the graphic each frame while its particle system has particles, and paints the sprite
 * once per particle, centred on its position.
 */
#include "engine/ui/graphics/particles.h"

#include "engine/render/effects/particle_system.h"

namespace Engine::Ui {

void Particles::Describe(Type<Particles>& type) {
    type.Base<Graphic>().Field("sprite", &Particles::sprite);
}

void Particles::OnLateFrame() {
    const bool hasParticles = Owner().Require<ParticleSystem>().ParticleCount() > 0;
    // The exchange must come first, as it always has to store the new state. The frame after the
    // last particle still repaints, to clear it away.
    if (std::exchange(hadParticles, hasParticles) || hasParticles) {
        Repaint();
    }
}

void Particles::Paint(Quads& quads) const {
    if (!sprite) {
        return;
    }
    const ParticleEmitter& emitter = Owner().Require<ParticleSystem>().Emitter();
    for (const Particle& particle : emitter.Particles()) {
        const size_t first = quads.size();
        const Vec2 size(emitter.SizeOf(particle));
        sprite->Paint({Vec2(particle.position) - size * 0.5f, size}, quads);
        // Only the quads just added take this particle's colour.
        for (Quad& quad : std::span(quads).subspan(first)) {
            quad.color = quad.color * emitter.ColorOf(particle);
        }
    }
}

}  // namespace Engine::Ui
