/*
 * Runs one frame of input: the selected object's update, then touches or the mouse, then
 * navigation. Each navigation step sends to the selected object and reports whether a handler used
 * the event, which decides whether later steps run. Directions are made from two axes and repeat
 * while held.
 */
#include "engine/ui/events/standard_input_module.h"

#include "engine/input/input.h"

namespace Engine::Ui {
namespace {

constexpr float moveDeadZone = 0.6f;

// The dead zone is round: (0.5, 0.3) has length 0.58 and gives nothing. On an exact diagonal the
// vertical wins, so (0.5, 0.5) is Up.
std::optional<Direction> DirectionOf(const Vec2& stick) {
    if (glm::length(stick) < moveDeadZone) {
        return std::nullopt;
    }
    if (std::abs(stick.x) > std::abs(stick.y)) {
        return stick.x > 0.0f ? Direction::Right : Direction::Left;
    }
    return stick.y > 0.0f ? Direction::Up : Direction::Down;
}

/// Says whether the event was used.
template <class Interface, class EventType>
bool SendToSelected(const EventSystem& system, void (Interface::*handler)(EventType&), EventType event = {}) {
    Send(system.Selected(), handler, event);
    return event.isUsed;
}

}  // namespace

void StandardInputModule::Describe(Type<StandardInputModule>& type) {
    type.Field("horizontalAxis", &StandardInputModule::horizontalAxis)
        .Field("verticalAxis", &StandardInputModule::verticalAxis)
        .Field("submitButton", &StandardInputModule::submitButton)
        .Field("cancelButton", &StandardInputModule::cancelButton)
        .Field("repeatDelay", &StandardInputModule::repeatDelay)
        .Field("repeatInterval", &StandardInputModule::repeatInterval);
}

void StandardInputModule::Process() {
    const bool isUsed = SendUpdateToSelected();
    if (!ProcessTouches() && Input::IsMousePresent()) {
        ProcessMouse();
    }
    // A used update blocks all navigation, and a used move blocks submit and cancel for this
    // frame.
    if (GetEventSystem().SendsNavigationEvents() && !isUsed && !SendMoveToSelected()) {
        SendSubmitAndCancelToSelected();
    }
}

void StandardInputModule::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {  // The release may go to another window, and a pedal must not stay down.
        Release();
    }
}

bool StandardInputModule::SendUpdateToSelected() {
    return SendToSelected(GetEventSystem(), &IUpdateSelected::OnUpdateSelected);
}

bool StandardInputModule::SendMoveToSelected() {
    const auto direction = DirectionOf({Input::GetAxisRaw(horizontalAxis), Input::GetAxisRaw(verticalAxis)});
    // A centred stick is stored too, so the next push counts as new and is sent at once. With the
    // defaults, a direction held from 10.0 s is sent then, at about 10.5, and then about every 0.1
    // s.
    const bool isHeld = std::exchange(heldDirection, direction) == direction;
    if (!direction || (isHeld && Time::Unscaled() < nextRepeatTime)) {
        return false;
    }
    nextRepeatTime = Time::Unscaled() + (isHeld ? repeatInterval : repeatDelay);
    GetEventSystem().SetPointerInUse(false);
    return SendToSelected(GetEventSystem(), &IMove::OnMove, MoveEvent{{}, *direction});
}

bool StandardInputModule::SendSubmitAndCancelToSelected() {
    // The two are evaluated apart, so a used submit does not hold back a cancel in the same frame.
    const bool isSubmitUsed = Input::GetKeyDown(submitButton) && SendSubmit();
    const bool isCancelUsed = Input::GetKeyDown(cancelButton) && SendCancel();
    return isSubmitUsed || isCancelUsed;
}

bool StandardInputModule::SendSubmit() {
    GetEventSystem().SetPointerInUse(false);
    return SendToSelected(GetEventSystem(), &ISubmit::OnSubmit);
}

bool StandardInputModule::SendCancel() {
    return SendToSelected(GetEventSystem(), &ICancel::OnCancel);
}

}  // namespace Engine::Ui
