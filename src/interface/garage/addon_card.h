// One add-on of the add-ons menu: its name, icon and state, the button that fits or removes it, and a toggle for its
// hint.
#pragma once

#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "interface/widgets/toggle_group.h"
#include "interface/widgets/toggled_buttons.h"
#include "trucks/addons/truck_addon.h"

namespace Korvane::Gui {

class AddonCard final : public Engine::Component {
public:
    using TruckAddon = Physics::Trucks::TruckAddon;
    using AddonUIItemEvent = Engine::Event<AddonCard&>;

    static void Describe(Engine::Type<AddonCard>& type);

    /// Follows the add-on's status from now on.
    void Init(TruckAddon& addon);
    TruckAddon* Addon() const { return truckAddon.Get(); }

    void Refresh() {
        RefreshText();
        RefreshUI();
    }
    void RefreshText();
    /// Also closes its hint.
    void RefreshUI();

    bool IsSelected() const { return isSelected; }
    /// Raises `OnSelectClick`.
    void SetSelected(bool value);
    void SetSelectedWithoutNotify(bool value);

    bool IsShowedHint() const { return infoToggleGroupBtn && infoToggleGroupBtn->Toggled(); }
    void SetShowedHint(bool value);
    void HideHint();
    /// Where its hint hangs, in the world.
    Engine::Vec3 HintPosition() const;

    /// The bound handlers of the card's own controls.
    void OnItemClick() { SetSelected(true); }
    void OnInfoToggleGroupBtnHandler() { OnInfoBtnClick.Raise(*this); }
    void OnActionBtnClickHandler() { OnActionBtnClick.Raise(*this); }

    AddonUIItemEvent OnSelectClick;
    AddonUIItemEvent OnInfoBtnClick;
    AddonUIItemEvent OnActionBtnClick;

private:
    void OnDestroy() override;
    void OnStatusSet() { Refresh(); }

    Engine::Ref<Engine::Ui::Text> captionText;
    Engine::Ref<ToggleGroupButton> infoToggleGroupBtn;
    Engine::Ref<Engine::Ui::Text> actionBtnText;
    Engine::Ref<Engine::Ui::Image> addonIcon;
    Engine::Ref<ToggleGroup> unavailableToggleGroup;
    Engine::Ref<ToggleGroup> installedToggleGroup;
    Engine::Ref<ToggleGroup> selectedToggleGroup;  ///< Marks the chosen card.
    Engine::Ref<TruckAddon> truckAddon;
    bool isSelected = false;
};

/// The text id of the action that the button offers for an add-on of that status.
std::string_view GetActionBtnText(Physics::Trucks::AddonStatus status);

}  // namespace Korvane::Gui
