// Keeps at most one of several toggled buttons on.
#pragma once

#include "interface/widgets/toggled_buttons.h"

namespace Korvane::Gui {

class ToggledTabs final : public Engine::Component {
public:
    static void Describe(Engine::Type<ToggledTabs>& type);

    /// -1 until a tab is chosen.
    int Index() const { return index; }
    int Count() const { return static_cast<int>(toggleds.size()); }
    /// Null while there is none.
    BaseToggledButton* CurrentToggledButton() const;
    Engine::EventList<>& OnChanged() { return onChanged; }

    // These stop at the first and the last tab.
    void SetIndex(int value);
    void SetIndexWithoutNotify(int value);
    void NextTab() { SetIndex(index + 1); }
    void PrevTab() { SetIndex(index - 1); }
    void RefreshTabs();

    void OnEnable() override { ListenToTabs(); }
    void OnFirstFrame() override { RefreshTabs(); }
    /// It goes on following its tabs while it is hidden.
    void OnDisable() override { ListenToTabs(); }

private:
    /// Says whether that changed the index.
    bool StoreIndex(int value);
    void ListenToTabs();
    void OnTabToggled(IToggledButton& tab);

    std::vector<Engine::Ref<BaseToggledButton>> toggleds;
    int index = -1;
    Engine::EventList<> onChanged;
};

}  // namespace Korvane::Gui
