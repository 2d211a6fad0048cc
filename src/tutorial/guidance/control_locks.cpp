/*
 * Takes a snapshot of controls before they are locked and writes it back later. Remember has to
 * run before the lock, since it reads the flags and alphas as they stand at that moment. Release
 * also empties the list, so the next Remember starts from a new look.
 */
#include "tutorial/guidance/control_locks.h"

#include "interface/widgets/toggled_buttons.h"

namespace Korvane::Tutorial {

using namespace Engine;

void ControlLocks::Remember(Ui::Selectable& control) {
    if (std::ranges::any_of(looks, [&control](const Look& look) { return look.control.Get() == &control; })) {
        return;
    }
    Look look{.control = Ref(&control), .isInteractable = control.Interactable()};
    if (const auto* toggle = control.Owner().Get<Gui::ToggleGroupButton>()) {
        look.isToggleInteractable = toggle->Interactable();
    }
    for (Ui::Graphic* graphic : control.Owner().GetAllInChildren<Ui::Graphic>(Search::WithInactive)) {
        look.alphas.emplace_back(Ref(graphic), graphic->GetColor().a);
    }
    looks.push_back(std::move(look));
}

void ControlLocks::Release() {
    // The list is already empty while the setters run, so a Remember that they set off goes into a
    // new list.
    for (const Look& look : std::exchange(looks, {})) {
        if (!look.control) {
            continue;  // A card of a list that has been rebuilt since.
        }
        look.control->SetInteractable(look.isInteractable);
        if (auto* toggle = look.control->Owner().Get<Gui::ToggleGroupButton>()) {
            toggle->SetInteractable(look.isToggleInteractable);
        }
        for (const auto& [graphic, alpha] : look.alphas) {
            if (graphic) {
                graphic->SetAlpha(alpha);
            }
        }
    }
}

}  // namespace Korvane::Tutorial
