/*
 * Keeps a mark over a log bundle in step with the world and turns a tap into loading or a warning.
 * A routine started at the first frame asks for the bundle's status, draws the look, then sleeps
 * until the position flag or the trailer changes. A tap does not use the stored status but asks
 * anew, and flashes the load areas where position or quantity is the matter.
 */
#include "interface/hud/manual_logs_button.h"

#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "interface/hud/notifications.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Physics::Trucks::FindActiveTruck;
using Vek::Services::Localize;

namespace {

Object* ActiveTrailer() {
    const auto* truck = FindActiveTruck();
    return truck ? Ports::ActiveTrailerObject(*truck) : nullptr;
}

}  // namespace

void ManualLogsButton::Describe(Type<ManualLogsButton>& type) {
    type.Base<WorldToScreenGraphic>()
        .Field("correctImage", &ManualLogsButton::correctImage)
        .Field("incorrectImage", &ManualLogsButton::incorrectImage);
}

Routine ManualLogsButton::RefreshStatus() {
    while (manualLogs) {
        status = Ports::GetLoadStatusInfo(*manualLogs).status;
        seenCorrect = Ports::IsCorrectPositionForLoad(*manualLogs);
        // LOGS_REMAINED counts as correct too: this bundle lies right, even though more are
        // needed.
        ShowLook(seenCorrect && (status == Status::LOGS_REMAINED || status == Status::READY_TO_LOAD));
        seenTrailer = ActiveTrailer();
        // The bundle is tested first because it can be gone by the time the condition is asked;
        // the wait then ends, and so does the loop.
        co_await Until([this] {
            return !manualLogs || Ports::IsCorrectPositionForLoad(*manualLogs) != seenCorrect ||
                   ActiveTrailer() != seenTrailer.Get();
        });
    }
}

void ManualLogsButton::ShowLook(bool isCorrect) {
    if (correctImage) {
        correctImage->Owner().SetActive(isCorrect);
    }
    if (incorrectImage) {
        incorrectImage->Owner().SetActive(!isCorrect);
    }
}

void ManualLogsButton::OnPointerClick(Ui::PointerEvent& /*event*/) {
    if (!manualLogs) {
        return;
    }
    const Ports::LogsLoadInfo info = Ports::GetLoadStatusInfo(*manualLogs);
    switch (info.status) {
        case Status::AREA_TYPE_INCOMPATIBLE:
            Warn(Localize("game_cant_load_load"));
            break;
        case Status::NOT_IN_AREA:
            ShowHelperGraphics(info.isTruckAreas);
            Warn(Localize("game_position_logs"));
            break;
        case Status::LOGS_REMAINED:
            ShowHelperGraphics(info.isTruckAreas);
            Warn(Format(Localize("game_load_quantity"), Ports::RemainedPositionedManualLogs(*manualLogs)));
            break;
        case Status::TRAILER_REQUIRED: {
            // Only truck areas involve the active truck; otherwise the name is looked up without
            // one.
            const auto* truck = info.isTruckAreas ? FindActiveTruck() : nullptr;
            Warn(Localize("game_need_to_install") + " " + Localize(Ports::RequiredTrailerNameID(*manualLogs, truck)));
            break;
        }
        case Status::READY_TO_LOAD:
            InstantiateLogs();
            break;
    }
}

void ManualLogsButton::Warn(const std::string& text) {
    // Needs manualLogs set, which the tap handler has checked; the last argument, false, shows the
    // warning at once, even beside others still playing.
    GameNotificationsManager::ShowWarningNotification(text, manualLogs->Position(), Camera::Main(), false);
}

void ManualLogsButton::ShowHelperGraphics(bool isTruckAreas) {
    Object* area = Ports::FindNearestLoadArea(*manualLogs, isTruckAreas);
    if (!area) {
        return;
    }
    // One check point of the two is enough, so a bundle with a point on each area of a pair marks
    // both right.
    const auto isHeld = [this](const Object& target) {
        return Ports::IsCheckPointIncluded(target, *manualLogs, 1) ||
               Ports::IsCheckPointIncluded(target, *manualLogs, 2);
    };
    Ports::SetLoadAreaCorrectness(*area, isHeld(*area));
    Object* pair = Ports::PairArea(*area);
    if (pair) {
        Ports::SetLoadAreaCorrectness(*pair, isHeld(*pair));
    }
    Ports::FlashLoadArea(*area);
    if (pair) {
        Ports::FlashLoadArea(*pair);
    }
}

/// Into the truck's own areas: the first check point's, unless that one lies on a trailer.
void ManualLogsButton::InstantiateLogs() {
    Object* area = Ports::CheckPointArea(*manualLogs, 1);
    if (area && Ports::IsTrailerArea(*area)) {
        area = Ports::CheckPointArea(*manualLogs, 2);
    }
    // With no area under the chosen point nothing is loaded.
    if (area) {
        Ports::LoadLogsInto(*area);
    }
}

}  // namespace Korvane::Gui
