// One animated hint of the first lessons: a panel over the dimmed screen, with the HUD controls it explains lifted
// above the dim layer and arrows pointing at them.
#pragma once

#include "engine/scene/prelude.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/canvas_group.h"
#include "tutorial/hints/tutorial_arrow.h"

namespace Korvane::Tutorial {

/// Hidden (inactive), shown, or hiding (active while it fades out). The lifted controls go back where they came from
/// as soon as it starts hiding.
class TutorialHint final : public Engine::Component {
public:
    using Stage = HintStage;

    static constexpr float fadeSeconds = 0.5f;

    static void Describe(Engine::Type<TutorialHint>& type);

    /// Finds the controls it lifts, by name under the HUD, and notes where each stands.
    void Init();
    void Show();
    /// `onComplete`, when given, runs once the fade has ended, before the hint's object goes inactive.
    void Hide(Engine::Handler<> onComplete);

    void OnClick() { onClick.Raise(); }
    void OnDown() { onDown.Raise(); }
    void SetHudChildInteractable(const std::string& childName) { SetHudChildInteractableTo(childName, true); }
    void SetHudChildNonInteractable(const std::string& childName) { SetHudChildInteractableTo(childName, false); }

    Stage HintStage() const { return stage; }
    bool IsHiding() const { return isHiding; }
    const std::vector<Engine::Ref<Engine::Ui::Selectable>>& ReorderedHUDButtons() const { return reorderedHUDButtons; }

    Engine::EventList<> onHintShowed;
    Engine::EventList<> onHintHided;
    Engine::EventList<> onClick;
    Engine::EventList<> onDown;

private:
    static void SetHudChildInteractableTo(const std::string& childName, bool interactable);
    void SetLiftedListened(Engine::Ui::Selectable& control, bool isListened);

    Stage stage = Stage::None;
    TutorialArrow::Side highlightSide = TutorialArrow::Side::TOP;
    float highlightOffset = 0.0f;  ///< UI units from the control's edge.
    std::vector<std::string> reorderedHUDButtonsNames;

    std::vector<Engine::Ref<Engine::Ui::Selectable>> reorderedHUDButtons;
    Engine::Ref<Engine::Ui::CanvasGroup> canvasGroup;
    std::vector<Engine::Ref<Engine::Object>> oldParent;
    std::vector<int> oldSiblingIndex;
    Engine::Tween fadeTween;
    bool isHiding = false;
};

}  // namespace Korvane::Tutorial
