// What all kinds of hotkey share: listening to a named input, and following the pad as it comes and goes.
#pragma once

#include "engine/scene/prelude.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/image.h"

namespace Korvane::Gui {

/// It listens while it is active and enabled.
class HotkeyBase : public Engine::Component {
public:
    static void Describe(Engine::Type<HotkeyBase>& type);

    /// The game name of its input.
    const std::string& HotkeyName() const { return hotkeyName; }
    void SetHotkeyName(const std::string& name);

    void OnEnable() override { AddListeners(); }
    void OnFirstFrame() override;
    void OnDisable() override { RemoveListeners(); }
    void OnDestroy() override;

protected:
    static bool IsPadConnected();

    virtual void OnPress() = 0;
    /// Also called when the modifier is released.
    virtual void OnRelease() {}
    virtual void ShowConnected() = 0;
    virtual void ShowDisconnected() = 0;

    /// True on an object without a selectable.
    bool IsInteractable() const { return !selectable || selectable->IsInteractable(); }
    /// True without a modifier.
    bool IsModifierHeld() const;

    std::string modifierName;  ///< Only the "Extra" kinds have one.
    Engine::Ref<Engine::Ui::Selectable> selectable;
    bool isPressed = false;

private:
    void OnPadConnected();
    void AddListeners();
    void RemoveListeners();

    std::string hotkeyName;
};

/// Shows the key or the pad button of its input in an image, while a pad is connected.
class HotkeyWithIcon : public HotkeyBase {
public:
    static void Describe(Engine::Type<HotkeyWithIcon>& type);

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowConnected() final;
    void ShowDisconnected() final { SetIconShown(false); }
    void SetIconShown(bool isShown) const;

    Engine::Ref<Engine::Ui::Image> hotkeyIcon;
};

}  // namespace Korvane::Gui
