/*
 * Holds one index as the truth and makes the tabs follow it. A click flips a tab, its event
 * reaches OnTabToggled, and SetIndex stores the position, raises onChanged and redraws the tabs
 * without notifying, which keeps the events from looping.
 */
#include "interface/widgets/toggled_tabs.h"

#include <algorithm>

namespace Korvane::Gui {

using namespace Engine;

void ToggledTabs::Describe(Type<ToggledTabs>& type) {
    type.Field("toggleds", &ToggledTabs::toggleds)
        .Field("index", &ToggledTabs::index)
        .Field("onChanged", &ToggledTabs::onChanged)
        .Method("SetIndex", &ToggledTabs::SetIndex)
        .Method("SetIndexWithoutNotify", &ToggledTabs::SetIndexWithoutNotify)
        .Method("NextTab", &ToggledTabs::NextTab)
        .Method("PrevTab", &ToggledTabs::PrevTab)
        .Method("RefreshTabs", &ToggledTabs::RefreshTabs);
}

BaseToggledButton* ToggledTabs::CurrentToggledButton() const {
    return index >= 0 && index < Count() ? toggleds[index].Get() : nullptr;
}

void ToggledTabs::SetIndex(int value) {
    if (StoreIndex(value)) {
        onChanged.Raise();
        RefreshTabs();
    }
}

void ToggledTabs::SetIndexWithoutNotify(int value) {
    if (StoreIndex(value)) {
        RefreshTabs();
    }
}

void ToggledTabs::RefreshTabs() {
    for (const Ref<BaseToggledButton>& tab : toggleds) {
        if (tab) {
            tab->SetToggledWithoutNotify(tab == CurrentToggledButton());
        }
    }
}

bool ToggledTabs::StoreIndex(int value) {
    // The order of the clamps matters for an empty list: 5 becomes min(5, -1) = -1, no tab. With
    // three tabs, 7 becomes 2 and -2 becomes 0.
    const int clamped = std::min(std::max(value, 0), Count() - 1);
    return std::exchange(index, clamped) != clamped;
}

void ToggledTabs::ListenToTabs() {
    for (const Ref<BaseToggledButton>& tab : toggleds) {
        if (tab) {
            // Removing first keeps one subscription per tab, as this runs on enabling and on
            // disabling alike.
            tab->OnToggled().Remove(this, &ToggledTabs::OnTabToggled);
            tab->OnToggled().Add(this, &ToggledTabs::OnTabToggled);
        }
    }
}

void ToggledTabs::OnTabToggled(IToggledButton& tab) {
    const auto found = std::ranges::find_if(toggleds, [&](const auto& listed) { return listed.Get() == &tab; });
    const int position = found == toggleds.end() ? -1 : static_cast<int>(found - toggleds.begin());
    // A click on the current tab has just turned it off. It is put back on, and SetIndex then
    // finds the same index and does nothing.
    if (position == index) {
        tab.SetToggledWithoutNotify(true);
    }
    SetIndex(position);
}

}  // namespace Korvane::Gui
