/*
 * Decides when a control sounds for being selected or clicked, and leaves the choice of clip to
 * the virtual PlaySelect and PlayClick.
 */
#include "interface/widgets/selectable_sounds.h"

namespace Korvane::Gui {

using namespace Engine;

void SelectableSoundBase::Describe(Type<SelectableSoundBase>& type) {
    type.Method("Select", &SelectableSoundBase::Select)
        .Method("Deselect", &SelectableSoundBase::Deselect)
        .Method("SetCanPlaySound", &SelectableSoundBase::SetCanPlaySound);
}

void SelectableSoundBase::Select() {
    // The state is stored before the sound is considered, so a selection muted by CanPlaySound
    // still counts, and a second Select without a Deselect between them stays silent.
    const bool wasSelected = std::exchange(selectionState, SelectionState::Selected) == SelectionState::Selected;
    if (!wasSelected && CanPlaySound() && GuiSoundManager::Instance()) {
        PlaySelect(*GuiSoundManager::Instance());
    }
}

void SelectableSoundBase::Click() const {
    if (GuiSoundManager::Instance()) {
        PlayClick(*GuiSoundManager::Instance());
    }
}

void SelectableSoundComponent::Describe(Type<SelectableSoundComponent>& type) {
    type.Base<SelectableSoundBase>()
        .Field("selectionAudioClip", &SelectableSoundComponent::selectionAudioClip)
        .Field("clickAudioClip", &SelectableSoundComponent::clickAudioClip);
}

}  // namespace Korvane::Gui
