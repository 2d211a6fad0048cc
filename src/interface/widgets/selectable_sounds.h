// Selection and click sounds for controls that have none of their own.
#pragma once

#include "engine/ui/events/events.h"
#include "interface/widgets/gui_sound_manager.h"

namespace Korvane::Gui {

// Folds selection and pointer hover into one two-valued state, and pointer click and submit into
// one Click, so that pointer and pad share the same path to a sound.
class SelectableSoundBase : public Engine::Component,
                            public Engine::Ui::ISelect,
                            public Engine::Ui::IDeselect,
                            public Engine::Ui::IPointerEnter,
                            public Engine::Ui::IPointerExit,
                            public Engine::Ui::IPointerClick,
                            public Engine::Ui::ISubmit {
public:
    static void Describe(Engine::Type<SelectableSoundBase>& type);

    /// Of the selection sound. False in the frame of enabling, so that a menu selects its first control silently.
    bool CanPlaySound() const { return enableFrame >= 0 && enableFrame != Engine::Time::FrameCount(); }
    /// True counts from the next frame.
    void SetCanPlaySound(bool value) { enableFrame = value ? Engine::Time::FrameCount() : -1; }
    void Select();
    // Makes no sound. It rearms Select, which plays just on the step from Deselected to Selected.
    void Deselect() { selectionState = SelectionState::Deselected; }

    void OnEnable() override { SetCanPlaySound(true); }
    void OnDisable() override { SetCanPlaySound(false); }
    void OnSelect(Engine::Ui::UiEvent&) override { Select(); }
    void OnDeselect(Engine::Ui::UiEvent&) override { Deselect(); }
    // Shares the state with OnSelect: when the pointer has entered and the same control is then
    // selected, the second call finds Selected and makes no sound.
    void OnPointerEnter(Engine::Ui::PointerEvent&) override { Select(); }
    void OnPointerExit(Engine::Ui::PointerEvent&) override { Deselect(); }
    void OnPointerClick(Engine::Ui::PointerEvent&) override { Click(); }
    void OnSubmit(Engine::Ui::UiEvent&) override { Click(); }

private:
    enum class SelectionState { Deselected, Selected };

    // Called from Select with a live manager, on a change to Selected and with CanPlaySound true,
    // so an override needs none of these checks.
    virtual void PlaySelect(const GuiSoundManager& manager) const = 0;
    virtual void PlayClick(const GuiSoundManager& manager) const = 0;
    // Asks for a manager but not for CanPlaySound, so a click can sound even in the frame of
    // enabling.
    void Click() const;

    // The frame of the last SetCanPlaySound(true), or -1 while selection is muted. Set in frame
    // 100, it makes CanPlaySound false in frame 100 and true from 101.
    int enableFrame = -1;
    SelectionState selectionState = SelectionState::Deselected;
};

/// With the manager's two sounds.
class DefaultSelectableSoundComponent final : public SelectableSoundBase {
    void PlaySelect(const GuiSoundManager& manager) const override { manager.PlaySelect(); }
    void PlayClick(const GuiSoundManager& manager) const override { manager.PlayClick(); }
};

/// With sounds of its own.
class SelectableSoundComponent final : public SelectableSoundBase {
public:
    static void Describe(Engine::Type<SelectableSoundComponent>& type);

private:
    void PlaySelect(const GuiSoundManager& manager) const override { manager.Play(selectionAudioClip); }
    void PlayClick(const GuiSoundManager& manager) const override { manager.Play(clickAudioClip); }

    std::shared_ptr<Engine::AudioClip> selectionAudioClip;
    std::shared_ptr<Engine::AudioClip> clickAudioClip;
};

}  // namespace Korvane::Gui
