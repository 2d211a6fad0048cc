// The dim layer and the animated hints of the first lessons, one shown at a time by its stage, and the watch over the
// pad, the steering and touch gestures that lets the camera and steering lessons end.
#pragma once

#include <map>

#include "engine/ui/graphics/image.h"
#include "framework/singletons/singletons.h"
#include "framework/tools/gestures/gestures.h"
#include "tutorial/hints/tutorial_hint.h"

namespace Korvane::Tutorial {

class AnimatedHintsManager final : public Vek::Singletons::SceneSingletonBehaviour<AnimatedHintsManager> {
public:
    static constexpr float dimAlpha = 0.8f;
    static constexpr float dimSeconds = 0.5f;
    static constexpr float stickResetSeconds = 0.4f;  ///< A shorter press of the stick button resets the camera.

    static void Describe(Engine::Type<AnimatedHintsManager>& type);

    void ShowHint(TutorialHint::Stage hintStage);
    /// Runs `onComplete` at once when that hint is not showing or is already on its way out.
    void HideHint(TutorialHint::Stage hintStage, Engine::Handler<> onComplete = {});
    void HideCurrentImmediate();
    void FadeIn();
    void FadeOut();
    void FadeOutImmediate();

    void OnIgnitionHintShowed();
    void OnAdditionalFunctionsHintShowed();
    void OnCruiseControlHintShowed();
    void OnSteering();
    void OnSteeringButtonDown() { OnSteering(); }
    void OnAdditionalFunctionClick() { HideHint(TutorialHint::Stage::AdditionalFunctions); }
    void OnCameraHintPinch();
    void OnCameraHintSwipe();
    /// A double tap on the scene resets the camera.
    void OnTap(const Vek::Tools::Gestures::Tap& tap);
    /// Touch gestures as the scene's gesture source reports them; those that begin over the interface are not the
    /// camera's.
    void OnTouchSwipe(const Vek::Tools::Gestures::Swipe& swipe);
    void OnTouchPinch(const Vek::Tools::Gestures::Pinch& pinch);

    static bool IsPointIgnored(Engine::Vec2 point);

    TutorialHint* GetHint(TutorialHint::Stage hintStage) const;
    TutorialHint::Stage CurrentStage() const { return currentStage; }
    Engine::Ui::Image* Fade() const { return fade.Get(); }

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void OnInit() override;
    void OnRelease() override {}
    void WatchPad();
    /// Null, with an error, for a stage that the scene has no hint for.
    TutorialHint* RequireHint(TutorialHint::Stage hintStage) const;

    Engine::Ref<Engine::Ui::Image> fade;
    std::vector<Engine::Ref<TutorialHint>> hintsList;
    std::map<TutorialHint::Stage, Engine::Ref<TutorialHint>> hintsMap;
    Engine::Tween fadeTween;
    TutorialHint::Stage currentStage = TutorialHint::Stage::None;
    float changeAxisTime = 0.0f;  ///< Real seconds that the right stick button has been held.
    float prevTapTime = 0.0f;
    float doubleTapTime = 0.3f;  ///< Real seconds.
};

}  // namespace Korvane::Tutorial
