/*
 * Forwards pointer notices to bindable event lists, asking the canvas groups first where a lock
 * matters.
 */
#include "engine/ui/events/pointer_events.h"

#include "engine/ui/graphics/canvas_group.h"

namespace Engine::Ui {

void PointerEvents::Describe(Type<PointerEvents>& type) {
    type.Field("onEnter", &PointerEvents::onEnter)
        .Field("onExit", &PointerEvents::onExit)
        .Field("onDown", &PointerEvents::onDown)
        .Field("onUp", &PointerEvents::onUp)
        .Field("onClick", &PointerEvents::onClick);
}

void PointerEvents::RaiseUnlessLocked(const EventList<>& event) const {
    // Looked up at each event, so a lock set between press and release still silences the click.
    if (CanvasGroup::EffectOn(Owner()).isInteractable) {
        event.Raise();
    }
}

}  // namespace Engine::Ui
