// The game's push button, with colours, offsets and sounds for each of its states.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/prelude.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/graphic.h"

namespace Korvane::Gui {

/// It keeps a state of its own, in which the toolkit's Selected is Highlighted. Being locked or not interactable does
/// not make it look disabled: only `SetButtonEnabled` does.
class Button : public Engine::Ui::Selectable, public Engine::Ui::IPointerClick, public Engine::Ui::ISubmit {
public:
    using SelectionState = Engine::Ui::SelectionState;

    struct StateInfo {
        static void Describe(Engine::Type<StateInfo>& type);

        float transitionDuration = 0.0f;  ///< Real seconds, since menus also show while the game is paused.
        Engine::Vec2 offset;              ///< By which the elements are moved.
    };

    struct ButtonElement {
        static void Describe(Engine::Type<ButtonElement>& type);
        const Engine::Color& GetColor(SelectionState state) const;

        Engine::Ref<Engine::Ui::Graphic> graphic;
        Engine::Color normal{0.0f, 0.0f, 0.0f, 1.0f};
        Engine::Color pressed = normal;
        Engine::Color disabled = normal;
        Engine::Color mouseOver = normal;
        Engine::Tween colorTween;
    };

    static void Describe(Engine::Type<Button>& type);

    Engine::EventList<>& OnClick() { return onClick; }
    /// Not in the Disabled state. This is not the component's switch, which is `IsEnabled` and `SetEnabled`.
    bool Enabled() const { return state != SelectionState::Disabled; }
    void SetButtonEnabled(bool enabled) { ChangeState(enabled ? SelectionState::Normal : SelectionState::Disabled); }

    virtual void ChangeState(SelectionState newState);
    virtual const StateInfo& GetStateInfo(SelectionState ofState) const;
    /// Shows or hides the elements whose objects have that name.
    void SetActiveElement(std::string_view elementName, bool active);

    void OnWake() override;
    void OnCanvasGroupChanged() override;
    void OnPointerExit(Engine::Ui::PointerEvent& event) override;
    void OnPointerClick(Engine::Ui::PointerEvent&) override { Click(); }
    void OnSubmit(Engine::Ui::UiEvent&) override { Click(); }

protected:
    void ShowState(SelectionState newState, bool isInstant) override;

private:
    void Click();
    void PlaySoundOfEntering(SelectionState target) const;

    StateInfo normal;
    StateInfo pressed;
    StateInfo disabled;
    StateInfo mouseOver;
    std::vector<ButtonElement> elements;
    std::shared_ptr<Engine::AudioClip> selectionAudioClip;
    std::shared_ptr<Engine::AudioClip> clickAudioClip;
    Engine::EventList<> onClick;

    SelectionState state = SelectionState::Normal;
};

}  // namespace Korvane::Gui
