// The events of the UI, and the interfaces through which components receive them.
//
// An event goes to every enabled component of one object that has the interface. A pointer's events go to the nearest
// object, from the graphic that was hit upwards, that has such a component.
//
//     Ui::Send(button.Owner(), &Ui::IPointerClick::OnPointerClick);    // As if it had been tapped.
#pragma once

#include <vector>

#include "engine/scene/prelude.h"
#include "engine/ui/layout/anchors.h"

namespace Engine::Ui {

struct UiEvent {
    /// A handler sets this to keep the input module from acting further on the same input.
    bool isUsed = false;
};

enum class Direction { Left, Up, Right, Down };

constexpr int AxisOf(Direction direction) {
    return direction == Direction::Left || direction == Direction::Right ? horizontal : vertical;
}

constexpr float SignOf(Direction direction) {
    return direction == Direction::Right || direction == Direction::Up ? 1.0f : -1.0f;
}

struct MoveEvent : UiEvent {
    Direction direction = Direction::Left;
};

/// One finger, or the mouse. Positions are pixels from the bottom left of the screen.
struct PointerEvent : UiEvent {
    static constexpr int mouseId = -1;

    int pointerId = mouseId;
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    Vec2 scroll;  ///< Notches of the wheel; up is positive.

    Ref<Object> hit;                   ///< The object of the topmost graphic under it.
    std::vector<Ref<Object>> hovered;  ///< That object and all above it, the innermost first.
    Ref<Object> pressed;               ///< What took the press.
    Ref<Object> clickable;             ///< What is clicked if the press ends over it; a drag by another empties it.
    Ref<Object> dragged;               ///< What takes the drag, if there is to be one.
    bool isDown = false;
    bool isDragging = false;
};

// The interfaces are never the owners of their objects, so they have no virtual destructors to declare.
struct IPointerEnter {
    virtual void OnPointerEnter(PointerEvent& event) = 0;
};
struct IPointerExit {
    virtual void OnPointerExit(PointerEvent& event) = 0;
};
struct IPointerDown {
    virtual void OnPointerDown(PointerEvent& event) = 0;
};
/// Goes to the object that took the press, wherever the pointer is by then.
struct IPointerUp {
    virtual void OnPointerUp(PointerEvent& event) = 0;
};
struct IPointerClick {
    virtual void OnPointerClick(PointerEvent& event) = 0;
};
struct IDrag {
    /// Whether the pointer must first move a little, so that a shaky tap is still a tap.
    virtual bool WaitsForDragThreshold() const { return true; }
    /// At the press, which may or may not become a drag.
    virtual void OnDragPossible(PointerEvent& /*event*/) {}
    virtual void OnBeginDrag(PointerEvent& /*event*/) {}
    virtual void OnDrag(PointerEvent& event) = 0;
    virtual void OnEndDrag(PointerEvent& /*event*/) {}
};
struct IScroll {
    virtual void OnScroll(PointerEvent& event) = 0;
};

// These go to the selected object.
struct ISelect {
    virtual void OnSelect(UiEvent& event) = 0;
};
struct IDeselect {
    virtual void OnDeselect(UiEvent& event) = 0;
};
struct IUpdateSelected {
    virtual void OnUpdateSelected(UiEvent& event) = 0;
};
struct IMove {
    virtual void OnMove(MoveEvent& event) = 0;
};
struct ISubmit {
    virtual void OnSubmit(UiEvent& event) = 0;
};
struct ICancel {
    virtual void OnCancel(UiEvent& event) = 0;
};

/// The enabled components of an active object that have the interface.
template <class Interface>
std::vector<Component*> Receivers(const Object& object) {
    std::vector<Component*> receivers;
    for (const auto& component : object.Components()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<Interface*>(component.get())) {
            receivers.push_back(component.get());
        }
    }
    return receivers;
}

/// The nearest of `start` and the objects above it that would receive the event, or null.
template <class Interface>
Object* FindReceiver(Object* start) {
    while (start && Receivers<Interface>(*start).empty()) {
        start = start->Parent();
    }
    return start;
}

/// Sends an event to one object, which may be none, and says whether anything received it.
template <class Interface, class EventType>
bool Send(const Ref<Object>& object, void (Interface::*handler)(EventType&), std::type_identity_t<EventType>& event) {
    const std::vector<Component*> receivers = object ? Receivers<Interface>(*object) : std::vector<Component*>();
    for (Component* receiver : receivers) {
        Guarded(receiver, [&] { (dynamic_cast<Interface&>(*receiver).*handler)(event); });
    }
    return !receivers.empty();
}

/// The same with a fresh event.
template <class Interface, class EventType>
bool Send(const Ref<Object>& object, void (Interface::*handler)(EventType&)) {
    EventType event;
    return Send(object, handler, event);
}

}  // namespace Engine::Ui
