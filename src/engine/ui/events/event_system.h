// Holds the selection, and runs the input module on its object once a frame.
#pragma once

#include "engine/ui/events/events.h"

namespace Engine::Ui {

class EventSystem;

/// Turns input into UI events.
class InputModule : public Component {
public:
    virtual void Process() = 0;
    /// Ends all presses and hovers, because another module or event system takes over.
    virtual void Release() {}

protected:
    EventSystem& GetEventSystem() const;
};

class EventSystem final : public Component {
public:
    static void Describe(Type<EventSystem>& type);
    /// The one that was enabled last, or null. Only that one works.
    static EventSystem* Current();
    /// The frame loop calls this.
    static void ProcessCurrent();

    /// The first enabled one on its object, or null.
    InputModule* CurrentInputModule() const;

    /// Where moves and submits go; null for nowhere.
    Object* Selected() const { return selected.Get(); }
    /// Tells the old object and then the new one. Refused from inside those notices.
    void SetSelected(Object* object);

    /// Whether a pointer was pressed more lately than the pad or the keys were used. No focus mark shows then.
    bool IsPointerInUse() const { return isPointerInUse; }
    void SetPointerInUse(bool value);

    bool SendsNavigationEvents() const { return sendNavigationEvents; }
    void SetSendsNavigationEvents(bool value) { sendNavigationEvents = value; }
    /// Pixels that a pointer moves before its press becomes a drag.
    float DragThreshold() const { return dragThreshold; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool sendNavigationEvents = true;
    float dragThreshold = 10.0f;

    Ref<Object> selected;
    bool isSelecting = false;
    bool isPointerInUse = false;
};

}  // namespace Engine::Ui
