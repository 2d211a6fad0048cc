// Small parts of the start-up and loading screens.
#pragma once

#include "engine/scene/prelude.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "interface/widgets/progress_bar.h"

namespace Korvane::Gui {

/// The loading screen's bars and percentage, which follow every change of scene.
class LoadingScreenHandler final : public Engine::Component {
public:
    static void Describe(Engine::Type<LoadingScreenHandler>& type);

    float Percent() const { return percent; }
    /// From 0 to 1. The same value again changes nothing.
    void SetPercent(float value);
    void OnLoadSceneProgressHandler(float loadPregressPercent) { SetPercent(loadPregressPercent); }

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<ProgressBar> centerProgressBar;
    Engine::Ref<ProgressBar> rightProgressBar;
    Engine::Ref<Engine::Ui::Text> percentProgressText;
    float percent = 0.0f;
};

/// A strip of lock points, made by copying one of them.
class PadLockBlocker final : public Engine::Component {
public:
    static void Describe(Engine::Type<PadLockBlocker>& type);

    /// With the point that the scene holds, makes `lockPoints` points; one or fewer adds none.
    void SetLockPoints(int lockPoints);

private:
    Engine::Ref<Engine::Object> pointsParent;
    Engine::Ref<Engine::Ui::Image> lockPoint;
};

}  // namespace Korvane::Gui
