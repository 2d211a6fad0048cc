// Shows the particles of the `ParticleSystem` on its object as sprites on the canvas, where no camera looks.
//
//     "ParticleSystem": {"space": "Local", "burst": 12, "emitter": {"speed": [200, 400], "size": 24, "spread": 180}},
//     "Particles": {"sprite": "icon:star", "color": "$theme.accent"}
//
// The system needs no material. Its space is "Local", so that its lengths are the canvas's units.
#pragma once

#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/sprite.h"

namespace Engine::Ui {

class Particles final : public Graphic {
public:
    static void Describe(Type<Particles>& type);

    Particles() { blocksRaycasts = false; }

    void OnLateFrame() override;

protected:
    void Paint(Quads& quads) const override;

private:
    std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
    bool hadParticles = false;
};

}  // namespace Engine::Ui
