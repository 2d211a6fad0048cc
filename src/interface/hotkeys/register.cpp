/*
 * Makes the hotkey components, their managers and the binding sets known to the engine's type
 * registry.
 */
#include "interface/hotkeys/register.h"

#include "engine/scene/registry.h"
#include "interface/hotkeys/camera_selectable.h"
#include "interface/hotkeys/hotkey.h"
#include "interface/hotkeys/hotkey_manager.h"

namespace Korvane::Gui {

void RegisterHotkeyTypes() {
    // The set is nested in the manager, and is registered under a name written out.
    Engine::RegisterType<HotkeyManager::InputHotkeyBindings>("InputHotkeyBindings");
    Engine::RegisterTypes<HotkeyManager, Hotkey, ExtraHotkey, HotkeySimple, ExtraHotkeySimple, HotkeyWithEvents>();
    Engine::RegisterTypes<CameraSelectable, CameraSelectableManager>();
}

}  // namespace Korvane::Gui
