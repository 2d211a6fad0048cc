/*
 * Switches two groups of objects in opposite directions, at the first frame, on a change of the
 * value and on RefreshUI.
 */
#include "interface/widgets/toggle_group.h"

namespace Korvane::Gui {

using namespace Engine;

void SetGroupActive(const ObjectGroup& group, bool active) {
    for (const Ref<Object>& object : group) {
        if (object) {
            object->SetActive(active);
        }
    }
}

void ToggleGroup::Describe(Type<ToggleGroup>& type) {
    type.Field("groupOn", &ToggleGroup::groupOn)
        .Field("groupOff", &ToggleGroup::groupOff)
        .Field("toggled", &ToggleGroup::toggled)
        .Method("SetToggled", &ToggleGroup::SetToggled)
        .Method("RefreshUI", &ToggleGroup::RefreshUI);
}

void ToggleGroup::SetToggled(bool value) {
    if (std::exchange(toggled, value) != value) {
        RefreshUI();
    }
}

void ToggleGroup::RefreshUI() {
    SetGroupActive(groupOn, toggled);
    // The second pass has the last word: an object listed in both groups ends up active only while
    // toggled is false.
    SetGroupActive(groupOff, !toggled);
}

}  // namespace Korvane::Gui
