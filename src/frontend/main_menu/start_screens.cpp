/*
 * Feeds scene-loading progress to the widgets and builds the lock strip. While enabled, the
 * loading handler listens to the loading manager's progress event, and a new value goes through
 * `SetPercent` to the text and both bars. The lock strip shares nothing with it and works by
 * cloning a scene object.
 */
#include "frontend/main_menu/start_screens.h"

#include "engine/scene/templates.h"
#include "engine/ui/text/format.h"
#include "framework/shell/loading/loading_manager.h"

namespace Korvane::Gui {

using namespace Engine;

void LoadingScreenHandler::Describe(Type<LoadingScreenHandler>& type) {
    type.Field("centerProgressBar", &LoadingScreenHandler::centerProgressBar)
        .Field("rightProgressBar", &LoadingScreenHandler::rightProgressBar)
        .Field("percentProgressText", &LoadingScreenHandler::percentProgressText)
        .Field("percent", &LoadingScreenHandler::percent)
        .Method("OnLoadSceneProgressHandler", &LoadingScreenHandler::OnLoadSceneProgressHandler);
}

void LoadingScreenHandler::OnEnable() {
    if (const auto& loading = LoadingManager::Instance()) {
        loading->OnProgress.Add(this, &LoadingScreenHandler::OnLoadSceneProgressHandler);
    }
}

void LoadingScreenHandler::OnDisable() {
    if (const auto& loading = LoadingManager::Instance()) {
        loading->OnProgress.Remove(this, &LoadingScreenHandler::OnLoadSceneProgressHandler);
    }
}

void LoadingScreenHandler::SetPercent(float value) {
    // With `percent` still at its initial 0, a first report of 0 ends here and the widgets keep
    // what the scene gave them.
    if (value == percent) {
        return;
    }
    percent = value;
    if (percentProgressText) {
        percentProgressText->SetText(Format("{0:P0}", value));
    }
    for (const Ref<ProgressBar>& bar : {centerProgressBar, rightProgressBar}) {
        if (bar) {
            bar->SetPercent(value);
        }
    }
}

void PadLockBlocker::Describe(Type<PadLockBlocker>& type) {
    type.Field("pointsParent", &PadLockBlocker::pointsParent)
        .Field("lockPoint", &PadLockBlocker::lockPoint)
        .Method("SetLockPoints", &PadLockBlocker::SetLockPoints);
}

void PadLockBlocker::SetLockPoints(int lockPoints) {
    // Counting starts at 1 for the point already in the scene: 4 makes three copies. Copies from
    // an earlier call stay, so a second call adds to them.
    for (int point = 1; point < lockPoints; ++point) {
        Instantiate(lockPoint->Owner(), {.parent = pointsParent.Get()});
    }
}

}  // namespace Korvane::Gui
