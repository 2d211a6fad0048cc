/*
 * Forwards pointer events to listeners bound in content, after one shared filter that the derived
 * triggers go through.
 */
#include "interface/widgets/triggers.h"

#include <algorithm>

#include "engine/ui/controls/selectable.h"

namespace Korvane::Gui::Common {

using namespace Engine;

void PointerTrigger::Describe(Type<PointerTrigger>& type) {
    type.Field("ignoreSelectable", &PointerTrigger::ignoreSelectable);
}

void PointerTrigger::Raise(const EventList<>& listeners, const Ui::PointerEvent& event) const {
    // Looks at the hovered object itself; an empty reference counts as no control.
    const auto isControl = [](const Ref<Object>& object) { return object && object->Get<Ui::Selectable>(); };
    // One hovered Selectable is enough to hold the event back; with nothing hovered, none_of is
    // true and the listeners run.
    if (ignoreSelectable || std::ranges::none_of(event.hovered, isControl)) {
        listeners.Raise();
    }
}

void PointerClickTrigger::Describe(Type<PointerClickTrigger>& type) {
    type.Base<PointerTrigger>().Field("onPointerClick", &PointerClickTrigger::onPointerClick);
}

void PointerDownTrigger::Describe(Type<PointerDownTrigger>& type) {
    type.Base<PointerTrigger>().Field("onPointerDown", &PointerDownTrigger::onPointerDown);
}

void PointerUpTrigger::Describe(Type<PointerUpTrigger>& type) {
    type.Base<PointerTrigger>().Field("onPointerUp", &PointerUpTrigger::onPointerUp);
}

}  // namespace Korvane::Gui::Common
