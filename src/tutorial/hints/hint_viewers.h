// The tutorial's text panels on the HUD: the text beside an animated hint or a map step, the current task, and the
// way back to the last checkpoint when the truck is stuck.
#pragma once

#include <optional>

#include "engine/scene/prelude.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/text.h"
#include "interface/widgets/button.h"
#include "tutorial/hints/text_hint_data.h"

namespace Korvane::Tutorial {

/// A panel whose canvas group fades in and out.
class TutorialHintViewer : public Engine::Component {
public:
    static constexpr float fadeSeconds = 0.5f;

    static void Describe(Engine::Type<TutorialHintViewer>& type);

    virtual void Show();
    virtual void Hide();
    virtual void HideImmediate();

    Engine::Ui::CanvasGroup* Group() const { return canvasGroup.Get(); }
    Engine::Ui::Rectangle* Container() const { return container.Get(); }
    Engine::Ui::Text* Label() const { return hintTextLabel.Get(); }

    void OnWake() override;

protected:
    void SetVerticalFit(bool isPreferredSize);
    void RebuildLayout();
    /// The highlight image brightens and dims once: to 0.1 in `rise` seconds, a pause as long, and down in `fall`.
    Engine::Tween Flash(float rise, float fall);

    Engine::Ref<Engine::Ui::Rectangle> container;
    Engine::Ref<Engine::Ui::SizeFitter> contentSizeFitter;
    Engine::Ref<Engine::Ui::Text> hintTextLabel;
    Engine::Ref<Engine::Ui::Image> backgroundImage;
    Engine::Ref<Engine::Ui::Image> highlightImage;
    Engine::Tween showTweener;
    Engine::Tween hideTweener;
    Engine::Ref<Engine::Ui::CanvasGroup> canvasGroup;
};

/// A panel that folds sideways (horizontal scale 0) and keeps out of sight while any menu shows.
class FoldingHintViewer : public TutorialHintViewer {
public:
    static void Describe(Engine::Type<FoldingHintViewer>& type);

    bool IsHided() const;
    bool IsAlphaWatchRunning() const { return refreshAlphaCoro.IsRunning(); }

    /// A routine dies with its object's activity, so the watch starts again whenever the panel becomes active.
    void OnEnable() override;

protected:
    void StartAlphaWatch();
    void StopAlphaWatch();

    Engine::Tween hideSequence;
    Engine::RoutineHandle refreshAlphaCoro;

private:
    Engine::Routine RefreshAlpha();
    void ApplyMenuRule(bool isMenuShowing);

    bool isWatched = false;  ///< Whether the watch is meant to run, which outlives a deactivation.
};

class AnimatedHintViewer final : public TutorialHintViewer {
public:
    struct RectTransformContainer {
        static void Describe(Engine::Type<RectTransformContainer>& type);

        Engine::Ui::Rectangle* RectTransform() const { return rectTransform.Get(); }
        Engine::Ui::Rectangle* ParentLayoutPreset() const { return parentLayoutPreset.Get(); }

        Engine::Ref<Engine::Ui::Rectangle> rectTransform;       ///< The panel's layout.
        Engine::Ref<Engine::Ui::Rectangle> parentLayoutPreset;  ///< Its parent's layout.
    };
    struct AnimationStage : RectTransformContainer {
        static void Describe(Engine::Type<AnimationStage>& type);
        HintStage Stage() const { return stage; }
        HintStage stage = HintStage::None;
    };
    struct NonAnimationStage : RectTransformContainer {
        static void Describe(Engine::Type<NonAnimationStage>& type);
        TextHintData::NonAnimationStage Stage() const { return stage; }
        TextHintData::NonAnimationStage stage = TextHintData::NonAnimationStage::None;
    };

    static void Describe(Engine::Type<AnimatedHintViewer>& type);

    void Show(const std::string& hintText, HintStage stage, bool isPreferedSize);
    void Show(const std::string& hintText, TextHintData::NonAnimationStage stage, bool isPreferedSize);
    /// Destroys the viewer once it has faded out.
    void Hide() override;
    using TutorialHintViewer::Show;

private:
    void SetData(const std::string& hintText, const RectTransformContainer& entry);
    void PlayAnimation();

    std::vector<AnimationStage> animationStages;
    std::vector<NonAnimationStage> nonAnimationStages;
};

class ObjectiveHintViewer final : public FoldingHintViewer {
public:
    static constexpr float unfoldSeconds = 0.5f;
    static constexpr float foldSeconds = 0.3f;

    static void Describe(Engine::Type<ObjectiveHintViewer>& type);

    /// The new text waits until the previous one has folded away.
    void Show(const std::string& hintText, bool isPreferredSize);
    /// Folds the open text away, also one that is still unfolding; a text that has not begun to open is dropped.
    void Hide() override;
    void HideImmediate() override;
    using TutorialHintViewer::Show;

    void OnFirstFrame() override;
    /// Takes up a text that was still waiting when the panel went away: the restore hint puts it aside for a while.
    void OnEnable() override;

private:
    struct PendingShow {
        std::string hintText;
        bool isPreferredSize = false;
    };

    Engine::Routine ShowWhenFolded();

    std::optional<PendingShow> pendingShow;  ///< The text that waits for the panel to fold.
    Engine::RoutineHandle showing;
    Engine::Tween unfolding;
};

class RestoreHintViewer final : public FoldingHintViewer {
public:
    static void Describe(Engine::Type<RestoreHintViewer>& type);

    /// Ignored while any of it is still to be seen, also while it fades out.
    void Show() override;
    void Hide() override;
    void HideImmediate() override;

    void OnFirstFrame() override;

private:
    void OnRestoreClick();

    Engine::Ref<Gui::Button> restoreButton;
};

}  // namespace Korvane::Tutorial
