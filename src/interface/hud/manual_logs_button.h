// The load button over a log bundle lying in the world: its look says whether the bundle lies right on the load
// areas, and a tap loads the logs or says in a warning what is wrong.
#pragma once

#include "engine/ui/events/events.h"
#include "interface/hud/world_marks.h"
#include "interface/ports.h"

namespace Korvane::Gui {

/// Made and destroyed by its bundle, and anchored to it.
class ManualLogsButton final : public WorldToScreenGraphic, public Engine::Ui::IPointerClick {
public:
    using Status = Ports::LogsLoadStatus;

    static void Describe(Engine::Type<ManualLogsButton>& type);

    void Initialize(Engine::Object& bundle) { manualLogs = &bundle; }
    Status CurrentStatus() const { return status; }
    bool IsShowingCorrect() const { return correctImage && correctImage->Owner().IsActiveSelf(); }

    void OnPointerClick(Engine::Ui::PointerEvent& event) override;

private:
    void OnFirstFrame() override { StartRoutine(RefreshStatus()); }
    /// Redraws the look only when the position flag or the truck's trailer changes, not at every change of status.
    Engine::Routine RefreshStatus();
    void ShowLook(bool isCorrect);
    void ShowHelperGraphics(bool isTruckAreas);
    void InstantiateLogs();
    void Warn(const std::string& text);

    Engine::Ref<Engine::Ui::Image> correctImage;
    Engine::Ref<Engine::Ui::Image> incorrectImage;
    Status status = Status::NOT_IN_AREA;
    Engine::Ref<Engine::Object> manualLogs;
    // What the look was last drawn for.
    bool seenCorrect = false;
    Engine::Ref<Engine::Object> seenTrailer;
};

}  // namespace Korvane::Gui
