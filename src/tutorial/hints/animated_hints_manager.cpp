/*
 * Moves the hint layer onto the HUD, shows and hides hints looked up by stage, and turns player
 * input into predicate flags. OnInit builds the stage map from the described list, and
 * OnFirstFrame then initialises the mapped hints, so both must run before a hint is shown. Showing
 * and hiding share one fade tween, which each new fade replaces. Touch handlers and the per-frame
 * pad watch meet in the same camera methods, which set the flags through SequenceManager.
 */
#include "tutorial/hints/animated_hints_manager.h"

#include "framework/services/services_manager.h"
#include "framework/shell/camera/camera_gestures.h"
#include "interface/hud/game_hud.h"
#include "interface/menus/menu_manager.h"
#include "trucks/control/trucks_manager.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/guidance/tutorial_access.h"
#include "tutorial/guidance/tutorial_menu_controller.h"
#include "tutorial/script/sequence_manager.h"

namespace Korvane::Tutorial {

using namespace Engine;
using Physics::Trucks::TruckControl;
using Vek::Services::ServicesManager;
using namespace Vek::Tools::Gestures;

namespace {

/// Zoom and swipe count only in the game: the pause menu takes the same gestures.
bool IsPauseMenuShowing() {
    // Without a menu manager the answer is no, so gestures still count.
    const auto& menus = Gui::MenuManager::Instance();
    return menus && menus->IsMenuShowing("GameMenu");
}

}  // namespace

// Only the list of hints is described as a field; the map that lookups use is derived from it in
// OnInit.
void AnimatedHintsManager::Describe(Type<AnimatedHintsManager>& type) {
    type.Field("fade", &AnimatedHintsManager::fade)
        .Field("hintsList", &AnimatedHintsManager::hintsList)
        .Field("doubleTapTime", &AnimatedHintsManager::doubleTapTime)
        .Method("ShowHint", &AnimatedHintsManager::ShowHint)
        .Method("HideCurrentImmediate", &AnimatedHintsManager::HideCurrentImmediate)
        .Method("OnIgnitionHintShowed", &AnimatedHintsManager::OnIgnitionHintShowed)
        .Method("OnAdditionalFunctionsHintShowed", &AnimatedHintsManager::OnAdditionalFunctionsHintShowed)
        .Method("OnCruiseControlHintShowed", &AnimatedHintsManager::OnCruiseControlHintShowed)
        .Method("OnSteering", &AnimatedHintsManager::OnSteering)
        .Method("OnSteeringButtonDown", &AnimatedHintsManager::OnSteeringButtonDown)
        .Method("OnAdditionalFunctionClick", &AnimatedHintsManager::OnAdditionalFunctionClick)
        .Method("OnCameraHintPinch", &AnimatedHintsManager::OnCameraHintPinch)
        .Method("OnCameraHintSwipe", &AnimatedHintsManager::OnCameraHintSwipe)
        .Method("OnTap", &AnimatedHintsManager::OnTap)
        .Method("OnTouchSwipe", &AnimatedHintsManager::OnTouchSwipe)
        .Method("OnTouchPinch", &AnimatedHintsManager::OnTouchPinch);
}

// Empties the list into the map. When two hints share a stage, emplace keeps the first and the
// second is only reported, so it is neither initialised nor found later.
void AnimatedHintsManager::OnInit() {
    Owner().SetSiblingIndex(1);
    for (const Ref<TutorialHint>& hint : std::exchange(hintsList, {})) {
        if (!hint) {
            continue;
        }
        if (!hintsMap.emplace(hint->HintStage(), hint).second) {
            Log::Error("The tutorial has two animated hints of stage {}", static_cast<int>(hint->HintStage()));
        }
    }
}

// Hints are initialised before the HUD is looked for, so they are ready even when there is none to
// attach to.
void AnimatedHintsManager::OnFirstFrame() {
    for (const auto& [stage, hint] : hintsMap) {
        if (hint) {
            hint->Init();
        }
    }
    const auto& hud = Gui::GameHud::Instance();
    if (!hud) {
        return;
    }
    // The parent is changed first, because anchors, local scale and local position are all
    // relative to it.
    Owner().SetParent(&hud->Owner(), Keep::LocalPose);
    auto* own = Owner().Get<Ui::Rectangle>();
    if (const auto* hudRect = hud->Owner().Get<Ui::Rectangle>(); own && hudRect) {
        own->SetAnchors(hudRect->GetAnchors());
        own->SetAnchoredPosition(hudRect->AnchoredPosition());
        own->SetSizeDelta(hudRect->SizeDelta());
    }
    Owner().SetLocalScale(Vec3(1.0f));
    Owner().SetAsLastSibling();
    Owner().SetLocalPosition(Vec3(0.0f));
}

// Null both for an unknown stage and for a hint that has since been destroyed; it logs nothing,
// unlike RequireHint.
TutorialHint* AnimatedHintsManager::GetHint(TutorialHint::Stage hintStage) const {
    const auto found = hintsMap.find(hintStage);
    return found != hintsMap.end() ? found->second.Get() : nullptr;
}

TutorialHint* AnimatedHintsManager::RequireHint(TutorialHint::Stage hintStage) const {
    TutorialHint* hint = GetHint(hintStage);
    if (!hint) {
        Log::Error("The tutorial has no animated hint of stage {}", static_cast<int>(hintStage));
    }
    return hint;
}

// The stage is recorded because HideCurrentImmediate finds its hint by it.
void AnimatedHintsManager::ShowHint(TutorialHint::Stage hintStage) {
    currentStage = hintStage;
    FadeIn();
    if (TutorialHint* hint = RequireHint(hintStage)) {
        hint->Show();
    }
}

// The callback takes one of two ways: handed to the hint when it starts hiding here, or called
// directly otherwise, even for a missing hint, so a caller waiting on it can go on.
void AnimatedHintsManager::HideHint(TutorialHint::Stage hintStage, Handler<> onComplete) {
    TutorialHint* hint = RequireHint(hintStage);
    if (hint && hint->Owner().IsActiveSelf() && !hint->IsHiding()) {
        hint->Hide(onComplete);
        FadeOut();
        Guide::DestroyArrows();
    } else if (onComplete) {
        onComplete();
    }
}

// Uses the silent lookup, since having no current hint is normal here. Only the dim layer goes at
// once; the hint still leaves through its own Hide.
void AnimatedHintsManager::HideCurrentImmediate() {
    TutorialHint* hint = GetHint(currentStage);
    if (hint && hint->Owner().IsActiveSelf() && !hint->IsHiding()) {
        hint->Hide({});
        FadeOutImmediate();
    }
}

// The running tween is killed first, or two would write the same colour. The fade starts from the
// present alpha, so one that interrupts a fade-out at 0.3 climbs from 0.3 to 0.8, still over the
// full half second.
void AnimatedHintsManager::FadeIn() {
    fadeTween.Kill();
    if (!fade) {
        return;
    }
    fade->Owner().SetActive(true);
    fadeTween = Tweens::To(*fade, &Ui::Graphic::GetColor, &Ui::Graphic::SetColor, fade->GetColor().WithAlpha(dimAlpha),
                           dimSeconds);
}

// The layer is deactivated only at the end, once it is transparent; FadeIn activates it again.
void AnimatedHintsManager::FadeOut() {
    fadeTween.Kill();
    if (!fade) {
        return;
    }
    fadeTween =
        Tweens::To(*fade, &Ui::Graphic::GetColor, &Ui::Graphic::SetColor, fade->GetColor().WithAlpha(0.0f), dimSeconds)
            .OnComplete([this] { fade->Owner().SetActive(false); });
}

// A tween of zero length, so that the layer is switched off by the same completion step as in
// FadeOut.
void AnimatedHintsManager::FadeOutImmediate() {
    std::exchange(fadeTween, {}).Kill();
    if (!fade) {
        return;
    }
    fadeTween =
        Tweens::To(*fade, &Ui::Graphic::GetColor, &Ui::Graphic::SetColor, fade->GetColor().WithAlpha(0.0f), 0.0f)
            .OnComplete([this] { fade->Owner().SetActive(false); });
}

// Switches the active truck's engine off, so that the ignition hint has something to ask for.
void AnimatedHintsManager::OnIgnitionHintShowed() {
    const auto& trucks = Physics::Trucks::TrucksManager::Instance();
    if (auto* truck = trucks ? trucks->ActiveTruck().Get() : nullptr) {
        truck->EnableEngine(false, false);
    }
}

void AnimatedHintsManager::OnAdditionalFunctionsHintShowed() {
    if (TutorialMenuController* menus = Guide::Menus()) {
        menus->OnAdditionalFunctionsHintShowed();
    }
}

// Drops the input held so far, so that it does not carry over into the cruise control hint.
void AnimatedHintsManager::OnCruiseControlHintShowed() {
    if (const auto& control = TruckControl::Instance()) {
        control->ResetInput();
    }
}

void AnimatedHintsManager::OnSteering() {
    SequenceManager::SetPredicateFlag(PredicateFlags::SteeringUsed, true);
}

// Touch and pad both arrive here, so the pause menu test covers the two sources at once.
void AnimatedHintsManager::OnCameraHintPinch() {
    if (!IsPauseMenuShowing()) {
        SequenceManager::SetPredicateFlag(PredicateFlags::CameraPinched, true);
    }
}

void AnimatedHintsManager::OnCameraHintSwipe() {
    if (!IsPauseMenuShowing()) {
        SequenceManager::SetPredicateFlag(PredicateFlags::CameraSwiped, true);
    }
}

bool AnimatedHintsManager::IsPointIgnored(Vec2 point) {
    return Tools::CameraGestures::IsPointIgnored(point);
}

void AnimatedHintsManager::OnTap(const Tap& tap) {
    if (IsPointIgnored(tap.Position())) {
        prevTapTime = 0.0f;
    } else if (prevTapTime != 0.0f && tap.Time() - prevTapTime <= doubleTapTime) {
        SequenceManager::SetPredicateFlag(PredicateFlags::CameraReseted, true);
        prevTapTime = 0.0f;
    } else {
        prevTapTime = tap.Time();  // The first of a pair, or too slow for one: then it may be the first of the next.
    }
}

// Only the starting point decides, so a swipe that begins on the scene and ends over the interface
// counts.
void AnimatedHintsManager::OnTouchSwipe(const Swipe& swipe) {
    if (!IsPointIgnored(swipe.BeginPosition())) {
        OnCameraHintSwipe();
    }
}

// Both fingers must start off the interface.
void AnimatedHintsManager::OnTouchPinch(const Pinch& pinch) {
    if (!IsPointIgnored(pinch.BeginPosition1()) && !IsPointIgnored(pinch.BeginPosition2())) {
        OnCameraHintPinch();
    }
}

// Compares the numeric order of the descriptors, so the pad is watched up to and including
// ControlBasics; reordering that enum would change which lessons are covered.
void AnimatedHintsManager::OnFrame() {
    const auto& sequences = SequenceManager::Instance();
    if (sequences &&
        static_cast<int>(sequences->CurrentDescriptor()) <= static_cast<int>(SequenceDescriptor::ControlBasics)) {
        WatchPad();
    }
}

void AnimatedHintsManager::WatchPad() {
    const auto& services = ServicesManager::Instance();
    if (!services) {
        return;
    }
    Vek::Services::IInputService& input = services->Input();
    const bool held = input.GetButton("RightStickButton");
    // Tested before changeAxisTime is updated, since the update sets it to 0 on release. Let go
    // after 0.2 s, the button counts as a camera reset; after 0.6 s it does not.
    if (changeAxisTime > 0.0f && changeAxisTime < stickResetSeconds && !held) {
        SequenceManager::SetPredicateFlag(PredicateFlags::CameraReseted, true);
    }
    // Unscaled time, so slowing the game does not lengthen the hold.
    changeAxisTime = held ? changeAxisTime + Time::UnscaledDelta() : 0.0f;
    if (input.GetAxis("CameraScale") != 0.0f) {
        OnCameraHintPinch();
    }
    if (changeAxisTime > stickResetSeconds && input.GetAxis("RightStickUp") != 0.0f) {
        OnCameraHintPinch();  // Holding the stick button turns the stick into zoom.
    }
    // Stick movement is a swipe only while the button is up. During the first 0.4 s of a hold it
    // counts as neither swipe nor zoom.
    if (changeAxisTime == 0.0f &&
        (input.GetAxis("RightStickLeft") != 0.0f || input.GetAxis("RightStickDown") != 0.0f)) {
        OnCameraHintSwipe();
    }
    if (input.GetAxis("Steering") != 0.0f) {
        OnSteering();
    }
}

}  // namespace Korvane::Tutorial
