// The conditions that read the HUD's transmission controls through the tutorial's registry of them.
#include "trucks/control/trucks_manager.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/guidance/hud_buttons.h"
#include "tutorial/script/predicates.h"

namespace Korvane::Tutorial::Predicates {

namespace {

/// False without the registry or the control.
template <class Pick>
bool IsToggled(Pick pick) {
    // HasGuidance is asked before HudButtons is used. The control that `pick` returns may be null,
    // which also reads as not toggled.
    const auto& tutorial = TutorialManager::Instance();
    if (!tutorial || !tutorial->HasGuidance()) {
        return false;
    }
    const auto* button = pick(tutorial->HudButtons());
    return button && button->Toggled();
}

bool IsEngineRunning() {
    const auto* truck = Physics::Trucks::FindActiveTruck();
    return truck && truck->IsEngineEnabled(false);
}

bool IsHighGear() {
    return IsToggled([](const HUDButtons& buttons) { return buttons.TransmissionHighGearBtn(); });
}

}  // namespace

bool IsTransmissionMenuOpened() {
    return IsToggled([](const HUDButtons& buttons) { return buttons.TransmissionBtn(); });
}

bool IsFirstGear() {
    return IsToggled([](const HUDButtons& buttons) { return buttons.TransmissionFirstGearBtn(); });
}

bool IsThirdGear() {
    return IsToggled([](const HUDButtons& buttons) { return buttons.TransmissonThirdGearBtn(); });
}

// No active truck counts as an engine that is not running, so this is then true.
bool IsHighGearOrEngineDisabled() {
    return IsHighGear() || !IsEngineRunning();
}

bool IsAutoGear() {
    return IsToggled([](const HUDButtons& buttons) { return buttons.TransmissionAutoBtn(); });
}

// A plain negation, so a missing registry or control reads as "not automatic" and answers true.
bool IsNotAutoGear() {
    return !IsAutoGear();
}

// False in one case only: high gear is toggled while the engine is off. A missing control reads as
// high gear off, which allows the start.
bool IsCanStartHighGear() {
    return !IsHighGear() || IsEngineRunning();
}

}  // namespace Korvane::Tutorial::Predicates
