// Buttons that are on or off.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/ui/controls/plain_button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "interface/widgets/toggle_group.h"

namespace Korvane::Gui {

class IToggledButton {
public:
    virtual bool Toggled() const = 0;
    /// On a change: raises `OnToggled`, and then shows the new value.
    virtual void SetToggled(bool value) = 0;
    /// Shows the value even if it is the same.
    virtual void SetToggledWithoutNotify(bool value) = 0;
    /// Whether a click flips it. Turn that off for a button which mirrors something else.
    virtual bool Automatic() const = 0;
    virtual void SetAutomatic(bool value) = 0;
    virtual bool Interactable() const = 0;
    virtual void SetInteractable(bool value) = 0;
    virtual Engine::EventList<IToggledButton&>& OnToggled() = 0;

protected:
    ~IToggledButton() = default;
};

class BaseToggledButton : public Engine::Component, public IToggledButton, public Engine::Ui::IPointerClick {
public:
    static void Describe(Engine::Type<BaseToggledButton>& type);

    bool Toggled() const override { return toggled; }
    void SetToggled(bool value) override;
    void SetToggledWithoutNotify(bool value) override;
    bool Automatic() const override { return automatic; }
    void SetAutomatic(bool value) override { automatic = value; }
    Engine::EventList<IToggledButton&>& OnToggled() override { return onToggled; }
    virtual void RefreshUI() = 0;

    void OnFirstFrame() override { RefreshUI(); }

protected:
    explicit BaseToggledButton(bool automatic) : automatic(automatic) {}

    void FlipIfAutomatic();

    std::shared_ptr<Engine::AudioClip> clickAudioClip;
    Engine::EventList<IToggledButton&> onToggled;

private:
    bool toggled = true;
    bool automatic;
};

/// Swaps an icon and a text. It stands beside a `PlainButton`, so the pad can reach it and a modal menu locks it.
/// Content calls its event "onToggle".
class ToggleButton final : public BaseToggledButton {
public:
    static void Describe(Engine::Type<ToggleButton>& type);

    ToggleButton() : BaseToggledButton(/*automatic=*/false) {}

    bool Interactable() const override;
    void SetInteractable(bool value) override;
    void RefreshUI() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(Engine::Ui::PointerEvent&) override;

private:
    void OnBtnClickHandler() { FlipIfAutomatic(); }

    Engine::Ref<Engine::Ui::Image> iconOn;
    Engine::Ref<Engine::Ui::Image> iconOff;
    Engine::Ref<Engine::Ui::Text> textOn;
    Engine::Ref<Engine::Ui::Text> textOff;
    Engine::Ref<Engine::Ui::PlainButton> button;
};

/// Swaps two groups of objects. It is no selectable, so locks do not stop its clicks; a selectable beside it makes
/// them stop its hotkey. Content calls its event "onToggled".
class ToggleGroupButton final : public BaseToggledButton {
public:
    static void Describe(Engine::Type<ToggleGroupButton>& type);

    ToggleGroupButton() : BaseToggledButton(/*automatic=*/true) {}

    bool Interactable() const override { return interactable; }
    void SetInteractable(bool value) override { interactable = value; }
    void RefreshUI() override;

    void OnPointerClick(Engine::Ui::PointerEvent&) override;

private:
    bool interactable = true;
    ObjectGroup groupOn;
    ObjectGroup groupOff;
};

}  // namespace Korvane::Gui
