// Plays the foliage sounds of a plant where it stands; scene and animation data bind its two methods.
#pragma once

#include "engine/scene/prelude.h"

namespace Korvane::Audio {

class PlantAudioHandler : public Engine::Component {
public:
    static void Describe(Engine::Type<PlantAudioHandler>& type);

    void PlayFolliageHitSound();
    void PlayFolliageBreakSound();
};

}  // namespace Korvane::Audio
