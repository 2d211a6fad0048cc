// A sound recipe: "<name>.sound.json" becomes "<name>.wav", 16-bit mono. It never clips; a loop has no seam, and any
// other sound begins and ends in silence.
#pragma once

#include "bake/core/job.h"
#include "bake/sound/signal.h"

namespace Bake {

/// The outermost voice; it needs "seconds".
struct SoundRecipe : Voice {
    static void Describe(Type<SoundRecipe>& type);
    void CheckSound();

    bool loop = false;
    float loudness = -16.0f;  ///< Of its loudest twentieth of a second, in decibels below full scale.
    int sampleRate = 32000;
};

Samples Synthesise(const SoundRecipe& recipe);

void BakeSound(Job& job);

}  // namespace Bake
