/*
 * Runs a menu's life: showing, hiding, closing, and handing the selection over in between. Show
 * and Hide wrap Activate and Deactivate, which can also run alone and do nothing when the state is
 * already right. Deactivate remembers the selected control and Activate restores it, so a hidden
 * menu comes back where the player left it, while Close forgets the place.
 */
#include "interface/menus/menu_component.h"

#include "engine/ui/controls/selectable.h"
#include "engine/ui/events/event_system.h"
#include "framework/services/services_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Ui::EventSystem;

namespace {

bool CanSelect() {
    return Vek::Services::ServicesManager::Instance()->Input().IsConnected() && EventSystem::Current();
}

}  // namespace

void MenuComponent::Describe(Type<MenuComponent>& type) {
    type.Field("isModal", &MenuComponent::isModal)
        .Field("onMenuActivated", &MenuComponent::onMenuActivated)
        .Field("onMenuDeactivated", &MenuComponent::onMenuDeactivated)
        .Field("onMenuShowed", &MenuComponent::onMenuShowed)
        .Field("onMenuHided", &MenuComponent::onMenuHided)
        .Field("onMenuClosed", &MenuComponent::onMenuClosed)
        .Method("SelectChild", &MenuComponent::SelectChild)
        .Method("DeselectChild", &MenuComponent::DeselectChild)
        .Method("ResetLastSelected", &MenuComponent::ResetLastSelected);
}

void MenuComponent::Init() {
    Owner().SetActive(false);
    isActive = false;
}

void MenuComponent::Show() {
    Owner().SetAsLastSibling();
    // The object must be active before Activate runs, since SelectChild does not ask for inactive
    // controls.
    Owner().SetActive(true);
    if (isModal) {
        canvasGroupLocker.LockAllButNotInTransform(Owner());
        isLocking = true;
    }
    Activate();
    onMenuShowed.Raise();
}

void MenuComponent::Hide() {
    // Deactivate runs while the object is still active, so the selection can be read and
    // remembered before it goes.
    Deactivate();
    Owner().SetAsFirstSibling();
    // The flag is cleared as it is read, so a second Hide does not unlock again.
    if (IsShowing() && std::exchange(isLocking, false)) {
        canvasGroupLocker.UnlockAll();
    }
    Owner().SetActive(false);
    onMenuHided.Raise();
}

void MenuComponent::Close() {
    Hide();
    // This has to follow Hide, because Deactivate writes lastSelected on the way.
    ResetLastSelected();
    onMenuClosed.Raise();
}

void MenuComponent::Activate() {
    if (std::exchange(isActive, true)) {
        return;
    }
    onMenuActivated.Raise();
    if (!CanSelect()) {
        return;
    }
    // The remembered control is used once. If it was destroyed in the meantime, the reference is
    // empty and the first navigable control is selected instead.
    if (const Ref<Object> remembered = std::exchange(lastSelected, nullptr)) {
        EventSystem::Current()->SetSelected(remembered.Get());
    } else {
        SelectChild();
    }
}

void MenuComponent::Deactivate() {
    if (!std::exchange(isActive, false)) {
        return;
    }
    onMenuDeactivated.Raise();
    if (Object* selected = SelectedChild()) {
        lastSelected = selected;
        DeselectChild();
    }
}

void MenuComponent::SelectChild() {
    // A selection already inside the menu is left alone, for instance one made by a listener of
    // onMenuActivated.
    if (!CanSelect() || SelectedChild()) {
        return;
    }
    for (Ui::Selectable* control : Owner().GetAllInChildren<Ui::Selectable>()) {
        if (control->IsNavigable()) {
            control->Select();
            return;
        }
    }
}

void MenuComponent::DeselectChild() {
    // Only a selection within this menu is cleared, so deactivating it does not disturb another
    // menu's.
    if (SelectedChild()) {
        EventSystem::Current()->SetSelected(nullptr);
    }
}

Object* MenuComponent::SelectedChild() const {
    Object* selected = EventSystem::Current() ? EventSystem::Current()->Selected() : nullptr;
    return selected && selected->IsWithin(Owner()) ? selected : nullptr;
}

}  // namespace Korvane::Gui
