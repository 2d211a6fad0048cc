// Fingers and the mouse. Any handler may hide objects or release the pointers, so each step takes what it needs out of
// the pointer before it sends anything.
#include "engine/input/input.h"
#include "engine/ui/events/raycast.h"
#include "engine/ui/events/standard_input_module.h"

namespace Engine::Ui {
namespace {

bool Contains(const std::vector<Ref<Object>>& objects, const Ref<Object>& object) {
    return std::ranges::find(objects, object) != objects.end();
}

// Only the difference between the old and new chains is told. Moving from a button to the panel
// around it sends an exit to the button and nothing to the panel, which is in both.
void Hover(PointerEvent& pointer, Object* target) {
    std::vector<Ref<Object>> now;
    for (Object* object = target; object; object = object->Parent()) {
        now.emplace_back(object);
    }
    pointer.hit = target;
    // The new chain is stored before any notice goes out, and the loops run over local copies, so
    // a handler that releases the pointer cannot disturb them.
    const std::vector<Ref<Object>> before = std::exchange(pointer.hovered, now);
    for (const Ref<Object>& object : before) {
        if (!Contains(now, object)) {
            Send(object, &IPointerExit::OnPointerExit, pointer);
        }
    }
    for (const Ref<Object>& object : now) {
        if (!Contains(before, object)) {
            Send(object, &IPointerEnter::OnPointerEnter, pointer);
        }
    }
}

void Aim(PointerEvent& pointer, const Vec2& position) {
    // The same event object serves frame after frame, so the mark of an earlier handler must go.
    pointer.isUsed = false;
    pointer.delta = position - std::exchange(pointer.position, position);
    Graphic* graphic = Raycast(position);
    Hover(pointer, graphic ? &graphic->Owner() : nullptr);
}

void Press(PointerEvent& pointer, EventSystem& system) {
    Object* hit = pointer.hit.Get();
    Object* pressed = FindReceiver<IPointerDown>(hit);
    pointer.isDown = true;
    // The step from the pointer's earlier position is no movement of this press.
    pointer.delta = Vec2();
    pointer.pressPosition = pointer.position;
    pointer.clickable = FindReceiver<IPointerClick>(hit);
    // An object that takes only clicks still counts as pressed, so `Drag` can see that the drag
    // belongs to another object.
    pointer.pressed = pressed ? pressed : pointer.clickable.Get();
    pointer.dragged = FindReceiver<IDrag>(hit);

    system.SetPointerInUse(true);
    // Pressing inside the selected object keeps the selection; pressing elsewhere clears it.
    // Nothing is selected here.
    if (FindReceiver<ISelect>(hit) != system.Selected()) {
        system.SetSelected(nullptr);
    }
    Send(pointer.pressed, &IPointerDown::OnPointerDown, pointer);
    Send(pointer.dragged, &IDrag::OnDragPossible, pointer);
}

void Drag(PointerEvent& pointer, float threshold) {
    const IDrag* receiver = pointer.dragged ? pointer.dragged->Get<IDrag>() : nullptr;
    if (!receiver || pointer.delta == Vec2()) {
        return;
    }
    if (!pointer.isDragging) {
        // The distance is taken from the press point, not from the last frame. With a threshold of
        // 10, steps of 6 and 5 pixels in one direction wait at 6 and begin the drag at 11.
        if (receiver->WaitsForDragThreshold() && glm::distance(pointer.position, pointer.pressPosition) < threshold) {
            return;
        }
        pointer.isDragging = true;
        Send(pointer.dragged, &IDrag::OnBeginDrag, pointer);
        if (pointer.pressed != pointer.dragged) {  // A list scrolls, and the button in it lets go.
            pointer.clickable = nullptr;
            // Emptying `pressed` here keeps `Lift` from sending a second `OnPointerUp`.
            Send(std::exchange(pointer.pressed, nullptr), &IPointerUp::OnPointerUp, pointer);
        }
    }
    Send(pointer.dragged, &IDrag::OnDrag, pointer);
}

// Sends up, click and end of drag, in that order. A click needs the same receiver under the
// pointer as at the press, so sliding off a button before lifting gives none.
void Lift(PointerEvent& pointer, bool mayClick) {
    const Ref<Object> clickable = std::exchange(pointer.clickable, nullptr);
    const Ref<Object> dragged = std::exchange(pointer.dragged, nullptr);
    const bool isClick = mayClick && clickable == FindReceiver<IPointerClick>(pointer.hit.Get());
    pointer.isDown = false;
    Send(std::exchange(pointer.pressed, nullptr), &IPointerUp::OnPointerUp, pointer);
    if (isClick) {
        Send(clickable, &IPointerClick::OnPointerClick, pointer);
    }
    if (std::exchange(pointer.isDragging, false)) {
        Send(dragged, &IDrag::OnEndDrag, pointer);
    }
}

// On an idle pointer this sends nothing, since its objects are already empty, so it may be called
// repeatedly.
void Abandon(PointerEvent& pointer) {
    Lift(pointer, false);
    Hover(pointer, nullptr);
}

}  // namespace

bool StandardInputModule::ProcessTouches() {
    std::vector<Touch> touches(Input::Touches().begin(), Input::Touches().end());
    std::erase_if(touches, [](const Touch& touch) { return touch.isIndirect; });
    for (const Touch& touch : touches) {
        ProcessTouch(touch);
    }

    const auto isGone = [&](int finger) { return std::ranges::count(touches, finger, &Touch::fingerId) == 0; };
    for (auto& [finger, pointer] : fingers) {
        if (!pointer.isDown || isGone(finger)) {
            Abandon(pointer);
        }
    }
    // Entries are erased only after the loops. `Release` empties pointers but leaves them in the
    // map, so a handler may cause it while the loop above runs.
    std::erase_if(fingers, [](const auto& entry) { return !entry.second.isDown; });
    // While its button is down the mouse lives as long as its finger; otherwise, as long as a
    // mouse is present.
    if (mouse.isDown ? isGone(mouseFinger) : !Input::IsMousePresent()) {
        Abandon(mouse);
    }
    return !touches.empty();
}

void StandardInputModule::ProcessTouch(const Touch& touch) {
    const bool begins = touch.phase == TouchPhase::Began;
    // The finger that the mouse acts out goes on with the mouse's own hover.
    const bool isMouse = mouse.isDown
                             ? touch.fingerId == mouseFinger
                             : begins && Input::IsMousePresent() && Input::GetMouseButtonDown(MouseButton::Left);
    PointerEvent& pointer = isMouse ? mouse : fingers[touch.fingerId];
    // A pointer released in mid-press ignores the rest of its touch until a new one begins. The
    // entry just made for it is erased at the end of `ProcessTouches`.
    if (!begins && !pointer.isDown) {
        return;
    }
    (isMouse ? mouseFinger : pointer.pointerId) = touch.fingerId;
    Aim(pointer, touch.position);
    if (begins) {
        Press(pointer, GetEventSystem());
        return;
    }
    Drag(pointer, GetEventSystem().DragThreshold());
    if (touch.IsOver()) {
        // A touch that is over in another phase than `Ended` lifts without a click.
        Lift(pointer, touch.phase == TouchPhase::Ended);
    }
}

void StandardInputModule::ProcessMouse() {
    Aim(mouse, Input::MousePosition());
    mouse.scroll = {0.0f, Input::MouseScroll()};
    if (mouse.scroll != Vec2()) {
        Send(FindReceiver<IScroll>(mouse.hit.Get()), &IScroll::OnScroll, mouse);
    }
}

void StandardInputModule::Release() {
    for (auto& [finger, pointer] : fingers) {
        Abandon(pointer);
    }
    Abandon(mouse);
}

}  // namespace Engine::Ui
