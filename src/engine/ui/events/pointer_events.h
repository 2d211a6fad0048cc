// Lets content bind to what pointers do to an object.
#pragma once

#include "engine/ui/events/events.h"

namespace Engine::Ui {

/// It takes the presses and clicks on its object. It is silent while a canvas group locks it, but for the end of a
/// press or a hover.
class PointerEvents final : public Component,
                            public IPointerEnter,
                            public IPointerExit,
                            public IPointerDown,
                            public IPointerUp,
                            public IPointerClick {
public:
    static void Describe(Type<PointerEvents>& type);

    void OnPointerEnter(PointerEvent&) override { RaiseUnlessLocked(onEnter); }
    void OnPointerExit(PointerEvent&) override { onExit.Raise(); }
    void OnPointerDown(PointerEvent&) override { RaiseUnlessLocked(onDown); }
    void OnPointerUp(PointerEvent&) override { onUp.Raise(); }
    void OnPointerClick(PointerEvent&) override { RaiseUnlessLocked(onClick); }

    EventList<> onEnter;
    EventList<> onExit;
    EventList<> onDown;
    EventList<> onUp;
    EventList<> onClick;

private:
    void RaiseUnlessLocked(const EventList<>& event) const;
};

}  // namespace Engine::Ui
