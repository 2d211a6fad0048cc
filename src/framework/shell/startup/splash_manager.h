// Fades the splash screens in and out, one after another. A touch or a key skips the one that is showing.
#pragma once

#include "engine/ui/graphics/canvas_group.h"

namespace Korvane {

class SplashManager : public Engine::Component {
public:
    static void Describe(Engine::Type<SplashManager>& type);

    bool IsCompleted() const { return currentIndex >= std::ssize(splashScreens); }
    /// Fades out the screen that is showing, or else brings the next. Does nothing during a fade-out.
    void Next();

    void OnFirstFrame() override { Next(); }
    void OnFrame() override;

    Engine::EventList<> onComplete;

private:
    Engine::Ui::CanvasGroup* CurrentScreen() const;
    Engine::Routine FadeIn(Engine::Ref<Engine::Ui::CanvasGroup> screen);
    Engine::Routine FadeOut(Engine::Ref<Engine::Ui::CanvasGroup> screen);

    std::vector<Engine::Ref<Engine::Ui::CanvasGroup>> splashScreens;  ///< They start with an alpha of 0.
    float standByTime = 2.0f;
    float fadeTime = 1.0f;

    int currentIndex = -1;
    float standByTimer = 0.0f;
    bool isFadeOutInProgress = false;
};

}  // namespace Korvane
