/*
 * Connects a hotkey to the input service. It listens for its named input while it is enabled, but
 * follows the pad from its first frame until it is destroyed, so a disabled hotkey still hears a
 * pad come and go. Both paths meet in `isPressed`, which is cleared when the listeners go or a pad
 * connects, so that a hold cut short can't end in a click. The icon kind looks up its picture in
 * the scene's `HotkeyManager`.
 */
#include "interface/hotkeys/hotkey_base.h"

#include "framework/services/services_manager.h"
#include "interface/hotkeys/hotkey_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Vek::Services::ServicesManager;

namespace {

Vek::Services::IInputService& InputService() {
    return ServicesManager::Instance()->Input();
}

}  // namespace

void HotkeyBase::Describe(Type<HotkeyBase>& type) {
    type.Field("hotkeyName", &HotkeyBase::hotkeyName).Method("SetHotkeyName", &HotkeyBase::SetHotkeyName);
}

void HotkeyBase::SetHotkeyName(const std::string& name) {
    if (name == hotkeyName) {
        return;
    }
    // The old listeners have to go while `hotkeyName` still holds the name they were added under.
    RemoveListeners();
    hotkeyName = name;
    if (IsActiveAndEnabled()) {
        AddListeners();
    }
    // Looks up the icon again, as the new name may have another binding.
    if (IsPadConnected()) {
        OnPadConnected();
    }
}

void HotkeyBase::OnFirstFrame() {
    selectable = Owner().Get<Ui::Selectable>();
    if (IsPadConnected()) {
        OnPadConnected();
    } else {
        ShowDisconnected();
    }
    InputService().OnConnected().Add(this, &HotkeyBase::OnPadConnected);
    InputService().OnDisconnected().Add(this, &HotkeyBase::ShowDisconnected);
}

void HotkeyBase::OnDestroy() {
    // The services may already be gone here, and `InputService` would go through a null instance.
    if (ServicesManager::Instance()) {
        InputService().OnConnected().RemoveOwnedBy(this);
        InputService().OnDisconnected().RemoveOwnedBy(this);
    }
}

bool HotkeyBase::IsPadConnected() {
    return InputService().IsConnected();
}

bool HotkeyBase::IsModifierHeld() const {
    return modifierName.empty() || InputService().GetButton(modifierName);
}

void HotkeyBase::OnPadConnected() {
    isPressed = false;
    ShowConnected();
}

void HotkeyBase::AddListeners() {
    InputService().OnButtonDownAddListener(hotkeyName, {this, &HotkeyBase::OnPress});
    InputService().OnButtonUpAddListener(hotkeyName, {this, &HotkeyBase::OnRelease});
    if (!modifierName.empty()) {
        // Letting go of the modifier first ends the press just as the main input does.
        InputService().OnButtonUpAddListener(modifierName, {this, &HotkeyBase::OnRelease});
    }
}

void HotkeyBase::RemoveListeners() {
    isPressed = false;
    if (!ServicesManager::Instance()) {
        return;
    }
    InputService().OnButtonDownRemoveListener(hotkeyName, {this, &HotkeyBase::OnPress});
    InputService().OnButtonUpRemoveListener(hotkeyName, {this, &HotkeyBase::OnRelease});
    if (!modifierName.empty()) {
        InputService().OnButtonUpRemoveListener(modifierName, {this, &HotkeyBase::OnRelease});
    }
}

void HotkeyWithIcon::Describe(Type<HotkeyWithIcon>& type) {
    type.Base<HotkeyBase>().Field("hotkeyIcon", &HotkeyWithIcon::hotkeyIcon);
}

void HotkeyWithIcon::OnEnable() {
    // `OnDisable` hid the icon, and the lookup runs only on the first frame, on a new name or when
    // a pad connects, so a picture already set is shown again here.
    if (IsPadConnected() && hotkeyIcon && hotkeyIcon->GetSprite()) {
        SetIconShown(true);
    }
    HotkeyBase::OnEnable();
}

void HotkeyWithIcon::OnDisable() {
    SetIconShown(false);
    HotkeyBase::OnDisable();
}

void HotkeyWithIcon::ShowConnected() {
    const Ref<HotkeyManager>& manager = HotkeyManager::Instance();
    const auto* binding = manager && !HotkeyName().empty() ? manager->GetBinding(HotkeyName()) : nullptr;
    const bool hasIcon = hotkeyIcon && binding && binding->Icon();
    if (hasIcon) {
        hotkeyIcon->SetSprite(binding->Icon());
    }
    SetIconShown(hasIcon);
}

void HotkeyWithIcon::SetIconShown(bool isShown) const {
    if (hotkeyIcon) {
        hotkeyIcon->Owner().SetActive(isShown);
    }
}

}  // namespace Korvane::Gui
