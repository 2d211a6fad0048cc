/*
 * Runs the splash screens as a chain of coroutines, with Next as the one way forward. FadeIn
 * brings a screen up, holds it and starts FadeOut, which calls Next for the following screen;
 * input calls the same Next early. After the last screen the component disables itself and raises
 * onComplete.
 */
#include "framework/shell/startup/splash_manager.h"

#include "engine/input/input.h"

namespace Korvane {

using namespace Engine;
using Ui::CanvasGroup;

void SplashManager::Describe(Type<SplashManager>& type) {
    type.Field("splashScreens", &SplashManager::splashScreens)
        .Field("standByTime", &SplashManager::standByTime)
        .Field("fadeTime", &SplashManager::fadeTime)
        .Field("onComplete", &SplashManager::onComplete)
        .Method("Next", &SplashManager::Next);
}

void SplashManager::OnFrame() {
    if (!Input::Touches().empty() || Input::AnyKeyDown()) {
        Next();
    }
}

void SplashManager::Next() {
    if (isFadeOutInProgress) {
        return;
    }
    if (CanvasGroup* screen = CurrentScreen(); screen && screen->Alpha() > 0.0f) {
        // Ends the fade-in or the hold, so that two routines do not change one alpha. From an
        // alpha of 0.4, with a fadeTime of 1 s, the fade-out takes 0.4 s.
        StopAllRoutines();
        StartRoutine(FadeOut(screen));
        return;
    }
    ++currentIndex;
    if (IsCompleted()) {
        SetEnabled(false);
        onComplete.Raise();
    } else {
        StopAllRoutines();
        StartRoutine(FadeIn(CurrentScreen()));
    }
}

CanvasGroup* SplashManager::CurrentScreen() const {
    return currentIndex >= 0 && !IsCompleted() ? splashScreens[currentIndex].Get() : nullptr;
}

Routine SplashManager::FadeIn(Ref<CanvasGroup> screen) {
    while (screen->Alpha() < 1.0f) {
        screen->SetAlpha(screen->Alpha() + Time::Delta() / fadeTime);
        co_await EndOfFrame();
    }
    for (standByTimer = 0.0f; standByTimer < standByTime;) {
        standByTimer += Time::Delta();
        co_await EndOfFrame();
    }
    StartRoutine(FadeOut(screen));
}

Routine SplashManager::FadeOut(Ref<CanvasGroup> screen) {
    isFadeOutInProgress = true;
    while (screen->Alpha() > 0.0f) {
        screen->SetAlpha(screen->Alpha() - Time::Delta() / fadeTime);
        co_await EndOfFrame();
    }
    // Must be cleared before the call, as Next returns at once while it is set.
    isFadeOutInProgress = false;
    Next();
}

}  // namespace Korvane
