// The few things that the guidance, the hints and the set-up steps all ask of the tutorial's controller and script.
// Each is harmless while that part is missing, as in a level that is no tutorial.
#pragma once

#include "interface/menus/menu_component.h"
#include "tutorial/script/tutorial_enums.h"

namespace Korvane::Tutorial {

class HUDButtons;
class TutorialMenuController;

namespace Guide {

/// Null until the tutorial's controller has set up its guidance.
HUDButtons* Buttons();
TutorialMenuController* Menus();
/// `Undefined` without a script.
SequenceDescriptor CurrentDescriptor();

/// Puts the tutorial's arrow beside `target` at the end of the frame.
void Highlight(Engine::Object& target, ArrowSide side, float offset);
template <class Control>
void Highlight(Control* control, ArrowSide side, float offset) {
    if (control) {
        Highlight(control->Owner(), side, offset);
    }
}
void DestroyArrows();

/// Through the menu registry, so that the menu below takes the focus again.
void CloseMenu(Gui::MenuComponent* menu);
/// As the add-ons menu's own close button does: the HUD comes back with its map and functions buttons.
void CloseAddonsMenu(Gui::MenuComponent* menu);

}  // namespace Guide

}  // namespace Korvane::Tutorial
