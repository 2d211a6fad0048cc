/*
 * Passes a plant's hit and break events on to the shared audio manager, together with its owner's
 * position at the time of the call.
 */
#include "terrain/environment/plant_audio_handler.h"

#include "terrain/environment/audio_manager.h"

namespace Korvane::Audio {

void PlantAudioHandler::Describe(Engine::Type<PlantAudioHandler>& type) {
    // Data binds by these strings, so they must keep their spelling even if the methods are
    // renamed.
    type.Method("PlayFolliageHitSound", &PlantAudioHandler::PlayFolliageHitSound);
    type.Method("PlayFolliageBreakSound", &PlantAudioHandler::PlayFolliageBreakSound);
}

void PlantAudioHandler::PlayFolliageHitSound() {
    // While there is no manager, the call does nothing.
    if (const auto& audio = AudioManager::Instance()) {
        audio->PlayFolliageHitSound(Owner().Position());
    }
}

void PlantAudioHandler::PlayFolliageBreakSound() {
    if (const auto& audio = AudioManager::Instance()) {
        audio->PlayFolliageBreakSound(Owner().Position());
    }
}

}  // namespace Korvane::Audio
