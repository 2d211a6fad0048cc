// Makes and drives the tutorial's three text panels: the text beside an animated hint or a map step, the current
// task, and the way back to the last checkpoint. The script's stages call its operations from scene data.
#pragma once

#include "tutorial/hints/hint_viewers.h"

namespace Korvane::Tutorial {

class HintsController final : public Engine::Component {
public:
    static void Describe(Engine::Type<HintsController>& type);

    /// `hintData` is a scene object carrying a `TextHintData`. Over the map when the map shows, else over the HUD.
    void ShowAnimatedHint(Engine::Object* hintData);
    void HideAnimatedHint();
    void HideAnimatedHintImmediate();
    void ShowObjectiveHint(Engine::Object* hintData);
    void HideObjectiveHint();
    void HideObjectiveHintImmediate();
    void ShowRestoreHint();
    void HideRestoreHint();
    void HideRestoreHintImmediate();
    void HideAll();

    AnimatedHintViewer* AnimatedHint() const { return animatedHint.Get(); }
    ObjectiveHintViewer* ObjectiveHint() const { return objectiveHint.Get(); }
    RestoreHintViewer* RestoreHint() const { return restoreHint.Get(); }

    void OnFirstFrame() override;

private:
    static const TextHintData* DataOf(const Engine::Object* hintData);
    void SetOtherViewersActive(bool active);

    Engine::Ref<AnimatedHintViewer> animatedHintTemplate;
    Engine::Ref<ObjectiveHintViewer> objectiveHintTemplate;
    Engine::Ref<RestoreHintViewer> restoreHintTemplate;
    Engine::Ref<AnimatedHintViewer> animatedHint;
    Engine::Ref<ObjectiveHintViewer> objectiveHint;
    Engine::Ref<RestoreHintViewer> restoreHint;
};

}  // namespace Korvane::Tutorial
