// Components that let a key or a pad button work the control on their object.
//
//     "Hotkey": {"hotkeyName": "Horn", "hotkeyIcon": "HotkeyIcon"}
#pragma once

#include "interface/hotkeys/hotkey_base.h"

namespace Korvane::Gui {

/// Acts out a finger: pointer down on the press, and pointer up and a click on the release.
class TapHotkey : public HotkeyWithIcon {
    void OnPress() final;
    void OnRelease() final;
};

class Hotkey final : public TapHotkey {};

/// Presses only while its modifier is held, and lets go with either input.
class ExtraHotkey final : public TapHotkey {
public:
    static void Describe(Engine::Type<ExtraHotkey>& type) {
        type.Base<HotkeyWithIcon>().Field("modifierName", &ExtraHotkey::modifierName);
    }
};

/// Submits on the press. It needs a selectable, and takes that out of the pad's navigation.
class SubmitHotkey : public HotkeyWithIcon {
public:
    void OnFirstFrame() final;

private:
    void OnPress() final;
};

class HotkeySimple final : public SubmitHotkey {};

/// Submits only while its modifier is held.
class ExtraHotkeySimple final : public SubmitHotkey {
public:
    static void Describe(Engine::Type<ExtraHotkeySimple>& type) {
        type.Base<HotkeyWithIcon>().Field("modifierName", &ExtraHotkeySimple::modifierName);
    }
};

/// Raises events instead: `onPressed` when a press is released, and the other two in place of showing an icon.
class HotkeyWithEvents final : public HotkeyBase {
public:
    static void Describe(Engine::Type<HotkeyWithEvents>& type);

    Engine::EventList<>& OnPressed() { return onPressed; }
    Engine::EventList<>& OnConnected() { return onConnected; }
    Engine::EventList<>& OnDisconnected() { return onDisconnected; }

private:
    void OnPress() override;
    void OnRelease() override;
    void ShowConnected() override { onConnected.Raise(); }
    void ShowDisconnected() override;

    Engine::EventList<> onPressed;
    Engine::EventList<> onConnected;
    Engine::EventList<> onDisconnected;
};

}  // namespace Korvane::Gui
