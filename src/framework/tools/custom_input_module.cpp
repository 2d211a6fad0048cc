/*
 * Each Process call serves the selected control first, then touches or else the mouse, then
 * navigation, and last it may pick a control when none is selected. A used update event holds back
 * move and submit, and a used move holds back submit. The two button states live across calls, so
 * a held button counts as one press.
 */
#include "framework/tools/custom_input_module.h"

#include "engine/input/input.h"
#include "engine/platform/system_info.h"
#include "engine/scene/loop.h"
#include "engine/ui/controls/selectable.h"

namespace Vek::Tools {

using namespace Engine;

namespace {

constexpr size_t maxSelectables = 100;

// Stores the new state even when it returns false: a button read as up, down, down, up gives
// false, true, false, false.
bool WentDown(std::string_view button, bool& state) {
    const bool wasDown = std::exchange(state, Input::GetKey(button));
    return state && !wasDown;
}

}  // namespace

bool CustomInputModule::ShouldIgnoreEventsOnNoFocus() {
    return SystemInfo::Current().IsDesktop();
}

void CustomInputModule::Process() {
    if (!Application::IsFocused() && ShouldIgnoreEventsOnNoFocus()) {
        return;
    }
    const bool isUpdateUsed = SendUpdateToSelected();
    if (!ProcessTouches() && Input::IsMousePresent()) {
        ProcessMouse();
    }
    if (GetEventSystem().SendsNavigationEvents() && !isUpdateUsed && !SendMoveToSelected()) {
        SendSubmitEventToSelectedObject();
    }
    if (WantsSelection()) {
        // The submit step has already run, so a control chosen here can get a submit from it only
        // in a later call.
        SelectHighestControl();
    }
}

bool CustomInputModule::SendSubmitEventToSelectedObject() {
    if (!GetEventSystem().Selected()) {
        return false;
    }
    const bool isSubmitUsed = WentDown(submitButton, submitButtonState) && SendSubmit();
    // Kept apart from the submit line, so the cancel state is refreshed even when submit was used.
    const bool isCancelUsed = WentDown(cancelButton, cancelButtonState) && SendCancel();
    return isSubmitUsed || isCancelUsed;
}

bool CustomInputModule::WantsSelection() const {
    return !GetEventSystem().Selected() && !Input::GetMouseButton(MouseButton::Left) &&
           (Input::GetAxisRaw(horizontalAxis) != 0.0f || Input::GetAxisRaw(verticalAxis) != 0.0f);
}

void CustomInputModule::SelectHighestControl() {
    const std::vector<Ui::Selectable*> all = Ui::Selectable::All();
    Ui::Selectable* highest = nullptr;
    for (Ui::Selectable* control : std::span(all).first(std::min(all.size(), maxSelectables))) {
        // The strict comparison keeps the earlier of two controls at the same height.
        if (control->IsNavigable() && (!highest || control->Owner().Position().y > highest->Owner().Position().y)) {
            highest = control;
        }
    }
    if (highest) {
        GetEventSystem().SetPointerInUse(false);
        highest->Select();
    }
}

}  // namespace Vek::Tools
